/*
 * Starts nginx through the stack's download-start script in a temporary directory on a random
 * port, and reads back nginx's access log so a test can see which requests arrived. The
 * constructor may try other ports while the chosen one is taken; Restart stops the server and
 * starts it again on the same port. At each start, m_logStart records the log's size, and
 * AccessLog and Logged read only from that point. Files to serve go under Dir()/www, and any
 * existing link at that name is removed first. AccessLog waits on inotify for the log to grow, and
 * Logged calls it repeatedly, asking for more records each time.
 */
#include "tests/support/LocalDownloadServer.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "download/DownloadServer.h"

namespace {

constexpr int kPortTaken = 3;  // download-start's exit code when another program has the port
// Total tries, the first port included; the last failure's output goes into the exception.
constexpr int kStartAttempts = 10;

// Above the ports the kernel gives outgoing connections, so that none of those takes it
// between the choice and the server's start.
unsigned RandomPort()
{
    // Seeded once from std::random_device and shared by every server in the process.
    static std::mt19937 generator{std::random_device{}()};
    // Both ends are included: 12768 possible ports.
    return std::uniform_int_distribution<unsigned>(20000, 32767)(generator);
}

// nginx writes a quote, a backslash, a control or a non-ASCII byte inside a value as \xHH.
std::string Unescaped(const std::string& field)
{
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // An escape needs two characters after \x, so a \x near the end is copied as it stands.
        // "a\x41b" gives 'a', then 0x41 from "41", then 'b'.
        if (field.compare(i, 2, "\\x") == 0 && i + 4 <= field.size()) {
            // Two characters that do not begin with a hex digit make std::stoi throw
            // std::invalid_argument.
            text += static_cast<char>(std::stoi(field.substr(i + 2, 2), nullptr, 16));
            // i was at the backslash; with the loop's ++i it moves past all four characters.
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// nginx writes "-" for a header the request did not carry.
std::optional<std::string> HeaderValue(const std::string& field)
{
    return field == "-" ? std::nullopt : std::optional(Unescaped(field));
}

// The log's tab-separated lines from a byte offset on: time, request line, status, bytes
// sent, User-Agent, Cache-Control, Pragma. A line not yet ended is still being written.
std::vector<AccessRecord> ReadAccessLog(const std::filesystem::path& log, std::uintmax_t offset)
{
    std::ifstream file(log, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    // Everything from the offset to the current end, in one read.
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::vector<AccessRecord> records;
    // Only complete lines are parsed; an unfinished last line is read again, from the same offset,
    // on the next call.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        std::vector<std::string> fields;
        for (std::size_t from = start, tab;; from = tab + 1) {
            // find may return npos or a tab from a later line, so min caps both at the line's end.
            // An empty line gives one empty field and fails the check below.
            tab = std::min(text.find('\t', from), end);
            fields.push_back(text.substr(from, tab - from));
            if (tab == end) {
                break;
            }
        }
        // Any other number of fields is a format this reader does not know, so it throws with the
        // line.
        if (fields.size() != 7) {
            throw std::runtime_error("unexpected access log line: " +
                                     text.substr(start, end - start));
        }
        // The time (0) and bytes sent (3) are dropped; std::stoi throws on a status that is not
        // numeric.
        records.push_back({Unescaped(fields[1]), std::stoi(fields[2]), HeaderValue(fields[4]),
                           HeaderValue(fields[5]), HeaderValue(fields[6])});
    }
    return records;
}

}  // namespace

LocalDownloadServer::LocalDownloadServer(Scheme scheme) : m_scheme(scheme), m_port(RandomPort())
{
    // Only the constructor lets Start move to another port.
    Start(SamplesDir(), true);
}

LocalDownloadServer::~LocalDownloadServer()
{
    // A failed stop is only printed, because a destructor must not throw; m_dir then removes the
    // directory.
    const ScriptRun stop = RunStackScript("download-stop", {Dir().string()});
    if (stop.exitCode != 0) {
        std::cerr << stop.output;
    }
}

std::filesystem::path LocalDownloadServer::SamplesDir()
{
    return QUENMAR_SAMPLES_DIR;
}

std::string LocalDownloadServer::BaseUrl() const
{
    const char* origin =
        m_scheme == Scheme::https ? "https://download.quenmar.localhost:" : "http://127.0.0.1:";
    return origin + std::to_string(m_port) + "/files/download/";
}

std::filesystem::path LocalDownloadServer::CertificateAuthority() const
{
    return Dir() / "conf" / "tls" / "ca.pem";
}

// The URL is read once, when the object is made.
ScopedDownloadBase::ScopedDownloadBase(const LocalDownloadServer& server)
    : m_variable(kDownloadBaseVariable, server.BaseUrl().c_str())
{
}

void LocalDownloadServer::Start(const std::filesystem::path& samplesDir, bool anotherPortIfTaken)
{
    for (int attempt = 1;; ++attempt) {
        // The arguments are rebuilt on each try because m_port may have changed.
        std::vector<std::string> arguments{std::to_string(m_port), Dir().string(), "--samples",
                                           samplesDir.string()};
        if (m_scheme == Scheme::https) {
            arguments.push_back("--tls");
        }
        const ScriptRun run = RunStackScript("download-start", arguments);
        if (run.exitCode == 0) {
            // Requests logged by earlier runs in the same directory lie before this point and are
            // skipped.
            m_logStart = std::filesystem::file_size(Dir() / "logs" / "access.log");
            return;
        }
        // On exit code kPortTaken with retries allowed, a new port is drawn. Any other code, or
        // that code on the last try or from Restart, throws.
        if (run.exitCode != kPortTaken || !anotherPortIfTaken || attempt == kStartAttempts) {
            throw std::runtime_error("stack/download-start failed:\n" + run.output);
        }
        m_port = RandomPort();
    }
}

void LocalDownloadServer::Restart(const std::filesystem::path& samplesDir)
{
    // Unlike the destructor, a failed stop throws here, before any start is tried.
    const ScriptRun stop = RunStackScript("download-stop", {Dir().string()});
    if (stop.exitCode != 0) {
        throw std::runtime_error("stack/download-stop failed:\n" + stop.output);
    }
    // false keeps the port, so URLs a test took earlier still work.
    Start(samplesDir, false);
}

std::filesystem::path LocalDownloadServer::ServedPath(const std::string& urlPath) const
{
    const auto path = Dir() / "www" / urlPath;
    // Missing parent folders are created, so a file can go into a new subfolder.
    std::filesystem::create_directories(path.parent_path());
    return path;
}

void LocalDownloadServer::PutFile(const std::string& urlPath, const std::string& bytes) const
{
    const auto path = ServedPath(urlPath);
    // The served names are hard links to a few samples: writing through one would change
    // them all.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void LocalDownloadServer::PutFileOfSize(const std::string& urlPath, std::uint64_t size) const
{
    // Starting from an empty file also breaks any hard link; resize_file then extends it with
    // bytes that read as zero.
    PutFile(urlPath, {});
    std::filesystem::resize_file(ServedPath(urlPath), size);
}

AccessRecord LocalDownloadServer::Logged(std::size_t since, const std::string& requestLine) const
{
    // The first pass asks for one record past `since`, then one more on each pass, and each call
    // has its own 10 s wait. With since 3 and a log stuck at 5 records, count 6 times out and
    // returns 5 records; since 5 < 6, the result is an empty record.
    for (std::size_t count = since + 1;; ++count) {
        const auto log = AccessLog(count);
        const auto found = std::find_if(
            log.begin() + static_cast<std::ptrdiff_t>(std::min(since, log.size())), log.end(),
            [&](const AccessRecord& record) { return record.requestLine == requestLine; });
        if (found != log.end()) {
            return *found;
        }
        if (log.size() < count) {
            return {};
        }
    }
}

std::vector<AccessRecord> LocalDownloadServer::AccessLog(std::size_t count) const
{
    const auto log = Dir() / "logs" / "access.log";
    // The watch exists before the first read, so a line written between that read and poll still
    // wakes the wait.
    const int changes = inotify_init1(IN_CLOEXEC);
    if (changes < 0 || inotify_add_watch(changes, log.c_str(), IN_MODIFY) < 0) {
        throw std::runtime_error("cannot watch " + log.string());
    }
    // With count 0 the loop never runs, so this returns after one read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto records = ReadAccessLog(log, m_logStart);
    while (records.size() < count && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd changed{changes, POLLIN, 0};
        // The cast truncates, so with under 1 ms left the timeout would be 0 and poll would return
        // at once, again and again until the deadline; the added 1 ms prevents that.
        if (poll(&changed, 1, static_cast<int>(left.count()) + 1) > 0) {
            char events[4096];
            // The events are read only to empty the queue, so the next poll blocks again. The log
            // is read again whether poll saw a change or timed out.
            [[maybe_unused]] const auto drained = read(changes, events, sizeof events);
        }
        records = ReadAccessLog(log, m_logStart);
    }
    close(changes);
    return records;
}
