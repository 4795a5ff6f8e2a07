// The local stand-in for the vendor's download server, over real HTTP, and the sample
// libraries it serves, loaded as the program loads them.

#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "download/FolderTable.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Library.h"
#include "platform/os/Module.h"
#include "platform/os/WindowsImage.h"
#include "tests/support/LocalDownloadServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Names of the built samples. The rebuilt-samples test copies each one into a fresh folder so that
// Restart can lay out the whole tree from that folder.
const char* const kSamples[] = {"registering.dll", "no-export.dll", "failing.dll"};

// Reads the whole file as raw bytes. If the file cannot be opened, the stream is in a failed state
// and the iterator range reads nothing, so the result is an empty string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A function-local static server, started on the first call and kept until the test program exits.
// Files that tests add with PutFile stay visible to every later test that uses it. Tests that
// count files, stop the server or restart it construct their own server instead.
LocalDownloadServer& SharedServer()
{
    static LocalDownloadServer server;
    return server;
}

// The defaults are what a failed or header-less transfer leaves behind: status 0 when no response
// arrived, and contentLength -1 when curl learned no length.
struct Response
{
    CURLcode result = CURLE_OK;
    long status = 0;
    curl_off_t contentLength = -1;
    std::string contentType;
    std::string body;
};

// A GET as a plain client sends it: no User-Agent unless one of the header lines is.
Response Get(const std::string& url, const std::vector<std::string>& headerLines = {})
{
    // Response fields that curl never sets keep their defaults, such as the -1 length.
    Response response;
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    for (const auto& line : headerLines) {
        // curl_slist_append returns the new head of the list, so the result has to be stored back
        // each time.
        headers = curl_slist_append(headers, line.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // With an empty list this sends libcurl's default headers, which include no User-Agent unless
    // CURLOPT_USERAGENT is set. The access-log case without headers relies on that.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t size, void* body) {
            static_cast<std::string*>(body)->append(data, size);
            return size;
        });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    response.result = curl_easy_perform(curl);
    // Stays 0 if no response arrived, for example when the connection is refused.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &response.contentLength);
    char* type = nullptr;
    // The string belongs to the curl handle and lives only until curl_easy_cleanup, so it is
    // copied before the cleanup below.
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    response.contentType = type ? type : "";
    // The header list must outlive curl_easy_perform, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

// The address of a file of the served tree, its path percent-encoded as a client sends it.
std::string EncodedUrl(const LocalDownloadServer& server, const std::string& urlPath)
{
    CURLU* url = curl_url();
    curl_url_set(url, CURLUPART_URL, ("http://127.0.0.1:" + std::to_string(server.Port())).c_str(),
                 0);
    // CURLU_URLENCODE percent-encodes the characters a URL cannot carry raw. For example,
    // "files/download/m/my lib.dll" becomes "/files/download/m/my%20lib.dll", which is the form
    // the access log then shows.
    curl_url_set(url, CURLUPART_PATH, ("/" + urlPath).c_str(), CURLU_URLENCODE);
    char* text = nullptr;
    // The text is allocated by curl and must be released with curl_free, not delete.
    curl_url_get(url, CURLUPART_URL, &text, 0);
    std::string encoded = text ? text : "";
    curl_free(text);
    curl_url_cleanup(url);
    return encoded;
}

// The distinct names of the program's catalogue, as its seed composes them.
std::set<std::string> CatalogueNames()
{
    // The seed writes one tab-separated row per entry, with the name in the first field. Several
    // rows can share a name, and the set keeps each name once.
    const ScriptRun seed = RunStackScript("catalog-seed", {"31434"});
    // Only the first 1000 characters of the output are printed, to keep the failure message short.
    EXPECT_EQ(seed.exitCode, 0) << seed.output.substr(0, 1000);
    std::set<std::string> names;
    std::istringstream rows(seed.output);
    for (std::string row; std::getline(rows, row);) {
        // A row without a tab gives npos, and substr(0, npos) keeps the whole row as the name.
        names.insert(row.substr(0, row.find('\t')));
    }
    return names;
}

// The nginx processes running from a directory: the master, then its workers.
std::vector<int> NginxProcesses(const fs::path& dir)
{
    int master = 0;
    // If the pid file is missing or unreadable, master stays 0.
    std::ifstream(dir / "nginx.pid") >> master;
    std::vector<int> processes{master};
    const auto self = std::to_string(master);
    // This proc file lists, separated by spaces, the child process ids of the master's main
    // thread. Those children are the workers.
    std::ifstream children("/proc/" + self + "/task/" + self + "/children");
    for (int child; children >> child;) {
        processes.push_back(child);
    }
    return processes;
}

// The files (absolute paths) that a process holds open.
std::set<std::string> OpenFiles(int pid)
{
    std::set<std::string> files;
    // Each fd entry is a symbolic link to whatever the descriptor refers to.
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code gone;
        // The error_code overload keeps a descriptor that closes between listing and reading from
        // throwing. Such a descriptor yields an empty path, which the check below skips.
        const std::string target = fs::read_symlink(fd.path(), gone).string();
        // Non-file targets such as sockets and pipes are not absolute paths, so only real files
        // are collected.
        if (target.starts_with('/')) {
            files.insert(target);
        }
    }
    return files;
}

