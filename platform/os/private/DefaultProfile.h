#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The installation that a machine without Wine starts with: 64-bit Windows 7 SP1 with
// Internet Explorer 8, in Wine's layout and registry format.

#include <filesystem>

// Fills the empty folder `prefix`. False when a folder or the registry could not be written.
bool WriteDefaultProfile(const std::filesystem::path& prefix);
