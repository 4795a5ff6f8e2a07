#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// A new file that takes its destination's name only once it is whole. Until then it has
// no name (O_TMPFILE): no one can open it, nothing can be planted in its way, and if the
// process dies at any instant the system frees it, leaving nothing to sweep. Unless it
// is published it goes with the object.

#include <sys/types.h>

#include <filesystem>

#include "platform/os/private/FileDescriptor.h"

class NewFile
{
public:
    // Makes the file in the destination's folder, with `mode` less the umask; see IsOpen().
    // A durable file is on disk before it takes its name, even through a power failure.
    NewFile(std::filesystem::path destination, mode_t mode, bool durable);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // False, with errno set, when the file could not be made.
    bool IsOpen() const { return static_cast<bool>(m_file); }
    int Descriptor() const { return m_file.Get(); }

    // Gives the finished file the destination's name. With keepExisting, whatever has
    // that name stays and this fails with EEXIST. Otherwise a regular file of that name is
    // replaced in one step, and anything else is kept: a link fails with ELOOP (it is
    // neither followed nor replaced), a folder with EISDIR. False, with errno set, on
    // failure; the file is closed either way.
    bool Publish(bool keepExisting);

private:
    bool LinkAs(const std::filesystem::path& name) const;
    bool ReplaceDestination();

    std::filesystem::path m_destination;
    bool m_durable;
    std::filesystem::path m_namedPath;  // where a file system without O_TMPFILE keeps it
    UniqueFd m_file;
};
