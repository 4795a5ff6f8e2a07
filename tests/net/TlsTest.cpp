// The session over https against the real download server, nginx with certificates of a
// throw-away authority (stack/download-start --tls): which authorities are trusted, and
// every certificate that must be refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/net/NetTest.h"
#include "tests/support/LocalDownloadServer.h"
#include "tests/support/StackScript.h"

namespace {

// libcurl's codes, as the exceptions carry them.
constexpr DWORD kUnsupportedProtocol = 1;
constexpr DWORD kPeerFailedVerification = 60;
constexpr DWORD kBadCertificateBundle = 77;

class Tls : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new LocalDownloadServer(LocalDownloadServer::Scheme::https);
        s_otherAuthority = new TemporaryFolder;
        const ScriptRun made =
            RunStackScript("make-certificates",
                           {s_otherAuthority->Path().string(), "DNS:download.quenmar.localhost"});
        ASSERT_EQ(made.exitCode, 0) << made.output;
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        delete s_otherAuthority;
    }

    static std::string Authority() { return s_server->CertificateAuthority().string(); }
    static std::string OtherAuthority() { return (s_otherAuthority->Path() / "ca.pem").string(); }
    static std::string Port() { return std::to_string(s_server->Port()); }

    static LocalDownloadServer* s_server;
    static TemporaryFolder* s_otherAuthority;
    CInternetSession m_session;
    // Each test names its bundles itself, whatever the environment that runs it says.
    ScopedEnvironment m_curlBundle{"CURL_CA_BUNDLE", nullptr};
    ScopedEnvironment m_sslFile{"SSL_CERT_FILE", nullptr};
};

LocalDownloadServer* Tls::s_server = nullptr;
TemporaryFolder* Tls::s_otherAuthority = nullptr;

TEST_F(Tls, DownloadsWithTheAuthorityThatEitherVariableNames)
{
    const std::string library = PatternBytes(20000);
    s_server->PutFile("files/download/s/secure.dll", library);
    for (const char* variable : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        SCOPED_TRACE(variable);
        const ScopedEnvironment bundle(variable, Authority().c_str());
        const auto file = Open(m_session, s_server->BaseUrl() + "s/secure.dll");
        EXPECT_EQ(file->Seek(0, CHttpFile::end), 20000);
        EXPECT_EQ(ReadToEnd(*file, 8192).bytes, library);
    }
}

