#include "download/DownloadBound.h"

#include <charconv>

namespace {

constexpr int64_t kMiB = 1024 * 1024;
// Without a size to go by: four times the catalogue's largest library, 26080 KB, and more.
constexpr int64_t kWithoutListedSize = 128 * kMiB;
// Sizes beyond this are no library's; taken as unreadable.
constexpr int64_t kLargestListedKb = int64_t{1} << 32;

}  // namespace

// An answer is held to what it announced. Without a length, the catalogue's size is the
// guide, but only a guide: it is rounded, and the rows of one name list several versions
// and languages that the server sends from one address, so a bound four times the row's
// size, and a mebibyte more for the smallest libraries, lets every real library through
// while a body without end stops after a few megabytes.
int64_t DownloadBound(int64_t announced, const std::string& listedSize)
{
    if (announced >= 0) {
        return announced;
    }
    int64_t kilobytes = -1;
    const char* end = listedSize.data() + listedSize.size();
    const auto [rest, error] = std::from_chars(listedSize.data(), end, kilobytes);
    if (error != std::errc() || kilobytes < 0 || kilobytes > kLargestListedKb) {
        return kWithoutListedSize;
    }
    return 4 * kilobytes * 1024 + kMiB;
}
