#include "platform/os/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/os/private/FileDescriptor.h"
#include "platform/os/private/NativePath.h"
#include "platform/os/private/ShareLock.h"
#include "platform/os/private/SystemError.h"

namespace {

int CauseOf(DWORD windowsError)
{
    switch (windowsError) {
        case ERROR_FILE_NOT_FOUND:
            return CFileException::fileNotFound;
        case ERROR_PATH_NOT_FOUND:
            return CFileException::badPath;
        case ERROR_TOO_MANY_OPEN_FILES:
            return CFileException::tooManyOpenFiles;
        case ERROR_ACCESS_DENIED:
            return CFileException::accessDenied;
        case ERROR_INVALID_HANDLE:
            return CFileException::invalidFile;
        case ERROR_SHARING_VIOLATION:
            return CFileException::sharingViolation;
        case ERROR_DISK_FULL:
            return CFileException::diskFull;
        case ERROR_GEN_FAILURE:
            return CFileException::hardIO;
        default:
            return CFileException::genericException;
    }
}

int AccessOf(unsigned openFlags)
{
    if (openFlags & CFile::modeReadWrite) {
        return O_RDWR;
    }
    return (openFlags & CFile::modeWrite) ? O_WRONLY : O_RDONLY;
}

ShareLock ShareLockOf(unsigned openFlags)
{
    switch (openFlags & 0x70) {
        case CFile::shareDenyNone:
            return ShareLock::none;
        case CFile::shareDenyWrite:
            return ShareLock::shared;
        default:
            // Without share flags the file is the opener's alone. Denying only readers
            // is more than flock can say, so that opener gets the file alone too.
            return ShareLock::exclusive;
    }
}

// Only regular files have a length to cut, as with O_TRUNC: a device stays as it is.
bool Truncate(int fd)
{
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        return false;
    }
    return !S_ISREG(status.st_mode) || ::ftruncate(fd, 0) == 0;
}

CFileException ExceptionFor(int errnoValue, const std::filesystem::path& path,
                            const std::string& windowsPath)
{
    return CFileException(CauseOf(WindowsErrorOf(errnoValue, path)), errnoValue, windowsPath);
}

}  // namespace

CFile::~CFile()
{
    // A destructor cannot report a failed close; Close() does.
    UniqueFd discarded(m_fd);
}

bool CFile::Open(const char* windowsPath, unsigned openFlags, CFileException* error)
{
    const std::string name = windowsPath ? windowsPath : "";
    const auto path = NativePathOf(windowsPath);
    if (!path) {
        if (error) {
            *error = CFileException(CFileException::badPath, ENOENT, name);
        }
        return false;
    }
    const bool create = openFlags & modeCreate;
    // Opened without O_TRUNC: the file is emptied only once the lock makes it ours, so an
    // opener that is refused never empties the file under the one that holds it.
    UniqueFd file(
        ::open(path->c_str(), AccessOf(openFlags) | (create ? O_CREAT : 0) | O_CLOEXEC, 0666));
    if (!file || !TakeShareLock(file.Get(), ShareLockOf(openFlags)) ||
        (create && !(openFlags & modeNoTruncate) && !Truncate(file.Get()))) {
        if (error) {
            *error = ExceptionFor(errno, *path, name);
        }
        return false;
    }
    // A file still open from before is let go, not kept locked with no one to close it.
    UniqueFd previous(std::exchange(m_fd, file.Release()));
    m_path = name;
    return true;
}

void CFile::Write(const void* buffer, unsigned count)
{
    if (!WriteAll(m_fd, buffer, count)) {
        throw new CFileException(ExceptionFor(errno, {}, m_path));
    }
}

void CFile::Close()
{
    if (m_fd >= 0 && !UniqueFd(std::exchange(m_fd, -1)).Close()) {
        throw new CFileException(ExceptionFor(errno, {}, m_path));
    }
}
