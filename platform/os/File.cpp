#include "platform/os/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/os/private/FileDescriptor.h"
#include "platform/os/private/NativePath.h"
#include "platform/os/private/NewFile.h"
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

CFileException ExceptionFor(int errnoValue, const std::filesystem::path& path,
                            const std::string& windowsPath)
{
    return CFileException(CauseOf(WindowsErrorOf(errnoValue, path)), errnoValue, windowsPath);
}

// What stands under the name of a file about to be made anew, and what that means: none
// when the new file may take its place; otherwise why not, or, for a device, that it is
// written where it is.
std::optional<CFileException> Obstacle(const std::filesystem::path& path, const std::string& name,
                                       unsigned openFlags, bool& device)
{
    struct stat standing = {};
    if (::lstat(path.c_str(), &standing) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional(ExceptionFor(errno, path, name));
    }
    if (S_ISLNK(standing.st_mode)) {
        return CFileException(CFileException::accessDenied, ELOOP, name);
    }
    if (S_ISDIR(standing.st_mode)) {
        return ExceptionFor(EISDIR, path, name);
    }
    device = !S_ISREG(standing.st_mode);
    // A file that another opener holds for itself may not be replaced under it.
    UniqueFd existing(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!device && existing && !TakeShareLock(existing.Get(), ShareLockOf(openFlags))) {
        return ExceptionFor(errno, path, name);
    }
    return std::nullopt;
}

}  // namespace

CFile::CFile() = default;

CFile::~CFile()
{
    Abort();
}

bool CFile::Open(const char* windowsPath, unsigned openFlags, CFileException* error)
{
    // A file still open from before is let go, not kept locked with no one to close it.
    Abort();
    const std::string name = windowsPath ? windowsPath : "";
    const auto path = NativePathOf(windowsPath);
    const auto fail = [error](CFileException failure) {
        if (error) {
            *error = std::move(failure);
        }
        return false;
    };
    if (!path) {
        return fail(CFileException(CFileException::badPath, ENOENT, name));
    }
    const bool create = openFlags & modeCreate;
    bool device = false;
    if (create && !(openFlags & modeNoTruncate)) {
        if (auto obstacle = Obstacle(*path, name, openFlags, device)) {
            return fail(std::move(*obstacle));
        }
        if (!device) {
            auto made = std::make_unique<NewFile>(*path, 0666, false);
            if (!made->IsOpen()) {
                return fail(ExceptionFor(errno, *path, name));
            }
            m_new = std::move(made);
            m_path = name;
            return true;
        }
    }
    // Opened without O_TRUNC: a device is never cut, and the lock comes first.
    UniqueFd file(
        ::open(path->c_str(), AccessOf(openFlags) | (create ? O_CREAT : 0) | O_CLOEXEC, 0666));
    if (!file || !TakeShareLock(file.Get(), ShareLockOf(openFlags))) {
        return fail(ExceptionFor(errno, *path, name));
    }
    m_fd = file.Release();
    m_path = name;
    return true;
}

int CFile::Descriptor() const
{
    return m_new ? m_new->Descriptor() : m_fd;
}

void CFile::Write(const void* buffer, unsigned count)
{
    if (!WriteAll(Descriptor(), buffer, count)) {
        throw new CFileException(ExceptionFor(errno, {}, m_path));
    }
}

void CFile::Close()
{
    std::unique_ptr<NewFile> made = std::move(m_new);
    if (made && !made->Publish(false)) {
        throw new CFileException(errno == ELOOP
                                     ? CFileException(CFileException::accessDenied, ELOOP, m_path)
                                     : ExceptionFor(errno, {}, m_path));
    }
    if (m_fd >= 0 && !UniqueFd(std::exchange(m_fd, -1)).Close()) {
        throw new CFileException(ExceptionFor(errno, {}, m_path));
    }
}

void CFile::Abort()
{
    m_new.reset();
    UniqueFd discarded(std::exchange(m_fd, -1));
}
