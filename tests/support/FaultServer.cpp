#include "tests/support/FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

// A prime period, so that the pattern never lines up with blocks of a power of two.
constexpr std::uint64_t kPatternPeriod = 251;

// Every body begins as a 32-bit Windows image does, so that what a download brings is
// taken for a library: "MZ", the offset 0x40 at 0x3C, and there "PE\0\0" and a COFF file
// header for an i386 DLL without sections.
constexpr std::array<char, 0x58> kImageHead = [] {
    std::array<char, 0x58> head{};
    head[0] = 'M';
    head[1] = 'Z';
    head[0x3C] = 0x40;
    head[0x40] = 'P';
    head[0x41] = 'E';
    head[0x44] = 0x4C;  // machine 0x014C, i386
    head[0x45] = 0x01;
    head[0x56] = 0x02;  // characteristics: executable DLL (0x2002)
    head[0x57] = 0x20;
    return head;
}();
constexpr std::size_t kLargestWrite = 64 * 1024;

// The pattern from every offset below the period on, for writes without a loop.
const std::string& PatternSource()
{
    static const std::string source = [] {
        std::string bytes(kLargestWrite + kPatternPeriod, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(i % kPatternPeriod);
        }
        return bytes;
    }();
    return source;
}

bool WritePattern(httplib::DataSink& sink, std::uint64_t offset, std::size_t length)
{
    length = std::min(length, kLargestWrite);
    if (offset < kImageHead.size()) {
        const std::size_t head = std::min<std::size_t>(length, kImageHead.size() - offset);
        if (!sink.write(kImageHead.data() + offset, head)) {
            return false;
        }
        offset += head;
        length -= head;
    }
    return length == 0 || sink.write(PatternSource().data() + offset % kPatternPeriod, length);
}

std::uint64_t Number(const httplib::Request& request, std::size_t match)
{
    return std::stoull(request.matches[match].str());
}

int PortOf(int socket, int (*name)(int, sockaddr*, socklen_t*))
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (name(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET) {
        return -1;
    }
    return ntohs(address.sin_port);
}

// The server's end of the connection between these ports, found among the process's
// descriptors: httplib does not hand it to handlers.
int ConnectionSocket(int serverPort, int clientPort)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename().string());
        if (PortOf(descriptor, getsockname) == serverPort &&
            PortOf(descriptor, getpeername) == clientPort) {
            return descriptor;
        }
    }
    return -1;
}

