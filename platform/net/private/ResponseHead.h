#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_NET)
#error "platform/net/private belongs to the internet layer: include platform/net/Internet.h"
#endif
// The head of the response that answers a request, told apart from the interim heads
// (1xx) and from the redirections that the transfer follows on its own.

#include <string>
#include <string_view>

class ResponseHead
{
public:
    // One header line as it arrived, line end included. Lines after the answer's head
    // (the trailers of a chunked body) change nothing.
    void Take(std::string_view line);

    bool Complete() const { return m_complete; }
    long Status() const { return m_status; }
    // The status line's reason phrase; empty when the server gave none.
    const std::string& Reason() const { return m_reason; }
    // Whether the body comes encoded (compressed), so that its length is not the file's.
    bool Encoded() const { return m_encoded; }

private:
    void TakeStatusLine(std::string_view line);

    long m_status = 0;
    std::string m_reason;
    bool m_redirects = false;
    bool m_encoded = false;
    bool m_complete = false;
};
