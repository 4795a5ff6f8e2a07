#include "tests/soak/SoakTally.h"

#include <cstdio>

std::optional<long> SoakTally::GrowthKiB() const
{
    if (!baselineKiB) {
        return std::nullopt;
    }
    return end.residentKiB - *baselineKiB;
}

bool SoakTally::TargetsMet() const
{
    const auto growth = GrowthKiB();
    return growth && *growth < kGrowthTargetKiB && end.descriptors == start.descriptors &&
           end.threads == start.threads && unequalLibraries == 0 && stagingLeftovers == 0;
}

void SoakTally::Report(std::ostream& out) const
{
    char mib[32] = "not measured";
    if (const auto growth = GrowthKiB()) {
        std::snprintf(mib, sizeof mib, "%.2f MiB", *growth / 1024.0);
    }
    out << "soak: " << rounds << " rounds and " << searches << " searches in "
        << static_cast<long>(seconds) << " s; registration through Wine is not exercised "
        << "(the installation is a minimal one that Wine did not set up: each install is "
        << "copied, reported on standard error as not registered, and shown as fixed)\n"
        << "bench soak_memory: " << mib << " resident growth after the first "
        << kMemoryBaselineRound << " rounds (target " << kGrowthTargetKiB / 1024 << ")\n"
        << "bench soak_descriptors: " << end.descriptors << " open at the end, "
        << start.descriptors << " at the start (target equal)\n"
        << "bench soak_threads: " << end.threads << " at the end, " << start.threads
        << " at the start (target equal)\n"
        << "bench soak_unequal_libraries: " << unequalLibraries << " (target 0)\n"
        << "bench soak_staging_leftovers: " << stagingLeftovers << " (target 0)\n"
        << "bench soak_faults: " << Met(Answer::reset) << " resets, " << Met(Answer::notFound)
        << " 404s, " << Met(Answer::stall) << " stalls canceled, " << Met(Answer::wrongBody)
        << " wrong bodies, " << Met(Answer::endless) << " bodies without end, " << catalogueRestarts
        << " catalogue restarts with " << connectFailureBoxes << " connect-failure boxes answered\n"
        << "bench soak_rounds: " << rounds << " rounds (" << Met(Answer::library) << " installed), "
        << searches << " searches\n";
}
