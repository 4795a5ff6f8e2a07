#include "platform/os/ConfigFolder.h"

#include <cstdlib>

#include "platform/os/private/Prefix.h"

std::filesystem::path UserConfigFolder()
{
    // A relative value would depend on the folder the program happens to start in.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        return config;
    }
    const auto home = HomeDirectory();
    return home.empty() ? home : home / ".config";
}
