#pragma once
// The program's one connection to the catalogue database.

#include <mysql.h>

#include <string>

// Where the catalogue server listens. The program uses the built-in address; the
// catalogue tests aim a dialog at a server of their own.
struct CatalogServer {
    std::string host = "127.0.0.1";
    unsigned port = 3306;
};

class CatalogConnection
{
public:
    void Connect();
    void Close();

    bool m_bConnected = false;
    MYSQL m_mysql;
    CatalogServer m_server;
};
