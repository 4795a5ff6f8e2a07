#include "platform/net/private/Transfer.h"

#include <algorithm>
#include <cstring>
#include <variant>

#include "platform/net/private/TransferErrors.h"
#include "platform/os/CertificateBundle.h"

namespace {

// A body chunk from libcurl is at most CURL_MAX_WRITE_SIZE bytes: the buffer takes
// chunks while it holds less than that, so it never grows past twice that size.
constexpr size_t kBufferedBody = CURL_MAX_WRITE_SIZE;

// libcurl shortens the wait to its own next time-out; this only bounds it.
constexpr int kLongestWaitMilliseconds = 1000;

constexpr long kConnectTimeoutSeconds = 30;
// A transfer that has moved no byte for a minute has stalled; a slow one goes on.
constexpr long kStallSeconds = 60;
constexpr long kMostRedirections = 5;

}  // namespace

CHttpFile::Transfer::Transfer(WebAddress address, const std::string& agent,
                              std::shared_ptr<CInternetSession::Transfers> session)
    : m_address(std::move(address)),
      m_session(std::move(session)),
      m_multi(curl_multi_init()),
      m_easy(curl_easy_init())
{
    if (!m_multi || !m_easy) {
        throw Failure(CURLE_FAILED_INIT);
    }
    Configure(agent);
    {
        const std::lock_guard lock(m_session->lock);
        if (m_session->closed) {
            throw Canceled();
        }
        m_session->running.push_back(this);
    }
    curl_multi_add_handle(m_multi.get(), m_easy.get());
}

CHttpFile::Transfer::~Transfer()
{
    {
        // Once out of the list, no other thread reaches this transfer.
        const std::lock_guard lock(m_session->lock);
        std::erase(m_session->running, this);
    }
    curl_multi_remove_handle(m_multi.get(), m_easy.get());
}

void CHttpFile::Transfer::Cancel()
{
    m_canceled = true;
    curl_multi_wakeup(m_multi.get());
}

// The server itself answers, never a cache on the way: the program always asks for a
// fresh copy, so every request carries the no-cache headers and nothing else of ours.
// No proxy is set here, so that libcurl takes the one that the environment names.
void CHttpFile::Transfer::Configure(const std::string& agent)
{
    CURL* easy = m_easy.get();
    m_requestHeaders.reset(curl_slist_append(nullptr, "Cache-Control: no-cache"));
    curl_slist_append(m_requestHeaders.get(), "Pragma: no-cache");
    curl_easy_setopt(easy, CURLOPT_URL, m_address.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, m_requestHeaders.get());
    // Every encoding that libcurl decodes may be asked for: the body is read decoded, so
    // a compressed answer still gives the file itself.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // What was asked for over https never comes over plain http, however the server
    // redirects it; a plain http address may still move to https.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, m_address.secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirections);
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // Time-outs by signal would reach whichever thread of the program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::TakeHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorDetail);
    TrustChosenCertificates();
}

// libcurl verifies the server's certificate and name by default, against the system's
// store; it never reads the environment's bundle variables itself. The bundle is chosen
// for plain http addresses too, since the server may redirect them to https.
void CHttpFile::Transfer::TrustChosenCertificates()
{
    const CertificateChoice choice = ChosenCertificates();
    if (const auto* unusable = std::get_if<UnusableCertificateBundle>(&choice)) {
        throw new CInternetException(CURLE_SSL_CACERT_BADFILE, unusable->description);
    }
    if (const auto* bundle = std::get_if<CertificateBundle>(&choice)) {
        // The bytes that were checked are the ones used, copied by libcurl; the store's
        // folder is left out so that the bundle alone is trusted.
        curl_blob blob{const_cast<char*>(bundle->pem.data()), bundle->pem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(m_easy.get(), CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(m_easy.get(), CURLOPT_CAPATH, nullptr);
    }
}

size_t CHttpFile::Transfer::TakeHeaderLine(char* data, size_t, size_t count, void* transfer)
{
    static_cast<Transfer*>(transfer)->m_head.Take(std::string_view(data, count));
    return count;
}

size_t CHttpFile::Transfer::TakeBody(char* data, size_t, size_t count, void* transfer)
{
    auto& self = *static_cast<Transfer*>(transfer);
    if (self.Unread() >= kBufferedBody) {
        self.m_paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    self.m_body.append(data, count);
    return count;
}

void CHttpFile::Transfer::AwaitHead()
{
    DriveUntil(&Transfer::HeadArrived);
    if (!m_head.Complete()) {
        throw Failure(m_result == CURLE_OK ? CURLE_WEIRD_SERVER_REPLY : m_result);
    }
    if (m_head.Status() >= 400) {
        throw ErrorStatus(m_head.Status(), m_head.Reason());
    }
}

LONGLONG CHttpFile::Transfer::ContentLength() const
{
    if (m_head.Encoded()) {
        return -1;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(m_easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length;
}

unsigned CHttpFile::Transfer::Read(char* buffer, unsigned count)
{
    if (m_canceled) {
        throw Canceled();
    }
    m_readStarted = true;
    unsigned copied = 0;
    while (copied < count && FillBuffer()) {
        const size_t taken = std::min<size_t>(count - copied, Unread());
        std::memcpy(buffer + copied, m_body.data() + m_bodyRead, taken);
        m_bodyRead += taken;
        copied += taken;
    }
    if (copied == 0 && m_result != CURLE_OK) {
        throw Failure(m_result);
    }
    return copied;
}

// False at the end of the body, and after a failure.
bool CHttpFile::Transfer::FillBuffer()
{
    if (HasUnread()) {
        return true;
    }
    m_body.clear();
    m_bodyRead = 0;
    if (m_paused) {
        m_paused = false;
        // Hands over, through TakeBody, the chunk that libcurl held back.
        if (const CURLcode result = curl_easy_pause(m_easy.get(), CURLPAUSE_CONT);
            result != CURLE_OK) {
            Finish(result);
        }
    }
    if (!m_finished) {
        DriveUntil(&Transfer::HasUnread);
    }
    return HasUnread();
}

// Cancel() wakes the poll, so that a wait for a server that holds its answer ends at once.
void CHttpFile::Transfer::DriveUntil(Condition reached)
{
    if (!m_canceled) {
        Perform();
    }
    while (!m_canceled && !m_finished && !(this->*reached)()) {
        curl_multi_poll(m_multi.get(), nullptr, 0, kLongestWaitMilliseconds, nullptr);
        if (!m_canceled) {
            Perform();
        }
    }
    if (m_canceled) {
        throw Canceled();
    }
}

void CHttpFile::Transfer::Perform()
{
    int running = 0;
    // With handles of its own, the multi interface fails only when memory runs out.
    if (curl_multi_perform(m_multi.get(), &running) != CURLM_OK) {
        Finish(CURLE_OUT_OF_MEMORY);
        return;
    }
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE) {
            Finish(message->data.result);
        }
    }
}

void CHttpFile::Transfer::Finish(CURLcode result)
{
    m_finished = true;
    m_result = result;
}

CInternetException* CHttpFile::Transfer::Failure(CURLcode code) const
{
    long osError = 0;
    if (m_easy) {
        curl_easy_getinfo(m_easy.get(), CURLINFO_OS_ERRNO, &osError);
    }
    return TransferFailure(code, osError, m_address, m_errorDetail);
}
