#include "tests/soak/ProcessFigures.h"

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

}  // namespace

ProcessFigures ProcessFiguresNow()
{
    return {StatusKiB("VmRSS:"), EntriesOf("/proc/self/fd") - 1, EntriesOf("/proc/self/task")};
}