// A port of 127.0.0.1 that is taken, but where nothing listens, for as long as it lives.
class BoundPort
{
public:
    // The zeroed address has port 0, so bind lets the kernel choose a free port, and getsockname
    // reads that port back. Because listen is never called, connecting to the port is refused, but
    // binding to it fails.
    BoundPort() : m_socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // length is an in-out argument for getsockname. It starts at the size of the buffer.
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            // ADD_FAILURE is not fatal, so construction continues. m_port then keeps the 0 from
            // the zeroed address.
            ADD_FAILURE() << "cannot bind a port of 127.0.0.1";
        }
        // sin_port is in network byte order.
        m_port = ntohs(address.sin_port);
    }
    // Closing the socket releases the port.
    ~BoundPort() { close(m_socket); }
    // A copy would close the same descriptor a second time.
    BoundPort(const BoundPort&) = delete;
    BoundPort& operator=(const BoundPort&) = delete;

    std::string Port() const { return std::to_string(m_port); }

private:
    int m_socket;
    unsigned m_port = 0;
};

// Parameterised test names may hold only letters, digits and underscores, so every other byte
// becomes '_'. For example, "my lib.dll" becomes "my_lib_dll". Taking the byte as unsigned char
// keeps isalnum defined for bytes above 127.
std::string TestName(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return text;
}

}  // namespace

// ---- Names of the catalogue --------------------------------------------------------------

struct ServedName
{
    // The catalogue name as the program asks for it.
    const char* name;
    // The folder under files/download where the program looks for the name.
    const char* folder;
    // The built sample whose bytes the name must serve.
    const char* sample;
};

class CatalogueNameTest : public testing::TestWithParam<ServedName>
{
};

TEST_P(CatalogueNameTest, IsServedFromItsFolderAsALinkToItsSample)
{
    const auto& [name, folder, sample] = GetParam();
    const LocalDownloadServer& server = SharedServer();
    const std::string bytes = ReadFile(LocalDownloadServer::SamplesDir() / sample);

    // BaseUrl already ends in "files/download/", so only the folder and the name are appended.
    const Response response = Get(server.BaseUrl() + folder + "/" + name);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentLength, static_cast<curl_off_t>(bytes.size()));
    EXPECT_EQ(response.contentType, "application/octet-stream");
    // A plain comparison keeps a mismatch from printing both binary bodies into the test log.
    EXPECT_TRUE(response.body == bytes) << "the bytes served differ from " << sample;

    struct stat served
    {
    }, original{};
    // Zero-initialised stat structures. The paths are under the server's own directory, not the
    // URL.
    ASSERT_EQ(stat((server.Dir() / "www/files/download" / folder / name).c_str(), &served), 0);
    ASSERT_EQ(stat((server.Dir() / "samples" / sample).c_str(), &original), 0);
    // stat follows symbolic links, so a hard link and a symbolic link to the sample both report
    // the sample's inode, while a copy reports a different one.
    EXPECT_EQ(served.st_ino, original.st_ino) << name << " is not a link to " << sample;
}

