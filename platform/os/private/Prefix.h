#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Where the Windows installation lives: a Wine-compatible prefix.

#include <filesystem>

// WINEPREFIX when it is set, used as it is. Otherwise our own prefix under
// ${XDG_DATA_HOME:-$HOME/.local/share}/quenmar/prefix, made on first use with the
// default profile. Empty when there is neither WINEPREFIX nor a home directory.
std::filesystem::path CurrentPrefix();
