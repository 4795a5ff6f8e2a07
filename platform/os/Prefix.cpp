#include "platform/os/private/Prefix.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/private/DefaultProfile.h"

namespace {

std::filesystem::path HomeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? std::filesystem::path(user->pw_dir) : std::filesystem::path();
}

std::filesystem::path DataHome()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome == '/') {
        return dataHome;
    }
    const auto home = HomeDirectory();
    return home.empty() ? home : home / ".local" / "share";
}

}  // namespace

std::filesystem::path CurrentPrefix()
{
    if (const char* winePrefix = std::getenv("WINEPREFIX"); winePrefix && *winePrefix) {
        return winePrefix;
    }
    const auto dataHome = DataHome();
    if (dataHome.empty()) {
        return {};
    }
    auto prefix = dataHome / "quenmar" / "prefix";
    CreateDefaultPrefix(prefix);
    return prefix;
}
