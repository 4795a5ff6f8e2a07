#pragma once
// HKEY_LOCAL_MACHINE: the current prefix's system.reg.

#include <memory>

#include "platform/os/RegistryFile.h"

// Read again whenever the prefix or its file has changed since the last call; an empty
// hive when the file is missing, unreadable, or larger than RegistryFile::kLargestText.
std::shared_ptr<const RegistryFile> MachineRegistry();
