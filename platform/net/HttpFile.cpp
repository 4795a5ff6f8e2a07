#include "platform/net/private/Transfer.h"

namespace {

CInternetException* MisuseOfClosedFile()
{
    return new CInternetException(CURLE_BAD_FUNCTION_ARGUMENT, "The download has been closed.");
}

}  // namespace

CHttpFile::CHttpFile(std::unique_ptr<Transfer> transfer) : m_transfer(std::move(transfer)) {}

CHttpFile::~CHttpFile() = default;

// The body arrives once, in order: the only places to seek are its start, while
// nothing has been read, and its end, which tells the length.
LONGLONG CHttpFile::Seek(LONGLONG offset, unsigned from)
{
    if (!m_transfer) {
        throw MisuseOfClosedFile();
    }
    if (offset == 0 && from == end) {
        return m_transfer->ContentLength();
    }
    if (offset == 0 && from == begin && !m_transfer->ReadStarted()) {
        return 0;
    }
    throw new CInternetException(CURLE_BAD_FUNCTION_ARGUMENT,
                                 "The download can be read only once, from its start.");
}

unsigned CHttpFile::Read(void* buffer, unsigned count)
{
    if (!m_transfer) {
        throw MisuseOfClosedFile();
    }
    return m_transfer->Read(static_cast<char*>(buffer), count);
}

std::string CHttpFile::GetFileName() const
{
    return m_transfer ? FileNameOfPath(m_transfer->Address().path) : std::string();
}

void CHttpFile::Close()
{
    m_transfer.reset();
}
