#include "platform/os/CodePage.h"

#include <climits>
#include <cwchar>
#include <cwctype>

namespace {

constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);
constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);
constexpr char16_t kReplacement = u'\uFFFD';

void AppendUtf16(std::u16string& out, char32_t ch)
{
    if (ch >= 0x110000 || (ch >= 0xD800 && ch < 0xE000)) {
        out.push_back(kReplacement);
    } else if (ch >= 0x10000) {
        ch -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (ch >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(ch));
    }
}

}  // namespace

std::string::size_type FindLastCharCp(const std::string& text, char ch)
{
    std::string::size_type found = std::string::npos;
    std::mbstate_t state{};
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        const std::size_t length = std::mbrlen(text.data() + pos, text.size() - pos, &state);
        if (length == kInvalid || length == kIncomplete) {
            // A byte that starts no character stands for itself, as in the system's own
            // character functions.
            state = std::mbstate_t{};
            if (text[pos] == ch) {
                found = pos;
            }
            ++pos;
            continue;
        }
        if (length <= 1 && text[pos] == ch) {
            found = pos;
        }
        pos += length == 0 ? 1 : length;  // an embedded NUL is one byte long
    }
    return found;
}

std::u16string Utf16FromAnsi(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::mbstate_t state{};
    std::size_t pos = 0;
    while (pos < text.size()) {
        wchar_t wide = 0;
        const std::size_t length =
            std::mbrtowc(&wide, text.data() + pos, text.size() - pos, &state);
        if (length == kInvalid || length == kIncomplete) {
            state = std::mbstate_t{};
            out.push_back(kReplacement);
            ++pos;
            continue;
        }
        AppendUtf16(out, static_cast<char32_t>(wide));
        pos += length == 0 ? 1 : length;
    }
    return out;
}

std::string AnsiFromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::mbstate_t state{};
    char bytes[MB_LEN_MAX];
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t ch = text[i];
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state);
        if (length == kInvalid) {
            state = std::mbstate_t{};
            out.push_back('?');
        } else {
            out.append(bytes, length);
        }
    }
    return out;
}

std::u16string FoldCase(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t& unit : out) {
        if (unit < 0xD800 || unit >= 0xE000) {
            const std::wint_t lower = std::towlower(unit);
            if (lower < 0x10000) {
                unit = static_cast<char16_t>(lower);
            }
        }
    }
    return out;
}
