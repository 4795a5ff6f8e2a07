#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// HKEY_LOCAL_MACHINE: the current prefix's system.reg.

#include <filesystem>
#include <memory>

#include "platform/os/private/RegistryFile.h"

// Read again whenever the prefix or its file has changed since the last call; an empty
// hive when the file is missing, unreadable, or larger than RegistryFile::kLargestText.
std::shared_ptr<const RegistryFile> MachineRegistry();
// The same for the prefix given, for a thread that must not read the environment while
// another may change it.
std::shared_ptr<const RegistryFile> MachineRegistryIn(const std::filesystem::path& prefix);
