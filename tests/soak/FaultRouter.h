#pragma once
// The download base that the soak aims Quenmar at: every request for a library is sent on
// (302) either to the real nginx or to a FaultServer address that fails the way the soak
// chose for it. The product follows redirections as a mirror network makes it, so the
// body it reads comes from nginx or from the fault server itself, never from here.

#include <httplib.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>

#include "tests/support/FaultServer.h"

// How the download server answers a request.
enum class Answer
{
    library,    // nginx sends the library the catalogue lists
    reset,      // the connection is reset after the first blocks
    notFound,   // 404 with an error page
    stall,      // the first blocks, then nothing until the client leaves
    wrongBody,  // a Windows image, but not the bytes whose SHA-256 the catalogue lists
    endless,    // a chunked body that never ends
};
inline constexpr std::size_t kAnswerCount = 6;

class FaultRouter
{
public:
    // `libraryBase` is nginx's base address, ending in "/files/download/".
    FaultRouter(std::string libraryBase, const FaultServer& faults);
    ~FaultRouter();
    FaultRouter(const FaultRouter&) = delete;
    FaultRouter& operator=(const FaultRouter&) = delete;

    // "http://127.0.0.1:PORT/files/download/": the download base for the program.
    std::string BaseUrl() const;
    // The answer for the requests that arrive from now on.
    void AnswerWith(Answer answer) { m_answer = answer; }
    // Requests sent on with that answer so far.
    unsigned Routed(Answer answer) const { return m_routed[static_cast<std::size_t>(answer)]; }

private:
    std::string Location(Answer answer, const std::string& folder, const std::string& name) const;

    const std::string m_libraryBase;
    const FaultServer& m_faults;
    httplib::Server m_server;
    int m_port = -1;
    std::atomic<Answer> m_answer{Answer::library};
    std::array<std::atomic<unsigned>, kAnswerCount> m_routed{};
    std::thread m_thread;
};