// CURL_CA_BUNDLE comes first; an empty one counts as not set.
TEST_F(Tls, CurlsVariableComesBeforeOpenSslsAndAnEmptyOneIsNotSet)
{
    struct Case
    {
        const char* what;
        std::string curlBundle;
        std::string sslFile;
        DWORD error;
    };
    const Case cases[] = {
        {"curl's right, openssl's missing", Authority(), "/nonexistent/ca.pem", 0},
        {"curl's another authority, openssl's right", OtherAuthority(), Authority(),
         kPeerFailedVerification},
        {"curl's empty, openssl's right", "", Authority(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnvironment curlBundle("CURL_CA_BUNDLE", c.curlBundle.c_str());
        const ScopedEnvironment sslFile("SSL_CERT_FILE", c.sslFile.c_str());
        const Failure failure =
            FailureOf([&] { Open(m_session, s_server->BaseUrl() + "g/glut32.dll"); });
        EXPECT_EQ(failure.error, c.error) << failure.description;
    }
}

// None of these falls back on plain http or on no verification: each is a failure of the
// transfer, which the download dialog ends with "Exit".
TEST_F(Tls, RefusesWhatCannotBeTrusted)
{
    const std::string name = "download.quenmar.localhost:" + Port();
    struct Case
    {
        const char* what;
        std::string bundle;  // named by SSL_CERT_FILE; empty for the system's store
        std::string url;
        DWORD error;
        std::string description;
    };
    const Case cases[] = {
        {"no authority named: the system's store does not know the server's", "",
         s_server->BaseUrl() + "g/glut32.dll", kPeerFailedVerification,
         "The certificate of the server at " + name +
             " could not be trusted (SSL certificate problem: unable to get local issuer "
             "certificate)."},
        {"another authority", OtherAuthority(), s_server->BaseUrl() + "g/glut32.dll",
         kPeerFailedVerification,
         "The certificate of the server at " + name +
             " could not be trusted (SSL certificate problem: unable to get local issuer "
             "certificate)."},
        {"a name the certificate does not have", Authority(),
         "https://127.0.0.1:" + Port() + "/files/download/g/glut32.dll", kPeerFailedVerification,
         "The certificate of the server at 127.0.0.1:" + Port() +
             " could not be trusted (SSL: no alternative certificate subject name matches "
             "target host name '127.0.0.1')."},
        {"an expired certificate", Authority(),
         "https://expired.download.quenmar.localhost:" + Port() + "/files/download/g/glut32.dll",
         kPeerFailedVerification,
         "The certificate of the server at expired.download.quenmar.localhost:" + Port() +
             " could not be trusted (SSL certificate problem: certificate has expired)."},
        {"a redirect to plain http", Authority(),
         "https://" + name + "/to-plain-http/files/download/g/glut32.dll", kUnsupportedProtocol,
         "The server redirected the secure download to an address that is not https."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnvironment bundle("SSL_CERT_FILE",
                                       c.bundle.empty() ? nullptr : c.bundle.c_str());
        const Failure failure = FailureOf([&] { Open(m_session, c.url); });
        EXPECT_EQ(failure.error, c.error);
        EXPECT_EQ(failure.description, c.description);
    }
}

TEST_F(Tls, TheRedirectToPlainHttpIsNeverFollowed)
{
    const ScopedEnvironment bundle("SSL_CERT_FILE", Authority().c_str());
    const std::size_t before = s_server->AccessLog().size();
    const Failure failure = FailureOf([&] {
        Open(m_session, "https://download.quenmar.localhost:" + Port() +
                            "/to-plain-http/files/download/g/glut32.dll");
    });
    EXPECT_EQ(failure.error, kUnsupportedProtocol);
    const AccessRecord redirect =
        s_server->Logged(before, "GET /to-plain-http/files/download/g/glut32.dll HTTP/1.1");
    EXPECT_EQ(redirect.status, 302);
    // Over http the server's TLS port would log the plain request with a 400: none came.
    // (Counting the lines would not do: the line of the test before may land after
    // `before` was taken.)
    const auto log = s_server->AccessLog();
    const auto followed =
        std::find_if(log.begin() + static_cast<std::ptrdiff_t>(std::min(before, log.size())),
                     log.end(), [](const AccessRecord& record) {
                         return record.status == 400 ||
                                record.requestLine == "GET /files/download/g/glut32.dll HTTP/1.1";
                     });
    EXPECT_TRUE(followed == log.end()) << followed->requestLine;
}

// A bundle that is named but cannot be used fails every transfer, an http one too (it may
// be redirected to https), before anything is sent: never the system's store instead.
TEST_F(Tls, ANamedBundleThatCannotBeUsedFailsTheTransfer)
{
    TemporaryFolder folder;
    const std::string empty = (folder.Path() / "empty.pem").string();
    std::ofstream(empty).close();
    const std::string large = (folder.Path() / "large.pem").string();
    std::ofstream(large) << std::string(4 * 1024 * 1024 + 1, 'A');
    struct Case
    {
        std::string bundle;
        std::string description;
    };
    const Case cases[] = {
        {"/nonexistent/ca.pem",
         "The certificate bundle /nonexistent/ca.pem that SSL_CERT_FILE names does not exist."},
        {folder.Path().string(), "The certificate bundle " + folder.Path().string() +
                                     " that SSL_CERT_FILE names is not a regular file."},
        {empty, "The certificate bundle " + empty + " that SSL_CERT_FILE names is empty."},
        {large,
         "The certificate bundle " + large + " that SSL_CERT_FILE names is larger than 4096 KiB."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        const ScopedEnvironment bundle("SSL_CERT_FILE", c.bundle.c_str());
        for (const std::string& url :
             {s_server->BaseUrl() + "g/glut32.dll", "http://127.0.0.1:" + Port() + "/"}) {
            const Failure failure = FailureOf([&] { Open(m_session, url); });
            EXPECT_EQ(failure.error, kBadCertificateBundle);
            EXPECT_EQ(failure.description, c.description);
        }
    }
}

}  // namespace
