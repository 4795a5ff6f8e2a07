#include "tests/soak/FaultRouter.h"

#include <stdexcept>
#include <utility>

namespace {

// Bodies that announce 40,000 bytes and end after 3,000: past the first blocks, short of a
// whole library.
constexpr const char* kCutShort = "40000/3000/";
// 13 KB of a Windows image's head and a pattern: taken for a library until its digest is
// compared.
constexpr const char* kWrongBodySize = "13312/";
// More than any download bound lets through, sent without a length.
constexpr const char* kWithoutEnd = "5000000000/";

}  // namespace

FaultRouter::FaultRouter(std::string libraryBase, const FaultServer& faults)
    : m_libraryBase(std::move(libraryBase)), m_faults(faults)
{
    m_server.Get(R"(/files/download/([^/]+)/([^/]+))", [this](const httplib::Request& request,
                                                              httplib::Response& response) {
        const Answer answer = m_answer;
        ++m_routed[static_cast<std::size_t>(answer)];
        response.set_redirect(Location(answer, request.matches[1].str(), request.matches[2].str()));
    });
    m_server.set_keep_alive_timeout(1);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port < 0) {
        throw std::runtime_error("the fault router found no free port");
    }
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() does nothing to a server that is not running yet.
    while (!m_server.is_running()) {
        std::this_thread::yield();
    }
}

FaultRouter::~FaultRouter()
{
    m_server.stop();
    m_thread.join();
}

std::string FaultRouter::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/files/download/";
}

std::string FaultRouter::Location(Answer answer, const std::string& folder,
                                  const std::string& name) const
{
    switch (answer) {
        case Answer::library:
            return m_libraryBase + folder + "/" + name;
        case Answer::reset:
            return m_faults.Url(std::string("/reset/") + kCutShort + name);
        case Answer::notFound:
            return m_faults.Url("/status/404/" + name);
        case Answer::stall:
            return m_faults.Url(std::string("/stall/") + kCutShort + name);
        case Answer::wrongBody:
            return m_faults.Url(std::string("/generated/") + kWrongBodySize + name);
        case Answer::endless:
            return m_faults.Url(std::string("/chunked/") + kWithoutEnd + name);
    }
    throw std::logic_error("an answer without an address");
}
