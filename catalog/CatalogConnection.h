#pragma once
// The program's one connection to the catalogue database.

#include <mysql.h>

class CatalogConnection
{
public:
    CatalogConnection() = default;
    ~CatalogConnection();
    CatalogConnection(const CatalogConnection&) = delete;
    CatalogConnection& operator=(const CatalogConnection&) = delete;

    // Makes sure a connection is open before a search: keeps a live one, otherwise
    // connects anew, to the server that CatalogServerAddress() names. Failures are shown
    // to the user; m_bConnected tells the outcome.
    void Connect();
    void Close();

    // True once a connect step has succeeded; it stays true for the life of the window.
    bool m_bConnected = false;
    MYSQL m_mysql;

private:
    void ReleaseRecord();

    // m_mysql has been through mysql_init and not yet through mysql_close.
    bool m_bRecordOpen = false;
};
