#include "catalog/CatalogConnection.h"

#include "platform/ui/WinApp.h"

namespace {

constexpr const char* kUser = "B236658_wnpcgll";
constexpr const char* kPassword = "Acct480193";
constexpr const char* kDatabase = "E716189_rqc";

}  // namespace

CatalogConnection::~CatalogConnection()
{
    ReleaseRecord();
}

void CatalogConnection::Connect()
{
    // Every search runs this step. Reusing a live connection keeps the server's
    // connection count at one however often the user searches; a connection that died
    // (server restarted, network gone) is replaced.
    if (m_bConnected && m_bRecordOpen && mysql_ping(&m_mysql) == 0) {
        return;
    }
    ReleaseRecord();
    if (mysql_init(&m_mysql) == nullptr) {
        AfxMessageBox("mysql_init() failed");
        return;
    }
    m_bRecordOpen = true;
    // After a failed connect the record stays open but unconnected: a search that runs
    // on it because an earlier connect succeeded gets an error from its first statement.
    if (mysql_real_connect(&m_mysql, m_server.host.c_str(), kUser, kPassword, kDatabase,
                           m_server.port, nullptr, 0) == nullptr) {
        AfxMessageBox(mysql_error(&m_mysql));
        return;
    }
    m_bConnected = true;
}

void CatalogConnection::Close()
{
    ReleaseRecord();
}

void CatalogConnection::ReleaseRecord()
{
    if (m_bRecordOpen) {
        mysql_close(&m_mysql);
        m_bRecordOpen = false;
    }
}
