#include "platform/net/private/Transfer.h"
#include "platform/net/private/TransferErrors.h"
#include "platform/os/AppName.h"

namespace {

// The only state that the sessions of all threads share; C++ runs it once.
void InitialiseCurl()
{
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    static_cast<void>(initialised);
}

}  // namespace

// The proxy is always the one that the environment names; its parameters are unused.
CInternetSession::CInternetSession(const char* agent, DWORD, DWORD, const char*, const char*, DWORD)
    : m_agent(agent != nullptr ? agent : AfxGetAppName()),
      m_transfers(std::make_shared<Transfers>())
{
    InitialiseCurl();
}

CInternetSession::~CInternetSession()
{
    Close();
}

// Every request asks for a fresh copy and carries no headers of the caller's, as the
// program always asks: the flags and headers are unused.
CHttpFile* CInternetSession::OpenURL(const char* url, DWORD, DWORD, const char*, DWORD)
{
    std::optional<WebAddress> address = ParseWebAddress(url);
    if (!address) {
        throw InvalidAddress(url);
    }
    auto transfer =
        std::make_unique<CHttpFile::Transfer>(std::move(*address), m_agent, m_transfers);
    transfer->AwaitHead();
    return new CHttpFile(std::move(transfer));
}

// Each transfer belongs to its file and is released with it: closing only makes those
// still running give up.
void CInternetSession::Close()
{
    const std::lock_guard lock(m_transfers->lock);
    m_transfers->closed = true;
    for (CHttpFile::Transfer* transfer : m_transfers->running) {
        transfer->Cancel();
    }
}
