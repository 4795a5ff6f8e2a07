#include "tests/catalog/LocalCatalogue.h"

#include "catalog/CatalogAccount.h"
#include "tests/support/StackScript.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <stdexcept>

namespace {

// catalog-start's exit status when the port is taken, before or as the server binds it.
constexpr int kPortTaken = 3;
// Ports tried by one start before it gives up.
constexpr int kPortAttempts = 20;

std::uintmax_t FileSize(const std::filesystem::path& file)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

// The last `lines` lines of what `file` holds past byte `from`; empty when none.
std::string FileEnd(const std::filesystem::path& file, std::uintmax_t from = 0, int lines = 25)
{
    std::ifstream in(file, std::ios::binary);
    if (!in || !in.seekg(static_cast<std::streamoff>(from))) {
        return {};
    }
    std::vector<std::string> last;
    for (std::string line; std::getline(in, line);) {
        last.push_back("    " + line + "\n");
        if (last.size() > static_cast<std::size_t>(lines)) {
            last.erase(last.begin());
        }
    }
    std::string end;
    for (const auto& line : last) {
        end += line;
    }
    return end;
}

// The arguments that process `pid` was started with, NUL-separated; empty when it is gone.
std::string ProcessArguments(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

unsigned UnusedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "no free port on 127.0.0.1";
    }
    close(fd);
    return ntohs(address.sin_port);
}

namespace {

void WaitUntilGone(int pid)
{
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
        return;  // already gone
    }
    pollfd exited{fd, POLLIN, 0};
    poll(&exited, 1, -1);
    close(fd);
}

}  // namespace

LocalCatalogue::LocalCatalogue(Tls tls)
    : m_dir("quenmar-catalog"),
      m_tls(tls),
      m_failedTestsBefore(testing::UnitTest::GetInstance()->failed_test_count())
{
    if (Start()) {
        ConnectAdmin();
    }
}

LocalCatalogue::~LocalCatalogue()
{
    CloseAdmin();
    Stop();
    // A failure while this server lived: its logs may tell why. The shared catalogue ends
    // after every test, outside any.
    const bool failed =
        testing::UnitTest::GetInstance()->current_test_info() != nullptr
            ? testing::Test::HasFailure()
            : testing::UnitTest::GetInstance()->failed_test_count() > m_failedTestsBefore;
    if (failed) {
        KeepLogs();
    }
}

// Each start takes a port that nothing holds this moment, and when the server finds it
// taken all the same (catalog-start says so by its exit status: another program bound
// it between the choice and the server's own bind or listen), starts again on another.
// A restart does the same, and Address() follows: the port cannot be kept for the
// server while it is down. Held by a socket bound but not listening, it keeps nothing:
// mariadbd binds with SO_REUSEADDR, so the holder must set it too for our server to bind
// (without it mariadbd fails with "Bind on TCP/IP port ... 98"), and then any other
// program that sets it (another test's mariadbd, nginx) binds and listens on the port
// just as well, while a program that probes by connecting sees nothing there. Only a
// listening socket keeps a port, and mariadbd 10.11 cannot take one over (no socket
// activation). The old port is not tried first: right after the kill it is as likely to
// be another program's choice as any.
bool LocalCatalogue::Start()
{
    const std::string general = (m_dir.Path() / "general.log").string();
    std::string tried;
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        m_port = UnusedPort();
        m_errorLogFrom = FileSize(m_dir.Path() / "mariadbd.err");
        std::vector<std::string> arguments{
            std::to_string(m_port), m_dir.Path().string(), "--general-log", general, "--samples",
            QUENMAR_SAMPLES_DIR};
        if (m_tls == Tls::on) {
            arguments.push_back("--tls");
        }
        const ScriptRun start = RunStackScript("catalog-start", arguments);
        m_startOutput += start.output;
        if (start.exitCode == 0) {
            return true;
        }
        if (start.exitCode != kPortTaken) {
            ADD_FAILURE() << "catalog-start " << m_port << " " << m_dir.Path()
                          << " exited with status " << start.exitCode << "; it said:\n"
                          << start.output << LogEnds(start.output);
            return false;
        }
        tried += " " + std::to_string(m_port);
    }
    ADD_FAILURE() << "catalog-start found every port it was given taken:" << tried;
    return false;
}

void LocalCatalogue::Stop()
{
    const ScriptRun stop = RunStackScript("catalog-stop", {m_dir.Path().string()});
    EXPECT_EQ(stop.exitCode, 0) << "catalog-stop " << m_dir.Path() << ":\n" << stop.output;
}

