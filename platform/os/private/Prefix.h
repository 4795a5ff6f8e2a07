#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Where the Windows installation lives: a Wine prefix; and the user's home, which holds it
// and the user's settings.

#include <filesystem>

// HOME when it is set, or else the user's passwd entry; empty when there is neither.
std::filesystem::path HomeDirectory();

// The prefix that Wine and its tools would use: WINEPREFIX when it is set, as it is;
// otherwise ~/.wine, home being HOME or else the user's passwd entry. Empty when there
// is neither WINEPREFIX nor a home. Only names it: the program makes a missing one as it
// starts (InstallationMaking.h), never while a path is being looked up.
std::filesystem::path CurrentPrefix();
