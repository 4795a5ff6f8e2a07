#include "catalog/SearchTerm.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

}  // namespace

void TrimWhiteSpace(std::string& text)
{
    text.erase(0, text.find_first_not_of(kWhiteSpace));
    const auto last = text.find_last_not_of(kWhiteSpace);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string UpperCaseInCodePage(const std::string& text)
{
    std::string upper;
    upper.reserve(text.size());
    std::mbstate_t in{};
    std::size_t pos = 0;
    while (pos < text.size()) {
        wchar_t wide = 0;
        const std::size_t length = std::mbrtowc(&wide, text.data() + pos, text.size() - pos, &in);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            // Not a character of the code page: the byte goes through unchanged and the
            // next one starts afresh.
            in = std::mbstate_t{};
            upper += text[pos++];
            continue;
        }
        const std::size_t consumed = length == 0 ? 1 : length;  // an embedded zero byte
        char encoded[MB_LEN_MAX];
        std::mbstate_t out{};
        const std::size_t written = std::wcrtomb(encoded, std::towupper(wide), &out);
        if (written == static_cast<std::size_t>(-1)) {
            upper.append(text, pos, consumed);
        } else {
            upper.append(encoded, written);
        }
        pos += consumed;
    }
    return upper;
}
