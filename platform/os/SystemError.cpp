/*
 * Turns the errno of a failed file call on `path` into the nearest Windows error code; any value
 * the switch does not list becomes ERROR_GEN_FAILURE.
 */
#include "platform/os/private/SystemError.h"

#include <cerrno>
#include <system_error>

DWORD WindowsErrorOf(int errnoValue, const std::filesystem::path& path)
{
    switch (errnoValue) {
        case ENOENT: {
            std::error_code error;
            // A missing entry in an existing folder is a missing file; when the folder itself is
            // missing, the path is. The error_code keeps is_directory from throwing, and a failed
            // check counts as no folder.
            return std::filesystem::is_directory(path.parent_path(), error) ? ERROR_FILE_NOT_FOUND
                                                                            : ERROR_PATH_NOT_FOUND;
        }
        case ENOTDIR:  // a file stands where a folder of the path should be
        case ENAMETOOLONG:
        case ELOOP:
            return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case EWOULDBLOCK:  // another opener's lock
        case ETXTBSY:      // a program running from the file
            return ERROR_SHARING_VIOLATION;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENOSPC:
        case EDQUOT:
            return ERROR_DISK_FULL;
        case EMFILE:
        case ENFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case EBADF:
            return ERROR_INVALID_HANDLE;
        default:
            return ERROR_GEN_FAILURE;
    }
}