// Each folder is the first letter of the name. "api-ms-win-crt-runtime-l1-1-0.dll" goes to "a",
// for example.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueNameTest,
                         testing::Values(ServedName{"msvcr71.dll", "m", "registering.dll"},
                                         ServedName{"advapi32.dll", "a", "registering.dll"},
                                         ServedName{"api-ms-win-crt-runtime-l1-1-0.dll", "a",
                                                    "registering.dll"},
                                         ServedName{"hhctrl.ocx", "h", "registering.dll"},
                                         ServedName{"d3dx9_30.dll", "d", "failing.dll"},
                                         ServedName{"msxml4.dll", "m", "failing.dll"},
                                         ServedName{"xinput1_2.dll", "x", "failing.dll"},
                                         ServedName{"msvcp60.dll", "m", "no-export.dll"},
                                         ServedName{"vcruntime140.dll", "v", "no-export.dll"},
                                         ServedName{"zlib1.dll", "z", "no-export.dll"}),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(DownloadServerTest, ServesEveryCatalogueNameWhereTheProgramLooksAndNothingElse)
{
    // A fresh server rather than the shared one, whose tree can already hold files added by other
    // tests and would break the count below.
    const LocalDownloadServer server;
    FolderTable table;
    // With the full base URL, GetDownloadUrl returns an address that can be fetched directly.
    BuildFolderTable(table, server.BaseUrl());
    const auto names = CatalogueNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        EXPECT_EQ(Get(GetDownloadUrl(table, name)).status, 200) << name;
    }
    // is_regular_file follows links, so linked names are counted too. A count equal to the number
    // of distinct names, with each name answering 200, leaves no room for extra files.
    const auto served =
        std::count_if(fs::recursive_directory_iterator(server.Dir() / "www/files/download"), {},
                      [](const fs::directory_entry& entry) { return entry.is_regular_file(); });
    EXPECT_EQ(static_cast<std::size_t>(served), names.size());
}

// The catalogue's names are all lower case; the layout puts any name where the program
// looks for it.
TEST(DownloadServerTest, LaysOutAnyNameInTheFolderOfTheProgramsRule)
{
    // Each name is paired with the folder the program's rule picks. A digit leads to "0-9", other
    // non-letters to "others", and a letter to that letter in lower case, so "MSVCR71.DLL" goes to
    // "m" and "_setup.dll" to "others".
    const std::map<std::string, std::string> folderOf = {
        {"MSVCR71.DLL", "m"},       {"Zlib1.dll", "z"},       {"7z.dll", "0-9"},
        {"0xc000007b.dll", "0-9"},  {"_setup.dll", "others"}, {"\xC3\xA9t\xC3\xA9.dll", "others"},
        {"my lib.dll", "m"},        {"[x].dll", "others"},    {"~tmp.dll", "others"},
        {"Kestrin (x86).DLL", "k"},
    };
    const TemporaryFolder dir;
    const fs::path names = dir.Path() / "names.txt";
    std::ofstream list(names);
    for (const auto& [name, folder] : folderOf) {
        list << name << "\n";
    }
    // Closing flushes the list before the script reads it.
    list.close();

    const ScriptRun compose =
        RunStackScript("nginx/compose-tree",
                       {LocalDownloadServer::SamplesDir().string(), dir.Path().string()}, names);
    ASSERT_EQ(compose.exitCode, 0) << compose.output;
    FolderTable table;
    // With the relative base "files/download/", GetDownloadUrl returns the same relative path the
    // tree uses, so the two can be compared directly.
    BuildFolderTable(table, "files/download/");
    for (const auto& [name, folder] : folderOf) {
        const std::string urlPath = "files/download/" + folder + "/" + name;
        EXPECT_TRUE(fs::is_regular_file(dir.Path() / "www" / urlPath)) << urlPath;
        EXPECT_EQ(GetDownloadUrl(table, name), urlPath);
    }
}

