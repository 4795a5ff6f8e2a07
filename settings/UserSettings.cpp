/*
 * Reads the user's settings file once per process and keeps the result. The file is read against
 * kKeys, whose checks give null to accept a value or a phrase naming what is wrong with it;
 * ReadUserSettings then turns the values into a UserSettings, and ReadOnce prints each complaint
 * to standard error after the program's name.
 */
#include "settings/UserSettings.h"

#include <cstdio>

#include "platform/os/AppName.h"
#include "platform/os/ConfigFolder.h"
#include "platform/os/ProfileFile.h"
#include "settings/SettingValues.h"

namespace {

// Each check reuses the parser that ReadUserSettings applies afterwards, so one rule decides both.
const ProfileKey kKeys[] = {
    {"catalog", "server",
     [](std::string_view value) {
         return CatalogServerFromText(value) ? nullptr : "is not HOST:PORT";
     }},
    {"catalog", "tls",
     [](std::string_view value) { return SwitchFromText(value) ? nullptr : "is not yes or no"; }},
    {"download", "base",
     [](std::string_view value) {
         return IsDownloadBase(value) ? nullptr : "is not an http:// or https:// address";
     }},
};

UserSettings ReadOnce()
{
    const auto folder = UserConfigFolder();
    // With no config folder, default settings come back and nothing is printed.
    if (folder.empty()) {
        return {};
    }
    std::vector<std::string> complaints;
    UserSettings settings = ReadUserSettings(folder / kUserSettingsFile, complaints);
    for (const auto& complaint : complaints) {
        std::fprintf(stderr, "%s: %s\n", AfxGetAppName().c_str(), complaint.c_str());
    }
    return settings;
}

}  // namespace

UserSettings ReadUserSettings(const std::filesystem::path& file,
                              std::vector<std::string>& complaints)
{
    ProfileRead read = ReadProfileFile(file, kKeys);
    // The caller's vector is replaced, not appended to.
    complaints = std::move(read.complaints);
    UserSettings settings;
    // A later value for the same key overwrites an earlier one.
    for (const ProfileValue& value : read.values) {
        if (value.section == "catalog" && value.key == "server") {
            settings.catalogServer = CatalogServerFromText(value.value);
        } else if (value.section == "catalog" && value.key == "tls") {
            settings.catalogTls = SwitchFromText(value.value);
        } else if (value.section == "download") {
            settings.downloadBase = value.value;
        }
    }
    return settings;
}

const UserSettings& TheUserSettings()
{
    // A function's static starts once, whichever threads ask at the same time.
    static const UserSettings settings = ReadOnce();
    // Changes to the file after the first call are not seen until the process starts again.
    return settings;
}