// Closing a connection with a zero linger time sends a reset instead of the orderly end
// that httplib would send. The connection's descriptor is closed by taking its number
// over with a fresh socket, which httplib then closes in its place.
void ResetConnection(int serverPort, int clientPort)
{
    const int descriptor = ConnectionSocket(serverPort, clientPort);
    if (descriptor < 0) {
        return;
    }
    const linger abortive{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    const int placeholder = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    dup2(placeholder, descriptor);
    close(placeholder);
}

// Bound but not listening: connections to its port are refused, and no other program
// can take the port while the socket holds it.
int RefusingSocket()
{
    const int refusing = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (refusing < 0 ||
        bind(refusing, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("no port for refused connections");
    }
    return refusing;
}

void ServeGenerated(const httplib::Request& request, httplib::Response& response)
{
    const std::uint64_t size = Number(request, 1);
    // httplib announces no length for an empty provider.
    if (size == 0) {
        response.set_content(std::string(), "application/octet-stream");
        return;
    }
    const auto writeFrom = [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        return WritePattern(sink, offset, length);
    };
    response.set_content_provider(size, "application/octet-stream", writeFrom);
}

void ServeChunked(const httplib::Request& request, httplib::Response& response)
{
    const std::uint64_t size = Number(request, 1);
    const auto writeNextChunk = [size](std::size_t offset, httplib::DataSink& sink) {
        if (offset == size) {
            sink.done();
            return true;
        }
        return WritePattern(sink, offset, size - offset);
    };
    response.set_chunked_content_provider("application/octet-stream", writeNextChunk);
}

// A 512-byte block every 10 ms: a download slow enough to be stopped half-way.
void ServePaced(const httplib::Request& request, httplib::Response& response)
{
    const auto writeOneBlock = [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return WritePattern(sink, offset, std::min<std::size_t>(length, 512));
    };
    response.set_content_provider(Number(request, 1), "application/octet-stream", writeOneBlock);
}

void ServeTrickle(const httplib::Request& request, httplib::Response& response)
{
    const auto writeOneByte = [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return WritePattern(sink, offset, 1);
    };
    response.set_content_provider(Number(request, 1), "application/octet-stream", writeOneByte);
}

// A content provider that returns false makes httplib drop the connection.
void ServeCutShort(const httplib::Request& request, httplib::Response& response)
{
    const bool reset = request.matches[1] == "reset";
    const std::uint64_t sent = Number(request, 3);
    const int serverPort = request.local_port;
    const int clientPort = request.remote_port;
    const auto writeThenDrop = [=](std::size_t, std::size_t, httplib::DataSink& sink) {
        WritePattern(sink, 0, sent);
        if (reset) {
            ResetConnection(serverPort, clientPort);
        }
        return false;
    };
    response.set_content_provider(Number(request, 2), "application/octet-stream", writeThenDrop);
}

// Encoded whole before it is sent, as a server that compresses its files ahead does.
void ServeGzipped(const httplib::Request& request, httplib::Response& response)
{
    const std::uint64_t size = Number(request, 1);
    std::string body(size, '\0');
    for (std::uint64_t offset = 0; offset < size; ++offset) {
        body[offset] = FaultServer::Pattern(offset);
    }
    std::string encoded;
    httplib::detail::gzip_compressor().compress(body.data(), body.size(), true,
                                                [&](const char* data, std::size_t length) {
                                                    encoded.append(data, length);
                                                    return true;
                                                });
    response.set_header("Content-Encoding", "gzip");
    response.set_content(encoded, "application/octet-stream");
}

void ServeStatus(const httplib::Request& request, httplib::Response& response)
{
    response.status = static_cast<int>(Number(request, 1));
    response.set_content("<html><body><h1>" + std::to_string(response.status) +
                             "</h1><p>An error page, never the file.</p></body></html>",
                         "text/html");
}

void ServeRedirection(const httplib::Request& request, httplib::Response& response)
{
    const std::uint64_t left = Number(request, 1);
    const std::string rest = request.matches[2].str();
    response.set_redirect(left > 1 ? "/redirect/" + std::to_string(left - 1) + "/" + rest
                                   : "/" + rest);
}

}  // namespace

FaultServer::FaultServer()
{
    // Made first, so that it outlives the server and every answer still being sent.
    PatternSource();
    Route();
    // Bytes sent just before a reset must leave at once, not wait for an acknowledgement.
    m_server.set_tcp_nodelay(true);
    m_server.set_keep_alive_timeout(1);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port < 0) {
        throw std::runtime_error("the fault server found no free port");
    }
    m_refusedSocket = RefusingSocket();
    m_refusedPort = PortOf(m_refusedSocket, getsockname);
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // httplib's stop() does nothing to a server that is not running yet, and offers no
    // way to wait for that.
    while (!m_server.is_running()) {
        std::this_thread::yield();
    }
}

FaultServer::~FaultServer()
{
    {
        const std::lock_guard lock(m_stallLock);
        m_stopping = true;
    }
    m_stalled.notify_all();
    m_server.stop();
    m_thread.join();
    close(m_refusedSocket);
}

std::string FaultServer::Url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + target;
}

std::string FaultServer::RefusedUrl(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(m_refusedPort) + target;
}

