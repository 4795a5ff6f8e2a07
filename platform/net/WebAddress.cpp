/*
 * Turns a caller's text into a WebAddress. It percent-encodes each byte that may not stand in a
 * URL, hands the result to libcurl's URL parser, and reads back the normalized whole, path, host
 * and port. Only http and https addresses pass. FileNameOfPath then takes the last name of such an
 * encoded path.
 */
#include "platform/net/private/WebAddress.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr size_t kLongestFileName = 255;

bool IsHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool StartsEscape(std::string_view text, size_t at)
{
    // The length test makes a '%' with fewer than two characters after it, such as "%4" at the end
    // of the text, count as no escape, so it is encoded as "%25".
    return text[at] == '%' && at + 2 < text.size() && IsHexDigit(text[at + 1]) &&
           IsHexDigit(text[at + 2]);
}

// A backslash may stand: addresses written the Windows way separate names with it, and
// the file name is cut there.
bool MayStandInAddress(unsigned char c)
{
    // Keeps printable ASCII from '!' to '~' apart from the listed characters; space, controls, DEL
    // and bytes from 0x80 up are encoded. Testing c > ' ' first also keeps NUL away from strchr,
    // which would otherwise find the terminator.
    return c > ' ' && c < 0x7F && std::strchr("\"<>^`{|}", c) == nullptr;
}

// A '%' that starts no escape is a percent sign of the name itself, and is encoded.
std::string EncodeForbiddenBytes(std::string_view text)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A space (0x20) becomes "%20" from c >> 4 = 2 and c & 0xF = 0, and the UTF-8 bytes 0xC3
        // 0xA9 become "%C3%A9".
        if (StartsEscape(text, i) || (c != '%' && MayStandInAddress(c))) {
            encoded += text[i];
        } else {
            encoded += '%';
            encoded += kHexDigits[c >> 4];
            encoded += kHexDigits[c & 0xF];
        }
    }
    return encoded;
}

struct UrlHandleCleanup
{
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::string Component(CURLU* handle, CURLUPart which, unsigned flags = 0)
{
    char* text = nullptr;
    // Any failure, such as a part the address does not have, reads as an empty string.
    if (curl_url_get(handle, which, &text, flags) != CURLUE_OK) {
        return {};
    }
    std::string copy = text;
    curl_free(text);
    return copy;
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(const char* text)
{
    // UrlHandleCleanup frees the handle on every return below.
    const std::unique_ptr<CURLU, UrlHandleCleanup> handle(curl_url());
    if (text == nullptr || !handle ||
        curl_url_set(handle.get(), CURLUPART_URL, EncodeForbiddenBytes(text).c_str(), 0) !=
            CURLUE_OK) {
        return std::nullopt;
    }
    const std::string scheme = Component(handle.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") {
        return std::nullopt;
    }
    return WebAddress{
        Component(handle.get(), CURLUPART_URL), Component(handle.get(), CURLUPART_PATH),
        Component(handle.get(), CURLUPART_HOST),
        Component(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT), scheme == "https"};
}

std::string FileNameOfPath(const std::string& path)
{
    // "/a/b%20c.txt" gives "b%20c.txt" and "C:x" gives "x"; with no separator the whole path is
    // kept, and substr cuts it to kLongestFileName characters.
    const size_t separator = path.find_last_of("/\\:");
    const size_t start = separator == std::string::npos ? 0 : separator + 1;
    return path.substr(start, kLongestFileName);
}