void LocalCatalogue::Restart()
{
    CloseAdmin();
    Stop();
    if (Start()) {
        ConnectAdmin();
    }
}

void LocalCatalogue::Kill()
{
    // The administrator's connection is closed only once the server is gone: closing it
    // first would release what it holds (a test's GET_LOCK gate) while the server still
    // runs, and let rows through that the test holds back.
    const int pid = ServerPid();
    // The pid file outlives a killed server, and its pid may since be another process's.
    const std::string datadir = "--datadir=" + (m_dir.Path() / "db").string();
    if (pid > 0 && ProcessArguments(pid).find(datadir + '\0') != std::string::npos) {
        kill(pid, SIGKILL);
        WaitUntilGone(pid);
    }
    CloseAdmin();
}

int LocalCatalogue::ServerPid() const
{
    std::ifstream pidFile(m_dir.Path() / "mariadbd.pid");
    int pid = 0;
    EXPECT_TRUE(pidFile >> pid) << "no pid file in " << m_dir.Path();
    return pid;
}

std::string LocalCatalogue::LogEnds(const std::string& alreadyQuoted) const
{
    std::string ends;
    const auto add = [&](const std::filesystem::path& file, std::uintmax_t from) {
        if (alreadyQuoted.find("the end of " + file.string()) != std::string::npos) {
            return;
        }
        const std::string end = FileEnd(file, from);
        if (!end.empty()) {
            ends += "\nthe end of " + file.string() + ":\n" + end;
        }
    };
    add(m_dir.Path() / "mariadbd.err", m_errorLogFrom);
    if (!std::filesystem::exists(m_dir.Path() / "db")) {
        add(m_dir.Path() / "install.log", 0);  // the setup did not finish
    }
    return ends;
}

// The logs go to a folder of their own under $QUENMAR_SERVER_LOGS (tests/stress-servers
// sets it), else under the temporary directory; a line "server logs kept in FOLDER" says
// which.
void LocalCatalogue::KeepLogs() const
{
    const char* root = std::getenv("QUENMAR_SERVER_LOGS");
    std::filesystem::path parent = root && *root ? root : std::filesystem::temp_directory_path();
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    std::filesystem::path kept;
    try {
        kept = MakeUniqueFolder(parent, "catalog");
    } catch (const std::runtime_error& failure) {
        std::cerr << "LocalCatalogue: cannot keep the server logs of " << m_dir.Path() << ": "
                  << failure.what() << "\n";
        return;
    }
    for (const char* name : {"mariadbd.err", "mariadbd.out", "install.log"}) {
        std::filesystem::copy_file(m_dir.Path() / name, kept / name, error);
    }
    std::ofstream(kept / "catalog-start.log") << m_startOutput;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::ofstream(kept / "test") << (test
                                         ? std::string(test->test_suite_name()) + "." + test->name()
                                         : std::string("(after the tests: the shared catalogue)"))
                                 << "\n";
    std::cerr << "LocalCatalogue: server logs kept in " << kept.string() << " (data was in "
              << m_dir.Path().string() << ")\n";
}

void LocalCatalogue::ConnectAdmin()
{
    mysql_init(&m_admin);
    m_adminOpen = true;
    const std::string socket = (m_dir.Path() / "mariadbd.sock").string();
    if (mysql_real_connect(&m_admin, nullptr, "root", nullptr, kCatalogDatabase, 0, socket.c_str(),
                           CLIENT_MULTI_STATEMENTS) == nullptr) {
        ADD_FAILURE() << "administrator connection: " << mysql_error(&m_admin) << LogEnds();
        CloseAdmin();
    }
}

void LocalCatalogue::CloseAdmin()
{
    if (m_adminOpen) {
        mysql_close(&m_admin);
        m_adminOpen = false;
    }
}

std::vector<LocalCatalogue::Row> LocalCatalogue::Query(const std::string& sql)
{
    std::vector<Row> rows;
    if (!m_adminOpen) {
        ADD_FAILURE() << sql << ": the server is not running";
        return rows;
    }
    if (mysql_real_query(&m_admin, sql.data(), sql.size()) != 0) {
        ADD_FAILURE() << sql << ": " << mysql_error(&m_admin);
        return rows;
    }
    do {
        MYSQL_RES* result = mysql_store_result(&m_admin);
        if (result == nullptr) {
            continue;
        }
        const unsigned fields = mysql_num_fields(result);
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            unsigned long* lengths = mysql_fetch_lengths(result);
            auto& texts = rows.emplace_back();
            for (unsigned i = 0; i < fields; ++i) {
                texts.push_back(row[i] ? std::optional<std::string>(std::string(row[i], lengths[i]))
                                       : std::nullopt);
            }
        }
        mysql_free_result(result);
    } while (mysql_next_result(&m_admin) == 0);
    EXPECT_EQ(mysql_errno(&m_admin), 0u) << sql << ": " << mysql_error(&m_admin);
    return rows;
}

