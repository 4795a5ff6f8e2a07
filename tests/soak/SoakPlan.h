#pragma once
// What each round of the soak does: how the download server answers, whether the
// catalogue server is restarted, and which names are searched and installed.

#include <chrono>
#include <optional>
#include <string>

#include "tests/soak/FaultRouter.h"

// How long the soak runs: a number of rounds, or as many as fit in a time. Read from
// QUENMAR_SOAK_MINUTES (a whole number above 0) and else QUENMAR_SOAK_ROUNDS (default
// 1000), which tests/soak/run sets.
struct SoakLength
{
    int rounds = 1000;
    std::optional<std::chrono::minutes> time;
    static SoakLength FromEnvironment();
};

// Searches in each round, the install's own among them.
inline constexpr int kSearchesPerRound = 10;
// The rounds after which descriptors and threads are counted as the start: by then every
// kind of round has been met (the first catalogue restart is round 25), and what the
// process makes once, on first use, exists.
inline constexpr int kWarmUpRounds = 30;
// The round after which resident memory is the baseline of its growth.
inline constexpr int kMemoryBaselineRound = 100;

Answer AnswerOfRound(int round);
// In these rounds the catalogue server is killed before a search and started again after.
bool RestartsCatalogue(int round);
// The name that the round installs.
const std::string& InstalledName(int round);
// The terms of the round's other searches, rotating through whole and partial names.
const std::string& SearchTerm(int round, int search);
