#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_NET)
#error "platform/net/private belongs to the internet layer: include platform/net/Internet.h"
#endif
// One GET over libcurl's multi interface, driven by its reader alone: the transfer moves
// only while a read waits for bytes, and stops (paused) once a small buffer is full, so
// that a body of any size passes through the same few kilobytes.

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/Internet.h"
#include "platform/net/private/ResponseHead.h"
#include "platform/net/private/WebAddress.h"

struct CInternetSession::Transfers
{
    std::mutex lock;
    bool closed = false;
    std::vector<CHttpFile::Transfer*> running;
};

struct CHttpFile::Transfer
{
public:
    // Throws when the session is closed already.
    Transfer(WebAddress address, const std::string& agent,
             std::shared_ptr<CInternetSession::Transfers> session);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Drives the request until the answer's head has arrived. Throws when the address
    // cannot be opened and for an HTTP error status.
    void AwaitHead();
    // The length that the answer announced; -1 when it announced none.
    LONGLONG ContentLength() const;
    bool ReadStarted() const { return m_readStarted; }
    // Fills the buffer up to `count` bytes unless the body ends first. Throws once the
    // bytes that arrived before a failure have been read.
    unsigned Read(char* buffer, unsigned count);
    const WebAddress& Address() const { return m_address; }
    // From any thread, with the session's lock held: the wait in progress, and every
    // later one, gives up.
    void Cancel();

private:
    struct MultiCleanup
    {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };
    struct EasyCleanup
    {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct ListCleanup
    {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    using Condition = bool (Transfer::*)() const;

    static size_t TakeHeaderLine(char* data, size_t size, size_t count, void* transfer);
    static size_t TakeBody(char* data, size_t size, size_t count, void* transfer);

    void Configure(const std::string& agent);
    void TrustChosenCertificates();
    void DriveUntil(Condition reached);
    void Perform();
    void Finish(CURLcode result);
    bool FillBuffer();
    bool HeadArrived() const { return m_head.Complete(); }
    bool HasUnread() const { return Unread() > 0; }
    size_t Unread() const { return m_body.size() - m_bodyRead; }
    CInternetException* Failure(CURLcode code) const;

    WebAddress m_address;
    std::shared_ptr<CInternetSession::Transfers> m_session;
    std::atomic<bool> m_canceled{false};
    std::unique_ptr<CURLM, MultiCleanup> m_multi;
    std::unique_ptr<curl_slist, ListCleanup> m_requestHeaders;
    std::unique_ptr<CURL, EasyCleanup> m_easy;
    // libcurl's own words for the last failure, such as why a certificate was refused.
    char m_errorDetail[CURL_ERROR_SIZE] = {};
    ResponseHead m_head;
    std::string m_body;
    size_t m_bodyRead = 0;
    bool m_paused = false;
    bool m_readStarted = false;
    bool m_finished = false;
    CURLcode m_result = CURLE_OK;
};
