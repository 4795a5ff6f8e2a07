/*
 * Picks the download base: the environment variable when IsDownloadBase accepts it, else the
 * user's setting, else the built-in default, then ends it with '/'.
 */
#include "download/DownloadServer.h"

#include <cstdlib>

#include "settings/SettingValues.h"
#include "settings/UserSettings.h"

namespace {

std::string ChosenBase()
{
    if (const char* value = std::getenv(kDownloadBaseVariable); value && IsDownloadBase(value)) {
        return value;
    }
    return TheUserSettings().downloadBase.value_or(kDownloadBaseUrl);
}

}  // namespace

std::string DownloadBaseUrl()
{
    std::string base = ChosenBase();
    if (base.back() != '/') {
        base += '/';
    }
    return base;
}
