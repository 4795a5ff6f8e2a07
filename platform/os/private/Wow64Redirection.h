#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The file system redirector that WOW64 puts between a 32-bit program and the Windows
// directory: in a 64-bit installation, C:\windows\System32 is the 32-bit system
// directory (SysWOW64), except for the few folders that both kinds of program share, and
// C:\windows\Sysnative is the real System32.

#include <string>
#include <vector>

// Rewrites the names below C:\ (the Windows directory first, as in C:\windows\System32\x)
// into the ones that a 32-bit program's file operations reach.
void RedirectForWow64(std::vector<std::string>& namesBelowDriveC);