TEST(DownloadServerTest, RefusesANameThatCannotBeAFileName)
{
    const TemporaryFolder dir;
    const fs::path names = dir.Path() / "names.txt";
    // The name with a slash follows a valid one. The script must still fail as a whole.
    std::ofstream(names) << "good.dll\nsub/bad.dll\n";
    const ScriptRun compose =
        RunStackScript("nginx/compose-tree",
                       {LocalDownloadServer::SamplesDir().string(), dir.Path().string()}, names);
    // Exit code 1 and a single line naming the rejected name.
    EXPECT_EQ(compose.exitCode, 1);
    EXPECT_EQ(compose.output, "compose-tree: \"sub/bad.dll\" cannot be a file name\n");
}

// ---- What the server answers ---------------------------------------------------------

TEST(DownloadServerTest, ServesTheVendorsHomePage)
{
    // The site root, which is outside the files/download prefix that BaseUrl adds.
    const Response response =
        Get("http://127.0.0.1:" + std::to_string(SharedServer().Port()) + "/");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentType, "text/html; charset=utf-8");
    EXPECT_NE(response.body.find("<h1>FREE Kestrin</h1>"), std::string::npos);
    EXPECT_NE(response.body.find("local stand-in"), std::string::npos);
    // The declared length has to match the body that actually arrived.
    EXPECT_EQ(response.contentLength, static_cast<curl_off_t>(response.body.size()));
}

TEST(DownloadServerTest, AnswersNotFoundForWhatItDoesNotHold)
{
    const LocalDownloadServer& server = SharedServer();
    // None of these paths exists, even on the shared server. Lookups match the folder and the
    // exact case of the name.
    for (const char* urlPath : {
             "files/download/z/no-such-library.dll",
             "files/download/a/msvcr71.dll",  // a catalogue name, but in another folder
             "files/download/m/MSVCR71.DLL",  // names differ in case
             "files/download/msvcr71.dll",    // outside the folders
         }) {
        // Encoding the path keeps any unusual characters in the request valid.
        EXPECT_EQ(Get(EncodedUrl(server, urlPath)).status, 404) << urlPath;
    }
}

struct UnusualName
{
    const char* urlPath;
    const char* requestPath;  // as the access log shows it
};

class UnusualNameTest : public testing::TestWithParam<UnusualName>
{
};

TEST_P(UnusualNameTest, IsServedByItsEncodedAddress)
{
    const auto& [urlPath, requestPath] = GetParam();
    LocalDownloadServer& server = SharedServer();
    // Each path gets its own body, so a response served from a different file would not match.
    const std::string bytes = std::string("the library at ") + urlPath;
    server.PutFile(urlPath, bytes);
    // Log entries written before this point are skipped when Logged searches, so requests from
    // earlier tests cannot match.
    const std::size_t before = server.AccessLog().size();

    const Response response = Get(EncodedUrl(server, urlPath));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, bytes);
    EXPECT_EQ(response.contentLength, static_cast<curl_off_t>(bytes.size()));
    const std::string requestLine = std::string("GET ") + requestPath + " HTTP/1.1";
    // The check is made against the encoded request line the server received, not the raw path.
    EXPECT_EQ(server.Logged(before, requestLine).requestLine, requestLine);
}

// Spaces become %20 and parentheses become %28 and %29.
INSTANTIATE_TEST_SUITE_P(
    Names, UnusualNameTest,
    testing::Values(UnusualName{"files/download/m/my lib.dll", "/files/download/m/my%20lib.dll"},
                    UnusualName{"files/download/others/\xC3\xA9t\xC3\xA9.dll",
                                "/files/download/others/%c3%a9t%c3%a9.dll"},
                    UnusualName{"files/download/k/Kestrin Helper (x86).dll",
                                "/files/download/k/Kestrin%20Helper%20%28x86%29.dll"}),
    [](const auto& info) { return TestName(info.param.urlPath); });

