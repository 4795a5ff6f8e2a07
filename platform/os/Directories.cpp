#include "platform/os/Directories.h"

#include <cstring>
#include <string_view>

unsigned GetWindowsDirectoryA(char* buffer, unsigned size)
{
    // Wine's fixed place; the prefix's folder may be spelt in any case on disk.
    constexpr std::string_view kWindowsDirectory = "C:\\windows";
    if (!buffer || size <= kWindowsDirectory.size()) {
        return static_cast<unsigned>(kWindowsDirectory.size() + 1);
    }
    std::memcpy(buffer, kWindowsDirectory.data(), kWindowsDirectory.size());
    buffer[kWindowsDirectory.size()] = '\0';
    return static_cast<unsigned>(kWindowsDirectory.size());
}
