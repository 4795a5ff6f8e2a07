#pragma once
// A catalogue server of the tests' own: the stack's MariaDB on a free port of 127.0.0.1,
// in a temporary directory, seeded like the real one and writing a general query log.

#include <mysql.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog/CatalogConnection.h"

class LocalCatalogue
{
public:
    LocalCatalogue();   // starts the server; throws std::runtime_error when it cannot
    ~LocalCatalogue();  // stops it and removes its directory
    LocalCatalogue(const LocalCatalogue&) = delete;
    LocalCatalogue& operator=(const LocalCatalogue&) = delete;

    CatalogServer Address() const { return {"127.0.0.1", m_port}; }

    // The server dies at once (SIGKILL), as on a crash; returns when it is gone.
    void Kill();
    // Starts it again on the same port and data.
    void Restart();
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
    void RunScript(const std::string& command) const;
    void ConnectAdmin();
    void CloseAdmin();

    std::filesystem::path m_dir;
    unsigned m_port = 0;
    MYSQL m_admin;
    bool m_adminOpen = false;
};

// A port of 127.0.0.1 that nothing listens on.
unsigned UnusedPort();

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
