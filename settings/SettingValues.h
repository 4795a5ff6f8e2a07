#pragma once
// How the values that name the program's servers read, wherever they come from: the
// environment or the settings file. Both come from outside and are checked here alike.

#include <optional>
#include <string_view>

#include "catalog/CatalogServer.h"

// HOST:PORT with a port from 1 to 65535, the port in decimal digits alone.
std::optional<CatalogServer> CatalogServerFromText(std::string_view text);

// An http:// or https:// address with a host, and no spaces or control characters.
bool IsDownloadBase(std::string_view text);

// A setting that is on or off: yes or 1, no or 0, in any case.
std::optional<bool> SwitchFromText(std::string_view text);
