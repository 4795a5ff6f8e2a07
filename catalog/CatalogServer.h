#pragma once
// Where the catalogue server listens.

#include <string>

struct CatalogServer
{
    std::string host;
    unsigned port = 0;

    bool operator==(const CatalogServer&) const = default;
};

// The program's catalogue is the local stack's, 127.0.0.1:3306. The environment variable
// named here, set to HOST:PORT, aims it at another server: this is how the tests and
// benchmarks reach servers of their own, and the only way in besides the default. A
// value that is not HOST:PORT with a port from 1 to 65535 is ignored.
inline constexpr const char* kCatalogServerVariable = "QUENMAR_CATALOG_SERVER";

// Read at every connection, so a new value takes effect at the next search.
CatalogServer CatalogServerAddress();