TEST(DownloadServerTest, SendsALargeFileWholeWithItsLength)
{
    // 64 × 1024 × 1024 bytes.
    constexpr std::uint64_t k64MiB = 67108864;
    LocalDownloadServer& server = SharedServer();
    server.PutFileOfSize("files/download/z/zero.dll", k64MiB);

    struct stat file
    {
    };
    ASSERT_EQ(stat((server.Dir() / "www/files/download/z/zero.dll").c_str(), &file), 0);
    // st_blocks counts 512-byte units. Fewer than 1 MiB allocated for a 64 MiB file means the file
    // is mostly holes.
    EXPECT_LT(file.st_blocks * 512, 1048576) << "the file is not sparse";
    // 0004 is the read bit for others.
    EXPECT_EQ(file.st_mode & 0004, 0004u) << "the file is not world-readable";

    const Response response = Get(server.BaseUrl() + "z/zero.dll");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentLength, static_cast<curl_off_t>(k64MiB));
    EXPECT_EQ(response.body.size(), k64MiB);
    // Holes read back as zero bytes, so the whole body must consist of '\0'.
    EXPECT_EQ(std::count(response.body.begin(), response.body.end(), '\0'),
              static_cast<std::ptrdiff_t>(k64MiB));
}

// ---- The access log ------------------------------------------------------------------

struct LoggedRequest
{
    // The label serves both as the query string and as the test name.
    const char* label;
    // The header lines sent with the request.
    std::vector<std::string> headerLines;
    // Each optional holds the value the log must show. nullopt means the header must appear as
    // absent.
    std::optional<std::string> userAgent;
    std::optional<std::string> cacheControl;
    std::optional<std::string> pragma;
};

class AccessLogTest : public testing::TestWithParam<LoggedRequest>
{
};

TEST_P(AccessLogTest, RecordsTheRequestAndItsCacheHeaders)
{
    const LoggedRequest& request = GetParam();
    LocalDownloadServer& server = SharedServer();
    // Later searches look only at entries added after this count.
    const std::size_t before = server.AccessLog().size();

    // Each request asks by an address of its own, so that it is told from the others.
    const std::string query = std::string("?") + request.label;
    EXPECT_EQ(Get(server.BaseUrl() + "m/msvcr71.dll" + query, request.headerLines).status, 200);

    const std::string requestLine = "GET /files/download/m/msvcr71.dll" + query + " HTTP/1.1";
    const AccessRecord record = server.Logged(before, requestLine);
    EXPECT_EQ(record.requestLine, requestLine);
    EXPECT_EQ(record.status, 200);
    // Comparing optionals checks both whether the header is present and what it says.
    EXPECT_EQ(record.userAgent, request.userAgent);
    EXPECT_EQ(record.cacheControl, request.cacheControl);
    EXPECT_EQ(record.pragma, request.pragma);
}

