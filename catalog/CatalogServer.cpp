#include "catalog/CatalogServer.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace {

const CatalogServer kLocalStack{"127.0.0.1", 3306};

std::optional<CatalogServer> Parse(const std::string& text)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return std::nullopt;
    }
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    unsigned port = 0;
    const auto [end, error] = std::from_chars(first, last, port);
    if (first == last || error != std::errc() || end != last || port == 0 || port > 65535) {
        return std::nullopt;
    }
    return CatalogServer{text.substr(0, colon), port};
}

}  // namespace

CatalogServer CatalogServerAddress()
{
    const char* value = std::getenv(kCatalogServerVariable);
    return value ? Parse(value).value_or(kLocalStack) : kLocalStack;
}
