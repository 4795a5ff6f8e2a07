/*
 * Turns a download's byte counts and elapsed seconds into the whole-number figures the dialog
 * prints, clamping each into int's range so that no figure overflows.
 */
#include "download/DownloadFigures.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kIntMax = std::numeric_limits<int>::max();

int Clamped(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, 0, kIntMax));
}

}  // namespace

DownloadFigures FiguresOf(int64_t total, int64_t downloaded, double seconds)
{
    const bool known = total >= 0;
    const int64_t kilobytes = downloaded / 1024;
    // A transfer timed in under a millisecond counts as one millisecond.
    const double rate = static_cast<double>(kilobytes) / std::max(seconds, 0.001);

    // The bar's range is an int, so both counts are halved alike until the larger fits: a 5 GiB
    // total needs shift 2, since 5 GiB >> 1 is still above INT_MAX.
    int shift = 0;
    while ((std::max(total, downloaded) >> shift) > kIntMax) {
        ++shift;
    }
    return {
        Clamped(known ? total / 1024 : kilobytes),
        Clamped(kilobytes),
        static_cast<int>(std::min(rate, static_cast<double>(kIntMax))),
        known && total > 0 ? Clamped(downloaded * 100 / total) : 0,
        Clamped(known ? total >> shift : 0),
        Clamped(known ? downloaded >> shift : 0),
    };
}
