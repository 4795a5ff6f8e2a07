#include "catalog/CatalogConnection.h"

#include "catalog/CatalogAccount.h"
#include "catalog/CatalogServer.h"

#include <variant>

#include "platform/os/CertificateBundle.h"
#include "platform/ui/WinApp.h"

namespace {

// Without limits the client library waits as long as the network does, and a server that
// stops answering (a hung process, dropped packets) freezes the window for good. Each
// limit bounds one wait, not a whole result: the read limit applies to every read, so a
// slow but live stream of rows goes on however long it takes.
constexpr unsigned kConnectTimeoutSeconds = 10;
constexpr unsigned kReadTimeoutSeconds = 30;
constexpr unsigned kWriteTimeoutSeconds = 30;

void LimitWaits(MYSQL& mysql)
{
    mysql_options(&mysql, MYSQL_OPT_CONNECT_TIMEOUT, &kConnectTimeoutSeconds);
    mysql_options(&mysql, MYSQL_OPT_READ_TIMEOUT, &kReadTimeoutSeconds);
    mysql_options(&mysql, MYSQL_OPT_WRITE_TIMEOUT, &kWriteTimeoutSeconds);
}

// The handshake must succeed and the server's certificate and name be verified, or the
// connect fails with the library's reason: never a plain connection instead. False, with
// the reason shown, when the named bundle of authorities cannot be used.
bool RequireTls(MYSQL& mysql)
{
    const CertificateChoice choice = ChosenCertificates();
    if (const auto* unusable = std::get_if<UnusableCertificateBundle>(&choice)) {
        AfxMessageBox(unusable->description);
        return false;
    }
    const my_bool on = 1;
    mysql_options(&mysql, MYSQL_OPT_SSL_ENFORCE, &on);
    mysql_options(&mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    // Without a file of its own, the library trusts the system's store.
    if (const auto* bundle = std::get_if<CertificateBundle>(&choice)) {
        mysql_options(&mysql, MYSQL_OPT_SSL_CA, bundle->path.c_str());
    }
    return true;
}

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
    LimitWaits(m_mysql);
    if (CatalogTlsAsked() && !RequireTls(m_mysql)) {
        return;
    }
    // After a failed connect the record stays open but unconnected: a search that runs
    // on it because an earlier connect succeeded gets an error from its first statement.
    const CatalogServer server = CatalogServerAddress();
    if (mysql_real_connect(&m_mysql, server.host.c_str(), kCatalogUser, kCatalogPassword,
                           kCatalogDatabase, server.port, nullptr, 0) == nullptr) {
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
