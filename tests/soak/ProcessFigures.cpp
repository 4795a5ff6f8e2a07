/*
 * Samples what the process holds now: its memory from the figures StatusKiB returns for status
 * lines and from the allocator's mallinfo2, and its descriptors and threads by counting the
 * entries of /proc/self/fd and /proc/self/task.
 */
#include "tests/soak/ProcessFigures.h"

#include <malloc.h>

#include <filesystem>
#include <iterator>

#include "bench/ProcessMemory.h"

namespace {

// The directory's own descriptor, open while it is read, is left out.
long EntriesOf(const char* folder)
{
    const auto entries = std::distance(std::filesystem::directory_iterator(folder),
                                       std::filesystem::directory_iterator());
    return static_cast<long>(entries);
}

MemoryFigures MemoryNow()
{
    const struct mallinfo2 heap = mallinfo2();
    // Own memory is RssAnon plus RssShmem; heap in use adds arena bytes (uordblks) to mmapped
    // blocks (hblkhd), then turns the bytes into KiB.
    return {StatusKiB("VmRSS:"), StatusKiB("RssAnon:") + StatusKiB("RssShmem:"),
            StatusKiB("RssFile:"), static_cast<long>((heap.uordblks + heap.hblkhd) / 1024),
            static_cast<long>(heap.fordblks / 1024)};
}

}  // namespace

ProcessFigures ProcessFiguresNow()
{
    return {MemoryNow(), EntriesOf("/proc/self/fd") - 1, EntriesOf("/proc/self/task")};
}
