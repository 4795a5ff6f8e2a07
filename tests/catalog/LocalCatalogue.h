#pragma once
// A catalogue server of the tests' own: the stack's MariaDB on a free port of 127.0.0.1,
// in a temporary directory, seeded like the real one and writing a general query log.

#include <mysql.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

class LocalCatalogue
{
public:
    // With Tls::on the server also speaks TLS, with certificates of a throw-away authority
    // (CertificateAuthority()) for 127.0.0.1 and localhost: catalog-start --tls.
    enum class Tls
    {
        off,
        on
    };
    // Starts the server; when it cannot, the test fails with the end of its logs.
    explicit LocalCatalogue(Tls tls = Tls::off);
    // Stops it and removes its directory; after a failure, keeps its logs (see KeepLogs).
    ~LocalCatalogue();
    LocalCatalogue(const LocalCatalogue&) = delete;
    LocalCatalogue& operator=(const LocalCatalogue&) = delete;

    // Where the server listens now: Restart() moves it to another port.
    CatalogServer Address() const { return {"127.0.0.1", m_port}; }

    // The server dies at once (SIGKILL), as on a crash; returns when it is gone.
    void Kill();
    // Starts it again on the same data, on a port of its own that may differ from the
    // last one (see LocalCatalogue.cpp): aim clients at Address() again. A server still
    // running is stopped first.
    void Restart();
    std::filesystem::path CertificateAuthority() const { return m_dir.Path() / "tls" / "ca.pem"; }
    // The server's process id, read from its pid file.
    int ServerPid() const;

    // Statements run as the server's administrator, over its socket; several may be
    // given at once. Values come back as texts, NULL as no value.
    using Row = std::vector<std::optional<std::string>>;
    void Execute(const std::string& sql);
    std::vector<Row> Query(const std::string& sql);
    long long GlobalStatus(const std::string& variable);
    // Connections the catalogue account has open now.
    long long AccountConnections();
    // The id of the account's connection once it waits for a user lock (GET_LOCK); empty
    // when none does within a minute.
    std::string AccountConnectionAtLock();

    // A position in the general query log, and the statements that the catalogue
    // account sent after it, exactly as the server received them.
    std::uintmax_t LogPosition() const;
    std::vector<std::string> AccountStatementsSince(std::uintmax_t position) const;

private:
    bool Start();  // false, with a test failure, when the server could not start
    void Stop();
    void ConnectAdmin();
    void CloseAdmin();
    // The end of the server's logs, for a failure's message.
    std::string LogEnds(const std::string& alreadyQuoted = {}) const;
    // After a failure, copies the server's logs where they outlive its directory and
    // says where (see the .cpp).
    void KeepLogs() const;

    TemporaryFolder m_dir;
    Tls m_tls;
    unsigned m_port = 0;
    MYSQL m_admin;
    bool m_adminOpen = false;
    // Where this start's part of the error log begins.
    std::uintmax_t m_errorLogFrom = 0;
    // What catalog-start said, every time it ran.
    std::string m_startOutput;
    // Tests that had failed when it started.
    int m_failedTestsBefore = 0;
};

// A port of 127.0.0.1 that nothing listens on now (another program may take it a moment
// later).
unsigned UnusedPort();

// Aims the program's catalogue connections at `server` while it lives, through the one
// way in that the program offers (see catalog/CatalogServer.h).
class ScopedCatalogueServer
{
public:
    explicit ScopedCatalogueServer(const CatalogServer& server);

private:
    ScopedEnvironment m_variable;
};

// The catalogue shared by the tests of one program, started once before them.
LocalCatalogue& SharedCatalogue();

// Replaces the catalogue table with another definition while it lives (the seeded table
// is kept aside and put back), for rows that the seed does not hold.
class ReplacedCatalogueTable
{
public:
    ReplacedCatalogueTable(LocalCatalogue& catalogue, const std::string& createStatements);
    ~ReplacedCatalogueTable();
    ReplacedCatalogueTable(const ReplacedCatalogueTable&) = delete;
    ReplacedCatalogueTable& operator=(const ReplacedCatalogueTable&) = delete;

private:
    LocalCatalogue& m_catalogue;
};
