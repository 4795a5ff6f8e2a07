#include "platform/os/private/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder,
                                           std::chrono::milliseconds timeout)
{
    UniqueFd descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor) {
        return std::nullopt;
    }
    // flock has no timed wait: the lock is tried often enough that a waiter goes on within
    // a tenth of a second of its release.
    constexpr auto kRetry = std::chrono::milliseconds(100);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (::flock(descriptor.Get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) ||
            std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kRetry);
    }
    return FolderLock(std::move(descriptor));
}
