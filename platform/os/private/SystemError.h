#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The Windows error that stands for a failed system call.

#include <filesystem>

#include "platform/os/WinTypes.h"

// The error for `errnoValue`, set by a call on `path`. A missing name is told apart as
// Windows tells it: the file is missing when its folder is there, otherwise the path is.
DWORD WindowsErrorOf(int errnoValue, const std::filesystem::path& path = {});
