// The catalogue over TLS, when the environment asks for it: against a server with
// certificates of a throw-away authority (stack/catalog-start --tls) and one without TLS.

#include "tests/catalog/CatalogueGuiTest.h"
#include "tests/support/StackScript.h"

namespace {

// The seed's rows named MSVCR71.DLL: `stack/catalog-seed 31434 | awk -F'\t'
// 'toupper($1)=="MSVCR71.DLL"' | wc -l`.
constexpr int kMsvcr71Rows = 38;

class CatalogTlsTest : public CatalogueGuiTest
{
protected:
    static void SetUpTestSuite() { s_secure = new LocalCatalogue(LocalCatalogue::Tls::on); }
    static void TearDownTestSuite() { delete s_secure; }

    static std::string Authority() { return s_secure->CertificateAuthority().string(); }

    // Searches once at `server` with `bundle` named; `check` looks at the dialog then.
    static void SearchAt(CMainDlg& dlg, const CatalogServer& server, const char* bundle,
                         const std::function<void()>& check)
    {
        const ScopedEnvironment named("SSL_CERT_FILE", bundle);
        RunMainDialog(dlg, server, [&] {
            Search(dlg, "msvcr71.dll");
            check();
        });
    }

    static LocalCatalogue* s_secure;
    ScopedEnvironment m_asked{kCatalogTlsVariable, "1"};
    ScopedEnvironment m_curlBundle{"CURL_CA_BUNDLE", nullptr};
};

LocalCatalogue* CatalogTlsTest::s_secure = nullptr;

TEST_F(CatalogTlsTest, WithTheServersAuthorityRowsAreFoundOverAnEncryptedSession)
{
    CMainDlg dlg;
    SearchAt(dlg, s_secure->Address(), Authority().c_str(), [&] {
        EXPECT_TRUE(dlg.m_conn.m_bConnected);
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), kMsvcr71Rows);
        const char* cipher = mysql_get_ssl_cipher(&dlg.m_conn.m_mysql);
        ASSERT_NE(cipher, nullptr);
        EXPECT_EQ(std::string(cipher), "TLS_AES_256_GCM_SHA384");
    });
}

// Each fails as an unreachable server does: the client library's words in a message box,
// nothing listed, and no plain connection in its place.
TEST_F(CatalogTlsTest, WhatCannotBeTrustedIsAConnectFailure)
{
    TemporaryFolder other;
    const ScriptRun made =
        RunStackScript("make-certificates", {other.Path().string(), "IP:127.0.0.1"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string otherAuthority = (other.Path() / "ca.pem").string();
    const std::string authority = Authority();
    struct Case
    {
        const char* what;
        CatalogServer server;
        const char* bundle;
        std::string shown;
    };
    const Case cases[] = {
        {"no authority named", s_secure->Address(), nullptr,
         "TLS/SSL error: self-signed certificate in certificate chain"},
        {"another authority", s_secure->Address(), otherAuthority.c_str(),
         "TLS/SSL error: self-signed certificate in certificate chain"},
        {"a server without TLS", SharedCatalogue().Address(), authority.c_str(),
         "TLS/SSL error: SSL is required, but the server does not support it"},
        {"a bundle that does not exist", s_secure->Address(), "/nonexistent/ca.pem",
         "The certificate bundle /nonexistent/ca.pem that SSL_CERT_FILE names does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMainDlg dlg;
        const ScopedEnvironment named("SSL_CERT_FILE", c.bundle);
        RunMainDialog(dlg, c.server, [&] {
            auto box = AnswerNextMessageBox(IDOK);
            Search(dlg, "msvcr71.dll");
            EXPECT_EQ(box->text, c.shown);
            EXPECT_FALSE(dlg.m_conn.m_bConnected);
            EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
        });
    }
}

TEST_F(CatalogTlsTest, NotAskedTheConnectionStaysPlain)
{
    const ScopedEnvironment notAsked(kCatalogTlsVariable, "no");
    CMainDlg dlg;
    SearchAt(dlg, s_secure->Address(), nullptr, [&] {
        EXPECT_TRUE(dlg.m_conn.m_bConnected);
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), kMsvcr71Rows);
        EXPECT_EQ(mysql_get_ssl_cipher(&dlg.m_conn.m_mysql), nullptr);
    });
}

}  // namespace
