#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// The registry as WOW64 shows HKEY_LOCAL_MACHINE to a 32-bit program in a 64-bit
// installation: HKLM\Software is its 32-bit view, Software\Wow6432Node, except for the
// keys that Windows 7 shares between both kinds of program. Keys outside Software are
// the same in both views.

#include <string>
#include <string_view>

// The key of the hive that `path` (below HKLM, names separated by backslashes, any
// case) names in the 32-bit view.
std::u16string PathIn32BitView(std::u16string_view path);
