#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Failing the way Windows functions fail: the reason left for GetLastError(), and a
// result that says only that the call failed.

#include "platform/os/FileSystem.h"

template <class Result = BOOL>
Result FailWith(DWORD error)
{
    SetLastError(error);
    return Result{};
}
