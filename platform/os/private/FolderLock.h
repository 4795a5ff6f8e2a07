#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// A lock on a folder that one making at a time holds, among threads and programs alike. It
// is an flock lock on the folder itself: no lock file is left behind, and the system lets
// go of it when its holder dies.

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/os/private/FileDescriptor.h"

class FolderLock
{
public:
    // Waits for the lock at most `timeout`; none when it stayed taken or the folder cannot
    // be opened.
    static std::optional<FolderLock> Take(const std::filesystem::path& folder,
                                          std::chrono::milliseconds timeout);

private:
    explicit FolderLock(UniqueFd folder) : m_folder(std::move(folder)) {}
    UniqueFd m_folder;
};
