#pragma once
// A download server of a test's own: the stack's nginx on a free port of 127.0.0.1, in a
// temporary directory, serving the sample libraries under every name of the catalogue.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StackScript.h"
#include "tests/support/TemporaryFolder.h"

// One request as the server's access log records it, escapes undone.
struct AccessRecord
{
    std::string requestLine;  // "GET /files/download/m/msvcr71.dll HTTP/1.1"
    int status = 0;
    // No value when the request did not carry the header.
    std::optional<std::string> userAgent;
    std::optional<std::string> cacheControl;
    std::optional<std::string> pragma;
};

class LocalDownloadServer
{
public:
    // https: download-start --tls, which serves https alone, with certificates of a
    // throw-away authority (CertificateAuthority()) for download.quenmar.localhost and
    // localhost, and one whose validity ended for expired.download.quenmar.localhost.
    enum class Scheme
    {
        http,
        https
    };
    // Throws std::runtime_error, with nginx's complaint, when it cannot.
    explicit LocalDownloadServer(Scheme scheme = Scheme::http);
    ~LocalDownloadServer();  // stops it and removes its directory
    LocalDownloadServer(const LocalDownloadServer&) = delete;
    LocalDownloadServer& operator=(const LocalDownloadServer&) = delete;

    unsigned Port() const { return m_port; }
    // http://127.0.0.1:PORT/files/download/, or over https
    // https://download.quenmar.localhost:PORT/files/download/, the name its certificate has.
    std::string BaseUrl() const;
    // The authority's certificate, for https: what a client is told to trust.
    std::filesystem::path CertificateAuthority() const;
    // The server's directory: its configuration, pid, logs and the served tree (www).
    const std::filesystem::path& Dir() const { return m_dir.Path(); }

    // Stops it and starts it again on the same port and directory, with these samples.
    void Restart(const std::filesystem::path& samplesDir = SamplesDir());

    // Places a file in the served tree. urlPath is its path below the site's root as the
    // file system names it, without percent escapes: "files/download/z/zero.dll".
    void PutFile(const std::string& urlPath, const std::string& bytes) const;
    // A file of that many zero bytes, made sparse, so that a large one costs nothing.
    void PutFileOfSize(const std::string& urlPath, std::uint64_t size) const;

    // The requests answered since the server last started, oldest first. nginx logs a
    // request just after it answers it: this waits up to 10 s for at least `count`.
    std::vector<AccessRecord> AccessLog(std::size_t count = 0) const;
    // The first request logged at `since` or later whose request line is `requestLine`,
    // waiting up to 10 s for it; an empty record when none came. A request of an earlier
    // test may be logged after a test has counted the log, so a test finds its own
    // request by its line, not by its place.
    AccessRecord Logged(std::size_t since, const std::string& requestLine) const;

    // The sample libraries of this build.
    static std::filesystem::path SamplesDir();

private:
    void Start(const std::filesystem::path& samplesDir, bool anotherPortIfTaken);
    std::filesystem::path ServedPath(const std::string& urlPath) const;

    TemporaryFolder m_dir;
    Scheme m_scheme;
    unsigned m_port = 0;
    std::uintmax_t m_logStart = 0;
};

// Aims the main dialogs made while it lives at `server`'s download tree, through the one
// way in that the program offers (see download/DownloadServer.h).
class ScopedDownloadBase
{
public:
    explicit ScopedDownloadBase(const LocalDownloadServer& server);

private:
    ScopedEnvironment m_variable;
};
