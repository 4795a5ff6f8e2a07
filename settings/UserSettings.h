#pragma once
// The user's settings file: where the program finds its servers when the environment does
// not say. It lies in the user's folder for settings (platform/os/ConfigFolder.h):
//
//     [catalog]
//     server = HOST:PORT
//     tls = yes|no
//     [download]
//     base = URL
//
// The environment variables of catalog/CatalogServer.h and download/DownloadServer.h come
// first; the file's values next; the built-in servers last.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogServer.h"

// The file's place inside the user's folder for settings.
inline constexpr const char* kUserSettingsFile = "quenmar/quenmar.conf";

struct UserSettings
{
    std::optional<CatalogServer> catalogServer;
    std::optional<bool> catalogTls;
    std::optional<std::string> downloadBase;
};

// The settings in `file`, and one line for each thing in it that cannot be used (see
// platform/os/ProfileFile.h): what is usable still counts.
UserSettings ReadUserSettings(const std::filesystem::path& file,
                              std::vector<std::string>& complaints);

// The user's settings, read at the first call in the process, from whichever thread; what
// cannot be used in them is said on standard error then, once. None when the user has no
// home to find them in.
const UserSettings& TheUserSettings();
