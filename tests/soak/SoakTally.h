#pragma once
// What the soak met and measured, and its report: a line of counts, then one line for
// each figure in the style of bench/run ("bench soak_NAME: VALUE (target T)").

#include <array>
#include <optional>
#include <ostream>

#include "tests/soak/FaultRouter.h"
#include "tests/soak/ProcessFigures.h"
#include "tests/soak/SoakPlan.h"

struct SoakTally
{
    int rounds = 0;
    int searches = 0;
    // Rounds that ended as their answer should: installed, or refused with the dialog's
    // words for that fault.
    std::array<int, kAnswerCount> met{};
    int catalogueRestarts = 0;
    int connectFailureBoxes = 0;  // answered while the catalogue server was down
    int unequalLibraries = 0;     // seen in the system directory, not the served bytes
    int stagingLeftovers = 0;     // files left in the staging directory after a round
    double seconds = 0;

    ProcessFigures start;
    std::optional<MemoryFigures> baseline;  // after the first kMemoryBaselineRound rounds
    ProcessFigures end;

    int& Met(Answer answer) { return met[static_cast<std::size_t>(answer)]; }
    int Met(Answer answer) const { return met[static_cast<std::size_t>(answer)]; }
    // KiB of the process's own resident memory grown since the baseline; none when the
    // soak ended before it. Pages of mapped files are not the process's own: the kernel
    // maps a library's code in pieces of up to 2 MiB where the code was first run, and
    // takes them back when it likes, whatever the program does.
    std::optional<long> GrowthKiB() const;
    // Every figure within its target.
    bool TargetsMet() const;
    void Report(std::ostream& out) const;
};

// Growth of its own memory that a soak may show: less than 5 MiB.
inline constexpr long kGrowthTargetKiB = 5 * 1024;

// Under AddressSanitizer the growth is printed, not judged: freed memory waits in the
// sanitizer's quarantine, up to 256 MiB of it, before it is used again, so memory grows
// however well the program frees. Its leak checker judges leaks there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kGrowthJudged = false;
#else
inline constexpr bool kGrowthJudged = true;
#endif
