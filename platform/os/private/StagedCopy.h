#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// A new file made beside its destination and given the destination's name in one step
// once it is whole, so that no one ever sees the destination half written. It is
// removed again unless it became the destination.

#include <filesystem>

#include "platform/os/private/FileDescriptor.h"

class StagedCopy
{
public:
    // Makes the file in the destination's folder; see IsOpen().
    explicit StagedCopy(std::filesystem::path destination);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // False, with errno set, when the file could not be made.
    bool IsOpen() const { return static_cast<bool>(m_file); }
    int Descriptor() const { return m_file.Get(); }

    // Gives the finished file the destination's name. With keepExisting, a destination
    // that exists stays as it is and this fails with EEXIST; otherwise the destination
    // is replaced in one step. False, with errno set, on failure.
    bool Publish(bool keepExisting);

private:
    std::filesystem::path m_destination;
    std::filesystem::path m_path;
    UniqueFd m_file;
    bool m_staged = false;  // m_path names our file
};
