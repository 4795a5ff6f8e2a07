#include "tests/catalog/LocalCatalogue.h"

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
#include <map>
#include <regex>

namespace {

constexpr const char* kDatabase = "E716189_rqc";
constexpr const char* kAccount = "B236658_wnpcgll";

std::filesystem::path StackDir()
{
    const char* source = std::getenv("QUENMAR_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "QUENMAR_SOURCE_DIR is not set";
    return std::filesystem::path(source ? source : ".") / "stack";
}

}  // namespace

// Nothing listens on it now; a server may take it a moment later.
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

std::filesystem::path MakeTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quenmar-catalog-XXXXXX");
    EXPECT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary directory";
    return pattern;
}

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

LocalCatalogue::LocalCatalogue() : m_dir(MakeTempDir()), m_port(UnusedPort())
{
    Restart();
}

LocalCatalogue::~LocalCatalogue()
{
    CloseAdmin();
    std::system(
        ("'" + (StackDir() / "catalog-stop").string() + "' '" + m_dir.string() + "' >/dev/null")
            .c_str());
    std::filesystem::remove_all(m_dir);
}

void LocalCatalogue::RunScript(const std::string& command) const
{
    const std::string line = "'" + (StackDir() / command).string() + "' " + std::to_string(m_port) +
                             " '" + m_dir.string() + "' --general-log '" +
                             (m_dir / "general.log").string() + "' >/dev/null";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
}

void LocalCatalogue::Restart()
{
    CloseAdmin();
    RunScript("catalog-start");
    ConnectAdmin();
}

void LocalCatalogue::Kill()
{
    CloseAdmin();
    if (const int pid = ServerPid(); pid > 0) {
        kill(pid, SIGKILL);
        WaitUntilGone(pid);
    }
}

int LocalCatalogue::ServerPid() const
{
    std::ifstream pidFile(m_dir / "mariadbd.pid");
    int pid = 0;
    EXPECT_TRUE(pidFile >> pid) << "no pid file in " << m_dir;
    return pid;
}

void LocalCatalogue::ConnectAdmin()
{
    mysql_init(&m_admin);
    m_adminOpen = true;
    const std::string socket = (m_dir / "mariadbd.sock").string();
    if (mysql_real_connect(&m_admin, nullptr, "root", nullptr, kDatabase, 0, socket.c_str(),
                           CLIENT_MULTI_STATEMENTS) == nullptr) {
        ADD_FAILURE() << "administrator connection: " << mysql_error(&m_admin);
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
              kAccount + "'");
    return rows.empty() ? -1 : std::stoll(rows[0][0].value_or("-1"));
}

std::string LocalCatalogue::AccountConnectionAtLock()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (m_adminOpen && std::chrono::steady_clock::now() < deadline) {
        const auto waiting =
            Query(std::string("SELECT id FROM information_schema.processlist WHERE user = '") +
                  kAccount + "' AND state = 'User lock'");
        if (!waiting.empty()) {
            return waiting[0][0].value();
        }
    }
    return {};
}

std::uintmax_t LocalCatalogue::LogPosition() const
{
    return std::filesystem::file_size(m_dir / "general.log");
}

std::vector<std::string> LocalCatalogue::AccountStatementsSince(std::uintmax_t position) const
{
    // An entry: [time] TAB thread-id SPACE command TAB argument; an argument that spans
    // lines continues on the lines that follow. Thread ids start again at 1 when the
    // server restarts, so a thread belongs to whoever connected on it last; the log is
    // read from its start to know that.
    static const std::regex entry(R"(^(?:\d{6} [ \d]\d:\d\d:\d\d)?\t\s*(\d+) (\w[\w ]*)\t(.*)$)");
    std::ifstream log(m_dir / "general.log", std::ios::binary);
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
            accountThread[thread] = parts[3].str().starts_with(std::string(kAccount) + "@");
        } else if (parts[2] == "Query" && accountThread[thread] &&
                   static_cast<std::uintmax_t>(offset) >= position) {
            statements.push_back(parts[3]);
            continuing = true;
        }
    }
    return statements;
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
