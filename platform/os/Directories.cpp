#include "platform/os/Directories.h"

#include <cstring>
#include <string_view>

namespace {

unsigned CopyDirectory(std::string_view directory, char* buffer, unsigned size)
{
    if (!buffer || size <= directory.size()) {
        return static_cast<unsigned>(directory.size() + 1);
    }
    std::memcpy(buffer, directory.data(), directory.size());
    buffer[directory.size()] = '\0';
    return static_cast<unsigned>(directory.size());
}

}  // namespace

// Wine's fixed places; the prefix's folders may be spelt in any case on disk.
unsigned GetWindowsDirectoryA(char* buffer, unsigned size)
{
    return CopyDirectory("C:\\windows", buffer, size);
}

unsigned GetSystemDirectoryA(char* buffer, unsigned size)
{
    return CopyDirectory("C:\\windows\\system32", buffer, size);
}
