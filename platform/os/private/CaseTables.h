#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Unicode's simple case mappings of the first plane, as runs of code points that map by
// the same difference: first, first + stride, ... up to last. Runs are in code point
// order and do not overlap; a code point in none maps to itself. ASCII is left to the
// code, which maps it without a search.

#include <cstdint>
#include <span>

struct CaseRun
{
    char16_t first;
    char16_t last;
    int32_t delta;
    uint8_t stride;
};

// Upper case, one code point for one (U+00DF stays U+00DF).
extern const std::span<const CaseRun> kSimpleUpperCaseRuns;
// Case folding for comparisons: final sigma folds with sigma, long s with s.
extern const std::span<const CaseRun> kSimpleCaseFoldRuns;
