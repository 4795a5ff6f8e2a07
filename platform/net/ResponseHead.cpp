/*
 * Reads a response's header lines, one per call, and keeps the status, reason phrase, redirect
 * flag and encoded flag of the latest head only. A status line clears what the head before it
 * left, so interim and redirect heads give way to the next one. The blank line after a final head
 * marks it complete.
 */
#include "platform/net/private/ResponseHead.h"

#include <cctype>
#include <charconv>

#include "platform/os/AsciiCase.h"

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsHeader(std::string_view line, std::string_view name)
{
    const size_t colon = line.find(':');
    return colon != std::string_view::npos && EqualAsciiCaseAside(line.substr(0, colon), name);
}

std::string_view HeaderValue(std::string_view line)
{
    return Trimmed(line.substr(line.find(':') + 1));
}

bool IsInterim(long status)
{
    return status >= 100 && status < 200;
}

bool IsRedirection(long status)
{
    return status >= 300 && status < 400;
}

}  // namespace

void ResponseHead::Take(std::string_view line)
{
    if (m_complete) {
        return;
    }
    // The line arrives with its line ending. Trimming removes it, so the blank line that closes a
    // head becomes empty.
    line = Trimmed(line);
    if (line.empty()) {
        // libcurl follows every redirection that names a location, and fails the
        // transfer once there are too many; either way another head or the end follows.
        m_complete = !IsInterim(m_status) && !m_redirects;
    } else if (line.starts_with("HTTP/")) {
        TakeStatusLine(line);
    } else if (IsRedirection(m_status) && IsHeader(line, "Location")) {
        m_redirects = !HeaderValue(line).empty();
    } else if (IsHeader(line, "Content-Encoding")) {
        const std::string_view encoding = HeaderValue(line);
        m_encoded = !encoding.empty() && !EqualAsciiCaseAside(encoding, "identity");
    }
}

// "HTTP/1.1 404 Not Found"; HTTP/2 gives no reason phrase.
void ResponseHead::TakeStatusLine(std::string_view line)
{
    m_status = 0;
    m_reason.clear();
    m_redirects = false;
    m_encoded = false;
    const size_t codeStart = line.find(' ');
    if (codeStart == std::string_view::npos) {
        return;
    }
    const std::string_view rest = line.substr(codeStart + 1);
    // For '404 Not Found', from_chars gives 404 and leaves codeEnd at the space. HTTP/2's '200'
    // gives 200 and an empty reason.
    const auto [codeEnd, error] = std::from_chars(rest.data(), rest.data() + rest.size(), m_status);
    if (error != std::errc()) {
        m_status = 0;
        return;
    }
    m_reason = Trimmed(rest.substr(codeEnd - rest.data()));
}
