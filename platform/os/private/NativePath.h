#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The file-system path of a Windows path that a caller handed in.

#include <filesystem>
#include <optional>

#include "platform/os/PathMapping.h"

// None for a null pointer, as for a path that maps nowhere.
inline std::optional<std::filesystem::path> NativePathOf(const char* windowsPath)
{
    if (!windowsPath) {
        return std::nullopt;
    }
    return UnixPathOf(windowsPath);
}