void LocalCatalogue::Execute(const std::string& sql)
{
    Query(sql);
}

long long LocalCatalogue::GlobalStatus(const std::string& variable)
{
    const auto rows = Query("SHOW GLOBAL STATUS LIKE '" + variable + "'");
    EXPECT_EQ(rows.size(), 1u) << "no status variable " << variable;
    return rows.size() == 1 ? std::stoll(rows[0][1].value_or("-1")) : -1;
}

long long LocalCatalogue::AccountConnections()
{
    const auto rows =
        Query(std::string("SELECT COUNT(*) FROM information_schema.processlist WHERE user = '") +
              kCatalogUser + "'");
    return rows.empty() ? -1 : std::stoll(rows[0][0].value_or("-1"));
}

std::string LocalCatalogue::AccountConnectionAtLock()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (m_adminOpen && std::chrono::steady_clock::now() < deadline) {
        const auto waiting =
            Query(std::string("SELECT id FROM information_schema.processlist WHERE user = '") +
                  kCatalogUser + "' AND state = 'User lock'");
        if (!waiting.empty()) {
            return waiting[0][0].value();
        }
    }
    return {};
}

std::uintmax_t LocalCatalogue::LogPosition() const
{
    return std::filesystem::file_size(m_dir.Path() / "general.log");
}

std::vector<std::string> LocalCatalogue::AccountStatementsSince(std::uintmax_t position) const
{
    // An entry: [time] TAB thread-id SPACE command TAB argument; an argument that spans
    // lines continues on the lines that follow. Thread ids start again at 1 when the
    // server restarts, so a thread belongs to whoever connected on it last; the log is
    // read from its start to know that.
    static const std::regex entry(R"(^(?:\d{6} [ \d]\d:\d\d:\d\d)?\t\s*(\d+) (\w[\w ]*)\t(.*)$)");
    std::ifstream log(m_dir.Path() / "general.log", std::ios::binary);
    std::map<std::string, bool> accountThread;
    std::vector<std::string> statements;
    bool continuing = false;
    std::string line;
    for (auto offset = log.tellg(); std::getline(log, line); offset = log.tellg()) {
        std::smatch parts;
        if (!std::regex_match(line, parts, entry)) {
            if (continuing) {
                statements.back() += "\n" + line;
            }
            continue;
        }
        continuing = false;
        const std::string thread = parts[1];
        if (parts[2] == "Connect") {
            accountThread[thread] = parts[3].str().starts_with(std::string(kCatalogUser) + "@");
        } else if (parts[2] == "Query" && accountThread[thread] &&
                   static_cast<std::uintmax_t>(offset) >= position) {
            statements.push_back(parts[3]);
            continuing = true;
        }
    }
    return statements;
}

ScopedCatalogueServer::ScopedCatalogueServer(const CatalogServer& server)
    : m_variable(kCatalogServerVariable, (server.host + ":" + std::to_string(server.port)).c_str())
{
}

LocalCatalogue& SharedCatalogue()
{
    static LocalCatalogue catalogue;
    return catalogue;
}

ReplacedCatalogueTable::ReplacedCatalogueTable(LocalCatalogue& catalogue,
                                               const std::string& createStatements)
    : m_catalogue(catalogue)
{
    m_catalogue.Execute("RENAME TABLE fdb_dlls TO fdb_dlls_seed");
    m_catalogue.Execute(createStatements);
}

ReplacedCatalogueTable::~ReplacedCatalogueTable()
{
    // Views first: they may stand on the fixture's tables.
    const auto objects = m_catalogue.Query(
        "SELECT table_name, table_type FROM information_schema.tables "
        "WHERE table_schema = DATABASE() AND table_name <> 'fdb_dlls_seed' "
        "ORDER BY table_type = 'VIEW' DESC");
    for (const auto& object : objects) {
        m_catalogue.Execute((object[1] == "VIEW" ? "DROP VIEW `" : "DROP TABLE `") + *object[0] +
                            "`");
    }
    m_catalogue.Execute("RENAME TABLE fdb_dlls_seed TO fdb_dlls");
}
