#include "catalog/CatalogServer.h"

#include <cstdlib>

#include "settings/SettingValues.h"
#include "settings/UserSettings.h"

namespace {

const CatalogServer kLocalStack{"127.0.0.1", 3306};

}  // namespace

CatalogServer CatalogServerAddress()
{
    if (const char* value = std::getenv(kCatalogServerVariable)) {
        if (auto server = CatalogServerFromText(value)) {
            return *server;
        }
    }
    return TheUserSettings().catalogServer.value_or(kLocalStack);
}

bool CatalogTlsAsked()
{
    if (const char* value = std::getenv(kCatalogTlsVariable); value && *value) {
        // A word that is neither yes nor no ("true", "on") still asked for something:
        // read as asking for TLS, so that a misspelt switch never leaves the connection
        // plain.
        return SwitchFromText(value).value_or(true);
    }
    return TheUserSettings().catalogTls.value_or(false);
}
