#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Windows share modes over advisory locks. An flock lock belongs to one open file
// description, so two openers conflict even within one process, as two Windows handles
// do. Every opener in this layer takes its lock here, so their locks agree.

enum class ShareLock
{
    none,       // others may read and write
    shared,     // others may read
    exclusive,  // the file is this opener's alone
};

// Takes the lock without waiting. False, with errno EWOULDBLOCK, while another opener's
// lock excludes it.
bool TakeShareLock(int fd, ShareLock lock);
