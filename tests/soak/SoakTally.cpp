/*
 * Judges and prints the soak's tally. GrowthKiB compares the anonymous memory at the end with the
 * baseline taken after kMemoryBaselineRound rounds. TargetsMet combines that growth with the
 * descriptor and thread counts and the two failure counters. Report writes a summary line, then
 * the bench lines built from the same figures.
 */
#include "tests/soak/SoakTally.h"

#include <cstdio>
#include <string>

std::optional<long> SoakTally::GrowthKiB() const
{
    if (!baseline) {
        return std::nullopt;
    }
    // For example, a baseline of 200000 KiB and an end of 203000 KiB give 3000 KiB, under the 5120
    // KiB target.
    return end.memory.anonymous - baseline->anonymous;
}

bool SoakTally::TargetsMet() const
{
    const auto growth = GrowthKiB();
    // With no baseline the optional is empty, so a judged soak shorter than kMemoryBaselineRound
    // rounds misses the memory target. Under AddressSanitizer this part is always met.
    const bool memoryMet = !kGrowthJudged || (growth && *growth < kGrowthTargetKiB);
    // Descriptors and threads must equal the start's exactly; one more at the end misses the
    // target.
    return memoryMet && end.descriptors == start.descriptors && end.threads == start.threads &&
           unequalLibraries == 0 && stagingLeftovers == 0;
}

namespace {

// The growth of each kind of memory, for telling a leak from the allocator's keeping.
std::string GrowthSplit(const MemoryFigures& from, const MemoryFigures& to)
{
    const auto mib = [](long kib) { return kib / 1024.0; };
    // snprintf cuts off text longer than 160 bytes rather than write past the buffer.
    char text[160];
    std::snprintf(text, sizeof text,
                  "resident %.2f MiB: own %.2f (heap in use %.2f, heap kept free %.2f), mapped "
                  "files %.2f",
                  mib(to.resident - from.resident), mib(to.anonymous - from.anonymous),
                  mib(to.heapInUse - from.heapInUse), mib(to.heapFree - from.heapFree),
                  mib(to.files - from.files));
    return text;
}

}  // namespace

void SoakTally::Report(std::ostream& out) const
{
    // "not measured" stays when no baseline exists, and the growth split then stays empty.
    char mib[32] = "not measured";
    std::string split;
    if (const auto growth = GrowthKiB()) {
        std::snprintf(mib, sizeof mib, "%.2f MiB", *growth / 1024.0);
        split = "; " + GrowthSplit(*baseline, end.memory);
    }
    // The target is printed in whole MiB: 5120 / 1024 gives 5.
    out << "soak: " << rounds << " rounds and " << searches << " searches in "
        << static_cast<long>(seconds) << " s; registration through Wine is not exercised "
        << "(the installation is a minimal one that Wine did not set up: each install is "
        << "copied, reported on standard error as not registered, and shown as fixed)\n"
        << "bench soak_memory: " << mib << " growth of the process's own memory after the first "
        << kMemoryBaselineRound << " rounds (target " << kGrowthTargetKiB / 1024 << ")"
        << (kGrowthJudged ? "" : ", not judged under AddressSanitizer") << split << "\n"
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
