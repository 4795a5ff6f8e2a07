#include "platform/os/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/os/private/FileDescriptor.h"
#include "platform/os/private/LastError.h"
#include "platform/os/private/NativePath.h"
#include "platform/os/private/NewFile.h"
#include "platform/os/private/ShareLock.h"
#include "platform/os/private/SystemError.h"

BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists)
{
    const auto source = NativePathOf(existingFileName);
    const auto destination = NativePathOf(newFileName);
    if (!source || !destination) {
        return FailWith(ERROR_PATH_NOT_FOUND);
    }
    UniqueFd input(::open(source->c_str(), O_RDONLY | O_CLOEXEC));
    // An opener that holds the source for itself may be halfway through writing it.
    if (!input || !TakeShareLock(input.Get(), ShareLock::shared)) {
        return FailWith(WindowsErrorOf(errno, *source));
    }
    // Libraries are loaded straight from where they are copied to, and a copy into the
    // installation must outlast a power failure whole.
    NewFile copy(*destination, 0755, true);
    if (!copy.IsOpen() || !CopyAll(input.Get(), copy.Descriptor()) || !copy.Publish(failIfExists)) {
        return FailWith(WindowsErrorOf(errno, *destination));
    }
    return TRUE;
}

BOOL DeleteFileA(const char* fileName)
{
    const auto path = NativePathOf(fileName);
    if (!path) {
        return FailWith(ERROR_PATH_NOT_FOUND);
    }
    if (::unlink(path->c_str()) != 0) {
        return FailWith(WindowsErrorOf(errno, *path));
    }
    return TRUE;
}

BOOL PathFileExistsA(const char* path)
{
    const auto unixPath = NativePathOf(path);
    std::error_code error;
    return unixPath && std::filesystem::exists(*unixPath, error);
}

BOOL PathIsDirectoryA(const char* path)
{
    const auto unixPath = NativePathOf(path);
    std::error_code error;
    return unixPath && std::filesystem::is_directory(*unixPath, error);
}
