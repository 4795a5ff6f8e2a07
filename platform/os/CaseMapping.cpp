/*
 * Simple one-to-one case mapping. ASCII is handled directly, and other BMP characters go through
 * sorted tables of runs, each of which shifts every stride-th character from first to last by
 * delta.
 */
#include "platform/os/private/CaseMapping.h"

#include <algorithm>

#include "platform/os/private/CaseTables.h"

namespace {

char32_t Map(char32_t ch, std::span<const CaseRun> runs)
{
    // Characters beyond the BMP are never mapped.
    if (ch >= 0x10000) {
        return ch;
    }
    // upper_bound on first finds the first run starting above ch, so the run before it is the last
    // that could hold ch.
    const auto after = std::upper_bound(
        runs.begin(), runs.end(), ch, [](char32_t c, const CaseRun& run) { return c < run.first; });
    if (after == runs.begin()) {
        return ch;
    }
    const CaseRun& run = *(after - 1);
    // In a run from 0x100 with stride 2, 0x101 stays unchanged because (0x101 - 0x100) % 2 is 1.
    if (ch > run.last || (ch - run.first) % run.stride != 0) {
        return ch;
    }
    return static_cast<char32_t>(static_cast<int32_t>(ch) + run.delta);
}

}  // namespace

char32_t SimpleUpperCase(char32_t ch)
{
    if (ch < 0x80) {
        return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
    }
    return Map(ch, kSimpleUpperCaseRuns);
}

char32_t SimpleCaseFold(char32_t ch)
{
    if (ch < 0x80) {
        return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
    }
    return Map(ch, kSimpleCaseFoldRuns);
}