// The last case expects tabs, quotes and non-ASCII bytes back in the log exactly as they were
// sent.
INSTANTIATE_TEST_SUITE_P(
    Requests, AccessLogTest,
    testing::Values(
        LoggedRequest{"NoCache",
                      {"User-Agent: Quenmar/1.0", "Cache-Control: no-cache", "Pragma: no-cache"},
                      "Quenmar/1.0",
                      "no-cache",
                      "no-cache"},
        LoggedRequest{"WithoutThoseHeaders", {}, std::nullopt, std::nullopt, std::nullopt},
        LoggedRequest{"ValuesWithTabsQuotesAndUtf8",
                      {"User-Agent: say \"hi\"\tto \xC3\xA9t\xC3\xA9", "Cache-Control: max-age=0"},
                      "say \"hi\"\tto \xC3\xA9t\xC3\xA9",
                      "max-age=0",
                      std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DownloadServerTest, LogsNotFoundWithItsStatus)
{
    LocalDownloadServer& server = SharedServer();
    // Only entries after this count are searched.
    const std::size_t before = server.AccessLog().size();
    EXPECT_EQ(Get(server.BaseUrl() + "q/quenmar-missing.dll").status, 404);
    const std::string requestLine = "GET /files/download/q/quenmar-missing.dll HTTP/1.1";
    const AccessRecord record = server.Logged(before, requestLine);
    EXPECT_EQ(record.requestLine, requestLine);
    // A miss is logged with 404, not dropped.
    EXPECT_EQ(record.status, 404);
}

// ---- Servers and their directories ---------------------------------------------------

TEST(DownloadServerTest, TwoServersRunSideBySide)
{
    LocalDownloadServer& first = SharedServer();
    // Held in a unique_ptr so that it can be destroyed partway through the test.
    auto second = std::make_unique<LocalDownloadServer>();
    ASSERT_NE(first.Port(), second->Port());
    // The same path with different contents shows that the two servers keep separate trees.
    first.PutFile("files/download/s/side.dll", "first");
    second->PutFile("files/download/s/side.dll", "second");

    EXPECT_EQ(Get(first.BaseUrl() + "s/side.dll").body, "first");
    EXPECT_EQ(Get(second->BaseUrl() + "s/side.dll").body, "second");
    const std::string secondUrl = second->BaseUrl() + "s/side.dll";
    // Destroying the server stops it, so its port then refuses connections.
    second.reset();
    EXPECT_EQ(Get(secondUrl).result, CURLE_COULDNT_CONNECT);
    // The first server keeps serving after the second one stops.
    EXPECT_EQ(Get(first.BaseUrl() + "s/side.dll").body, "first");
}

TEST(DownloadServerTest, KeepsEverythingOfItsOwnInItsDirectory)
{
    const LocalDownloadServer& server = SharedServer();
    // The trailing slash keeps the prefix check from accepting a sibling directory whose name
    // merely begins with the same text.
    const std::string dir = server.Dir().string() + "/";

    // Every path in the configuration is relative, so relative to the server's directory.
    static const std::regex pathDirective(
        R"(^\s*(pid|error_log|access_log|root|alias|include|\w+_temp_path)\s+(\S+))");
    std::ifstream config(server.Dir() / "conf/nginx.conf");
    int paths = 0;
    for (std::string line; std::getline(config, line);) {
        std::smatch directive;
        if (std::regex_search(line, directive, pathDirective)) {
            ++paths;
            EXPECT_FALSE(directive[2].str().starts_with('/')) << line;
        }
    }
    EXPECT_EQ(paths, 9);  // pid, error_log, access_log, five temporary paths, root
    // Relative temporary paths resolve inside the server's directory, so these directories have to
    // exist there.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        EXPECT_TRUE(fs::is_directory(server.Dir() / "temp" / temp)) << temp;
    }

    // What the master and its worker hold open, input aside; nothing of this test's.
    const auto processes = NginxProcesses(server.Dir());
    // Exactly one master and one worker are expected.
    EXPECT_EQ(processes.size(), 2u);
    for (const int process : processes) {
        for (const auto& file : OpenFiles(process)) {
            // /dev/null is outside the directory but belongs to no test, so it is allowed.
            if (file != "/dev/null") {
                EXPECT_TRUE(file.starts_with(dir)) << "nginx " << process << " holds " << file;
            }
        }
    }
}

TEST(DownloadServerTest, StartsAgainWithoutLayingOutTheSameTree)
{
    LocalDownloadServer server;
    server.PutFile("files/download/e/extra.dll", "kept");
    // The port is captured so it can be compared after the restart.
    const unsigned port = server.Port();

    // Restart without a samples folder keeps both the port and the existing tree, so a file added
    // before the restart is still served.
    server.Restart();
    EXPECT_EQ(server.Port(), port);
    EXPECT_EQ(Get(server.BaseUrl() + "e/extra.dll").body, "kept");
}

TEST(DownloadServerTest, LaysOutTheTreeAgainForRebuiltSamples)
{
    LocalDownloadServer server;
    server.PutFile("files/download/e/extra.dll", "dropped");
    const TemporaryFolder rebuilt;
    for (const char* sample : kSamples) {
        fs::copy_file(LocalDownloadServer::SamplesDir() / sample, rebuilt.Path() / sample);
    }
    // Appending "v2" makes the rebuilt registering sample differ from the original built one.
    std::ofstream(rebuilt.Path() / "registering.dll", std::ios::binary | std::ios::app) << "v2";

    // Restart with a folder lays the tree out again from those samples, which drops anything
    // PutFile added.
    server.Restart(rebuilt.Path());
    EXPECT_EQ(Get(server.BaseUrl() + "e/extra.dll").status, 404);
    // msvcr71.dll is a link to registering.dll, so it must now serve the changed bytes.
    const Response response = Get(server.BaseUrl() + "m/msvcr71.dll");
    EXPECT_TRUE(response.body == ReadFile(rebuilt.Path() / "registering.dll"));
    EXPECT_TRUE(response.body.ends_with("v2"));
}

TEST(DownloadServerTest, StartingARunningServerAgainLeavesItAsItIs)
{
    const LocalDownloadServer& server = SharedServer();
    // The master's pid before the second start, so the test can tell whether it was replaced.
    const int master = NginxProcesses(server.Dir()).front();
    const ScriptRun start =
        RunStackScript("download-start", {std::to_string(server.Port()), server.Dir().string(),
                                          "--samples", LocalDownloadServer::SamplesDir().string()});
    EXPECT_EQ(start.exitCode, 0);
    // Exit code 0 with a message, and no new master process.
    EXPECT_EQ(start.output, "download-start: the download server is already running from " +
                                server.Dir().string() + "\n");
    EXPECT_EQ(NginxProcesses(server.Dir()).front(), master);
}

TEST(DownloadServerTest, StopEndsTheServer)
{
    // A server of its own, because this test stops it.
    const LocalDownloadServer server;
    const std::string dir = server.Dir().string();

    const ScriptRun stop = RunStackScript("download-stop", {dir});
    EXPECT_EQ(stop.exitCode, 0);
    EXPECT_EQ(stop.output, "download-stop: stopped\n");
    EXPECT_EQ(Get(server.BaseUrl()).result, CURLE_COULDNT_CONNECT);
    // Stopping removes the pid file as well as the processes.
    EXPECT_FALSE(fs::exists(server.Dir() / "nginx.pid"));

    // Stopping again still exits 0, with a different message.
    const ScriptRun again = RunStackScript("download-stop", {dir});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output, "download-stop: no download server is running from " + dir + "\n");
}

