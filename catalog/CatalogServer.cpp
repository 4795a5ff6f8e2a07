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
    if (const char* value = std::getenv(kCatalogTlsVariable)) {
        if (const auto asked = SwitchFromText(value)) {
            return *asked;
        }
    }
    return TheUserSettings().catalogTls.value_or(false);
}
