#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// A small file that the user names or keeps (settings, certificate bundles), read whole but
// never more than a bound: it comes from outside, and a FIFO or a device in its place must
// neither hold the program up nor be read without end.

#include <cstddef>
#include <filesystem>
#include <string>

struct BoundedFile
{
    enum class Outcome
    {
        read,
        missing,
        unusable
    };
    Outcome outcome = Outcome::missing;
    std::string text;  // the bytes, when read
    // When unusable, why, worded to follow the file's name: "cannot be read (Permission
    // denied)", "is not a regular file", "is larger than 64 KiB".
    std::string why;
};

BoundedFile ReadBoundedFile(const std::filesystem::path& file, std::size_t limit);