// ---- Failures to start ---------------------------------------------------------------

TEST(DownloadServerTest, RefusesAPortWhereAnotherProgramListens)
{
    // The shared server listens on this port, so a new start there must stop at the first check
    // with exit code 3.
    const std::string port = std::to_string(SharedServer().Port());
    const TemporaryFolder dir;
    const ScriptRun start = RunStackScript(
        "download-start",
        {port, dir.Path().string(), "--samples", LocalDownloadServer::SamplesDir().string()});
    EXPECT_EQ(start.exitCode, 3);
    EXPECT_EQ(start.output, "download-start: port " + port +
                                " on 127.0.0.1 is already in use; stop what listens there\n");
}

// A port bound without a listener gets past the first check; nginx's own bind then fails.
TEST(DownloadServerTest, ReportsAPortTakenWhileStartingInNginxsWords)
{
    const BoundPort taken;
    const TemporaryFolder dir;
    const ScriptRun start =
        RunStackScript("download-start", {taken.Port(), dir.Path().string(), "--samples",
                                          LocalDownloadServer::SamplesDir().string()});
    EXPECT_EQ(start.exitCode, 3);
    EXPECT_TRUE(start.output.starts_with("download-start: port " + taken.Port() +
                                         " on 127.0.0.1 was taken while the server started; "
                                         "nginx's error log ends:\n"))
        << start.output;
    // The tail of the error log must include nginx's own bind failure for the port.
    EXPECT_NE(start.output.find("bind() to 127.0.0.1:" + taken.Port() +
                                " failed (98: Address already in use)"),
              std::string::npos)
        << start.output;
}

struct StartArguments
{
    // Used as the test name.
    const char* label;
    std::vector<std::string> arguments;  // PORT, DIR and EMPTY stand for values of the test
    // The expected exit code.
    int exitCode;
    // The expected output. Its first "EMPTY" is replaced by that folder's path.
    const char* output;
};

class StartArgumentsTest : public testing::TestWithParam<StartArguments>
{
};

