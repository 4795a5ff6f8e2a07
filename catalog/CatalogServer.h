#pragma once
// Where the catalogue server listens.

#include <string>

struct CatalogServer
{
    std::string host;
    unsigned port = 0;

    bool operator==(const CatalogServer&) const = default;
};

// The program's catalogue is the local stack's, 127.0.0.1:3306, unless another server is
// named: first by the environment variable named here, set to HOST:PORT (this is how the
// tests and benchmarks reach servers of their own), then by `server` in the [catalog]
// section of the user's settings file (settings/UserSettings.h). A value that is not
// HOST:PORT with a port from 1 to 65535 is passed over for the next.
inline constexpr const char* kCatalogServerVariable = "QUENMAR_CATALOG_SERVER";

// The variable is read at every connection, so a new value takes effect at the next
// search; the settings file once in the process.
CatalogServer CatalogServerAddress();

// Whether the connection must be encrypted, with the server's certificate verified against
// the authorities of platform/os/CertificateBundle.h: asked by the environment variable
// named here (yes or 1, no or 0, see SwitchFromText), then by `tls` in the [catalog]
// section of the settings file; off otherwise. An empty variable counts as unset; any other
// value that is neither yes nor no asks for TLS, never for a plain connection. Read at
// every connection, like the server's address.
inline constexpr const char* kCatalogTlsVariable = "QUENMAR_CATALOG_TLS";
bool CatalogTlsAsked();
