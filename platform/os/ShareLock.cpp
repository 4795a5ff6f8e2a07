/*
 * Takes a shared or exclusive flock on a descriptor without waiting: a conflicting holder makes it
 * fail at once, and only an interrupted call is retried.
 */
#include "platform/os/private/ShareLock.h"

#include <sys/file.h>

#include <cerrno>

bool TakeShareLock(int fd, ShareLock lock)
{
    if (lock == ShareLock::none) {
        return true;
    }
    const int operation = (lock == ShareLock::exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int result;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}