TEST_P(StartArgumentsTest, AreRefusedInOneLine)
{
    const StartArguments& given = GetParam();
    // A free port that nothing answers on, so any failure comes from the arguments and not from
    // the port.
    const BoundPort port;  // nothing listens there
    const TemporaryFolder dir, empty;
    const std::map<std::string, std::string> values = {
        {"PORT", port.Port()}, {"DIR", dir.Path().string()}, {"EMPTY", empty.Path().string()}};
    std::vector<std::string> arguments;
    for (const auto& argument : given.arguments) {
        // Arguments that are not placeholders are passed through unchanged.
        arguments.push_back(values.contains(argument) ? values.at(argument) : argument);
    }
    std::string expected = given.output;
    if (const auto at = expected.find("EMPTY"); at != std::string::npos) {
        // 5 is the length of "EMPTY". Only its first occurrence is replaced.
        expected.replace(at, 5, values.at("EMPTY"));
    }

    const ScriptRun start = RunStackScript("download-start", arguments);
    EXPECT_EQ(start.exitCode, given.exitCode);
    EXPECT_EQ(start.output, expected);
}

// The usage line for argument errors, which exit with code 2.
const char* const kUsage = "usage: download-start PORT DIR [--samples SAMPLEDIR] [--tls]\n";

// "--sample" is misspelled on purpose, and ports must lie between 1 and 65535. With an empty
// samples folder, the start fails with code 1 and a build hint instead.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartArgumentsTest,
    testing::Values(
        StartArguments{"NoDirectory", {"PORT"}, 2, kUsage},
        StartArguments{"PortNotANumber", {"eighty", "DIR"}, 2, kUsage},
        StartArguments{"PortZero", {"0", "DIR"}, 2, kUsage},
        StartArguments{"PortTooLarge", {"65536", "DIR"}, 2, kUsage},
        StartArguments{"UnknownOption", {"PORT", "DIR", "--sample", "EMPTY"}, 2, kUsage},
        StartArguments{"SamplesNotBuilt",
                       {"PORT", "DIR", "--samples", "EMPTY"},
                       1,
                       "download-start: the sample libraries are not built in EMPTY; build the "
                       "target 'samples'\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The sample libraries ------------------------------------------------------------

// What the server sends is the sample as built (CatalogueNameTest): a 32-bit Windows DLL
// that the program's os layer loads, with DllRegisterServer or without. Wine runs them in
// the os layer's tests (tests/os/RealWineRegistrationTest.cpp).
struct ServedSample
{
    // The catalogue name fetched from the server.
    const char* name;
    // The folder under files/download where that name is served.
    const char* folder;
    // Whether the loaded library must export DllRegisterServer.
    bool registers;
};

class ServedSampleTest : public testing::TestWithParam<ServedSample>
{
};

TEST_P(ServedSampleTest, IsA32BitWindowsLibraryWithItsExports)
{
    const auto& [name, folder, registers] = GetParam();
    const Response response = Get(SharedServer().BaseUrl() + folder + "/" + name);
    ASSERT_EQ(response.status, 200);
    // Only the first 4096 bytes are passed to the image check.
    ASSERT_TRUE(LooksLikeWindowsImage(std::string_view(response.body).substr(0, 4096)));
    // mingw-w64 puts the file header at 0x84; its first field is the machine, i386.
    EXPECT_EQ(response.body.substr(0x84, 2), "\x4c\x01");

    const TemporaryFolder prefix, download;
    // Each case runs with its own empty Wine prefix, restored when the test ends.
    const ScopedEnvironment winePrefix("WINEPREFIX", prefix.Path().c_str());
    const fs::path file = download.Path() / name;
    std::ofstream(file, std::ios::binary) << response.body;
    // Wine's Z: drive maps to the Unix root, so the Unix path becomes a Windows path.
    const HMODULE module = LoadLibraryA(("Z:" + file.string()).c_str());
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    // d3dx9_30.dll is served from the failing sample and still exports DllRegisterServer.
    // msvcp60.dll comes from the no-export sample and does not.
    EXPECT_EQ(GetProcAddress(module, "DllRegisterServer") != nullptr, registers);
    // FreeLibrary returns nonzero when it succeeds.
    EXPECT_TRUE(FreeLibrary(module));
}

// One name from each sample: registering, failing and no-export.
INSTANTIATE_TEST_SUITE_P(Samples, ServedSampleTest,
                         testing::Values(ServedSample{"msvcr71.dll", "m", true},
                                         ServedSample{"d3dx9_30.dll", "d", true},
                                         ServedSample{"msvcp60.dll", "m", false}),
                         [](const auto& info) { return TestName(info.param.name); });
