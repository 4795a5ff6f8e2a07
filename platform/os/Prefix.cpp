/*
 * Finds the home directory from HOME, else the user's password entry, and the Wine prefix from
 * WINEPREFIX, else ~/.wine; an empty variable counts as unset, and no home gives an empty prefix.
 */
#include "platform/os/private/Prefix.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

std::filesystem::path HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? std::filesystem::path(user->pw_dir) : std::filesystem::path();
}

std::filesystem::path CurrentPrefix()
{
    if (const char* winePrefix = std::getenv("WINEPREFIX"); winePrefix && *winePrefix) {
        return winePrefix;
    }
    const auto home = HomeDirectory();
    return home.empty() ? home : home / ".wine";
}
