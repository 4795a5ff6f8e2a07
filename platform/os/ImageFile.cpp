#include "platform/os/private/ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/private/FileDescriptor.h"

std::variant<std::string, DWORD> ReadImageFile(const std::filesystem::path& path)
{
    // Non-blocking, so that a FIFO standing where the library should be cannot hang us.
    const UniqueFd fd(
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (!fd) {
        return errno == ENOENT || errno == ENOTDIR ? DWORD{ERROR_MOD_NOT_FOUND}
                                                   : DWORD{ERROR_ACCESS_DENIED};
    }
    struct stat status = {};
    if (::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return DWORD{ERROR_ACCESS_DENIED};
    }
    if (static_cast<uint64_t>(status.st_size) > kLargestImageFile) {
        return DWORD{ERROR_BAD_EXE_FORMAT};
    }
    // Read to its end, which may differ from the size seen if the file is being written,
    // but never past the bound.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > kLargestImageFile) {
                return DWORD{ERROR_BAD_EXE_FORMAT};
            }
            bytes.resize(std::min(bytes.size() * 2, kLargestImageFile + 1));
        }
        const ssize_t got = ::read(fd.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return DWORD{ERROR_ACCESS_DENIED};
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}
