#pragma once
// An HTTP server of a test's own, on a free port of 127.0.0.1 and in a thread of its own,
// that answers the way download servers fail. Its bodies are made as they are sent, so a
// large one costs no memory. Addresses (below Url):
//   /generated/N[/name]  N bytes of Pattern(), with their Content-Length
//   /chunked/N           N bytes of Pattern(), chunked, without a length
//   /trickle/N           N bytes of Pattern(), one every 10 ms, with their length
//   /paced/N             N bytes of Pattern(), 512 every 10 ms, with their length
//   /stall/N/M           announces N bytes, sends the first M, and the rest once
//                        ReleaseStalled() is called
//   /hold/N              holds its answer back until ReleaseStalled() is called, then
//                        sends N bytes
//   /gzip/N              N bytes of Pattern(), sent gzip-encoded with the encoded length
//   /cut/N/M             announces N bytes, sends the first M, then closes the connection
//   /reset/N/M           announces N bytes, sends the first M, then resets the connection
//   /status/S            status S with a short HTML page
//   /redirect/K/rest     K redirections (302), the last one to /rest
// All but the last may end in "/NAME", the name the file goes by.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// A request as it arrived: its target still encoded, and the headers that it carried.
struct RecordedRequest
{
    std::string target;
    httplib::Headers headers;
};

class FaultServer
{
public:
    FaultServer();
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // "http://127.0.0.1:PORT" followed by the target.
    std::string Url(const std::string& target) const;
    // The same on a port where nothing listens: every connection is refused.
    std::string RefusedUrl(const std::string& target) const;
    int Port() const { return m_port; }
    int RefusedPort() const { return m_refusedPort; }

    RecordedRequest LastRequest() const;
    // Lets the answers stalled now send the rest of their bodies.
    void ReleaseStalled();
    // Whether an answer is stalled or held back now, waiting for that at most `timeout`.
    bool AwaitStall(std::chrono::milliseconds timeout);
    // When the client of an answer stalled or held back closed its connection, waiting
    // for that at most `timeout`; none when it did not.
    std::optional<std::chrono::steady_clock::time_point> ClientLeftStall(
        std::chrono::milliseconds timeout);

    // The byte at this offset of every body that the server makes: the head of a Windows
    // image, then a pattern.
    static char Pattern(std::uint64_t offset);

private:
    void Route();
    void Record(const httplib::Request& request);
    void ServeStalled(const httplib::Request& request, httplib::Response& response);
    void ServeHeldBack(const httplib::Request& request, httplib::Response& response);
    // Until ReleaseStalled() or the server stops: true; or until the client of the
    // connection between these ports leaves: false.
    bool WaitForRelease(int serverPort, int clientPort);

    httplib::Server m_server;
    int m_port = -1;
    int m_refusedSocket = -1;
    int m_refusedPort = -1;
    mutable std::mutex m_recordLock;
    RecordedRequest m_lastRequest;
    std::mutex m_stallLock;
    std::condition_variable m_stalled;
    unsigned m_releases = 0;
    unsigned m_stalledNow = 0;
    bool m_stopping = false;
    std::optional<std::chrono::steady_clock::time_point> m_clientLeft;
    std::thread m_thread;
};
