#include "platform/os/private/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/os/private/FileDescriptor.h"

namespace {

BoundedFile Unusable(std::string why)
{
    return {BoundedFile::Outcome::unusable, {}, std::move(why)};
}

std::string CannotBeRead(int error)
{
    return "cannot be read (" + std::generic_category().message(error) + ")";
}

}  // namespace

BoundedFile ReadBoundedFile(const std::filesystem::path& file, std::size_t limit)
{
    // Non-blocking, so that a FIFO in the file's place cannot hold the program up.
    const UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        return errno == ENOENT ? BoundedFile{} : Unusable(CannotBeRead(errno));
    }
    struct stat status
    {
    };
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return Unusable("is not a regular file");
    }
    // The buffer starts at the size fstat gives, not at the limit: a bundle is read at
    // every connection, and a buffer of the limit would be mebibytes each time. One byte
    // past the limit tells a file that grew after fstat from one at the limit.
    const std::size_t bound = limit + 1;
    std::string text(std::min<std::size_t>(static_cast<std::size_t>(status.st_size) + 1, bound),
                     '\0');
    std::size_t size = 0;
    while (size < bound) {
        if (size == text.size()) {
            text.resize(std::min(2 * text.size(), bound));
        }
        const ssize_t count = read(fd.Get(), text.data() + size, text.size() - size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return Unusable(CannotBeRead(errno));
        }
        if (count == 0) {
            break;
        }
        size += static_cast<std::size_t>(count);
    }
    if (size > limit) {
        return Unusable("is larger than " + std::to_string(limit / 1024) + " KiB");
    }
    text.resize(size);
    return {BoundedFile::Outcome::read, std::move(text), {}};
}
