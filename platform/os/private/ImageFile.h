#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The bytes of a library's file, read once and whole, for the image reader.

#include <filesystem>
#include <string>
#include <variant>

#include "platform/os/WinTypes.h"

// No real library comes near this; a larger file is refused rather than held in memory.
constexpr std::size_t kLargestImageFile = 256u << 20;

// The file's bytes, or the Windows error that LoadLibraryA reports for it:
// ERROR_MOD_NOT_FOUND when there is no such file, ERROR_ACCESS_DENIED for what is no
// regular file or is a symbolic link (never followed), ERROR_BAD_EXE_FORMAT for a file
// larger than kLargestImageFile.
std::variant<std::string, DWORD> ReadImageFile(const std::filesystem::path& path);