bool FaultServer::WaitForRelease(int serverPort, int clientPort)
{
    const int connection = ConnectionSocket(serverPort, clientPort);
    std::unique_lock lock(m_stallLock);
    const unsigned stalledAt = m_releases;
    ++m_stalledNow;
    m_stalled.notify_all();
    bool released = true;
    // The client's leaving shows only on the socket: it is looked at every few ms.
    while (!m_stalled.wait_for(lock, std::chrono::milliseconds(5),
                               [&] { return m_releases != stalledAt || m_stopping; })) {
        char byte;
        if (connection >= 0 && recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) {
            m_clientLeft = std::chrono::steady_clock::now();
            released = false;
            break;
        }
    }
    --m_stalledNow;
    m_stalled.notify_all();
    return released;
}

bool FaultServer::AwaitStall(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_stallLock);
    return m_stalled.wait_for(lock, timeout, [&] { return m_stalledNow > 0; });
}

void FaultServer::ServeStalled(const httplib::Request& request, httplib::Response& response)
{
    const std::uint64_t first = Number(request, 2);
    const int serverPort = request.local_port;
    const int clientPort = request.remote_port;
    const auto writeThenWait = [=, this](std::size_t offset, std::size_t length,
                                         httplib::DataSink& sink) {
        if (offset < first) {
            return WritePattern(sink, offset, std::min<std::uint64_t>(length, first - offset));
        }
        return WaitForRelease(serverPort, clientPort) && WritePattern(sink, offset, length);
    };
    response.set_content_provider(Number(request, 1), "application/octet-stream", writeThenWait);
}

void FaultServer::ServeHeldBack(const httplib::Request& request, httplib::Response& response)
{
    if (!WaitForRelease(request.local_port, request.remote_port)) {
        return;
    }
    ServeGenerated(request, response);
}

void FaultServer::ReleaseStalled()
{
    {
        const std::lock_guard lock(m_stallLock);
        ++m_releases;
    }
    m_stalled.notify_all();
}

std::optional<std::chrono::steady_clock::time_point> FaultServer::ClientLeftStall(
    std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_stallLock);
    m_stalled.wait_for(lock, timeout, [&] { return m_clientLeft.has_value(); });
    return std::exchange(m_clientLeft, std::nullopt);
}

RecordedRequest FaultServer::LastRequest() const
{
    const std::lock_guard lock(m_recordLock);
    return m_lastRequest;
}

char FaultServer::Pattern(std::uint64_t offset)
{
    return offset < kImageHead.size() ? kImageHead[offset]
                                      : static_cast<char>(offset % kPatternPeriod);
}

void FaultServer::Record(const httplib::Request& request)
{
    RecordedRequest recorded{request.target, request.headers};
    // httplib adds the connection's addresses as headers of its own.
    for (const char* added : {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"}) {
        recorded.headers.erase(added);
    }
    const std::lock_guard lock(m_recordLock);
    m_lastRequest = std::move(recorded);
}

void FaultServer::Route()
{
    m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        Record(request);
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Each address may end in a name of its own, as the file's name.
    m_server.Get(R"(/generated/(\d+)(/.*)?)", ServeGenerated);
    m_server.Get(R"(/chunked/(\d+)(/[^/]*)?)", ServeChunked);
    m_server.Get(R"(/trickle/(\d+)(/[^/]*)?)", ServeTrickle);
    m_server.Get(R"(/paced/(\d+)(/[^/]*)?)", ServePaced);
    m_server.Get(R"(/stall/(\d+)/(\d+)(/[^/]*)?)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     ServeStalled(request, response);
                 });
    m_server.Get(R"(/hold/(\d+)(/[^/]*)?)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     ServeHeldBack(request, response);
                 });
    m_server.Get(R"(/gzip/(\d+)(/[^/]*)?)", ServeGzipped);
    m_server.Get(R"(/(cut|reset)/(\d+)/(\d+)(/[^/]*)?)", ServeCutShort);
    m_server.Get(R"(/status/(\d+)(/[^/]*)?)", ServeStatus);
    m_server.Get(R"(/redirect/(\d+)/(.*))", ServeRedirection);
}
