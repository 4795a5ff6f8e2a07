#include "tests/soak/SoakPlan.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

// Five of every twenty rounds meet a fault, each kind once; the first rounds of a cycle
// install, so that the soak's first round meets no fault.
constexpr std::array<Answer, 20> kCycle = {
    Answer::library, Answer::library,  Answer::library, Answer::reset,     Answer::library,
    Answer::library, Answer::notFound, Answer::library, Answer::library,   Answer::stall,
    Answer::library, Answer::library,  Answer::library, Answer::wrongBody, Answer::library,
    Answer::library, Answer::endless,  Answer::library, Answer::library,   Answer::library,
};
constexpr int kRestartEvery = 50;

// Served as each of the three samples (stack/nginx/other-samples.tsv), with and without
// version facts in the catalogue.
const std::array<std::string, 6> kInstalled = {"msvcr71.dll",   "glut32.dll",    "zlib1.dll",
                                               "xinput1_2.dll", "xinput1_3.dll", "msvcp71.dll"};
const std::array<std::string, 9> kTerms = {
    "msvcr71.dll", "d3dx9",        "zlib1.dll",        "xinput",  "msvcp",
    "glut32.dll",  "comctl32.dll", "vcruntime140.dll", "d3dx9_43"};

int PositiveNumber(const char* variable, const char* text)
{
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [rest, error] = std::from_chars(text, end, value);
    if (error != std::errc() || rest != end || value <= 0) {
        throw std::invalid_argument(std::string(variable) + " is not a whole number above 0");
    }
    return value;
}

}  // namespace

SoakLength SoakLength::FromEnvironment()
{
    SoakLength length;
    if (const char* minutes = std::getenv("QUENMAR_SOAK_MINUTES")) {
        length.time = std::chrono::minutes(PositiveNumber("QUENMAR_SOAK_MINUTES", minutes));
    } else if (const char* rounds = std::getenv("QUENMAR_SOAK_ROUNDS")) {
        length.rounds = PositiveNumber("QUENMAR_SOAK_ROUNDS", rounds);
    }
    return length;
}

Answer AnswerOfRound(int round)
{
    return kCycle[round % kCycle.size()];
}

bool RestartsCatalogue(int round)
{
    return round % kRestartEvery == kRestartEvery / 2;
}

const std::string& InstalledName(int round)
{
    return kInstalled[round % kInstalled.size()];
}

const std::string& SearchTerm(int round, int search)
{
    return kTerms[(round * kSearchesPerRound + search) % kTerms.size()];
}
