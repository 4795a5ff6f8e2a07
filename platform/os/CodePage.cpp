#include "platform/os/CodePage.h"

#include <climits>
#include <cwchar>
#include <cwctype>
#include <optional>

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

// Walks the text one character of the code page at a time: visit(pos, length, wide) for
// each. A byte that starts no character (or starts one cut short) stands for itself:
// visit(pos, 1, nullopt), and the next byte is read afresh. An embedded NUL is one byte.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit)
{
    std::mbstate_t state{};
    std::size_t pos = 0;
    while (pos < text.size()) {
        wchar_t wide = 0;
        const std::size_t length =
            std::mbrtowc(&wide, text.data() + pos, text.size() - pos, &state);
        if (length == kInvalid || length == kIncomplete) {
            state = std::mbstate_t{};
            visit(pos, std::size_t{1}, std::optional<wchar_t>());
            ++pos;
            continue;
        }
        const std::size_t consumed = length == 0 ? 1 : length;
        visit(pos, consumed, std::optional<wchar_t>(wide));
        pos += consumed;
    }
}

}  // namespace

std::string::size_type FindLastCharCp(const std::string& text, char ch)
{
    std::string::size_type found = std::string::npos;
    ForEachCharacter(text, [&](std::size_t pos, std::size_t length, std::optional<wchar_t>) {
        if (length == 1 && text[pos] == ch) {
            found = pos;
        }
    });
    return found;
}

std::u16string Utf16FromAnsi(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](std::size_t, std::size_t, std::optional<wchar_t> wide) {
        if (wide) {
            AppendUtf16(out, static_cast<char32_t>(*wide));
        } else {
            out.push_back(kReplacement);
        }
    });
    return out;
}

std::string UpperCaseCp(std::string_view text)
{
    std::string upper;
    upper.reserve(text.size());
    ForEachCharacter(text, [&](std::size_t pos, std::size_t length, std::optional<wchar_t> wide) {
        char encoded[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t written =
            wide ? std::wcrtomb(encoded, static_cast<wchar_t>(std::towupper(*wide)), &state)
                 : kInvalid;
        if (written == kInvalid) {
            upper.append(text.substr(pos, length));
        } else {
            upper.append(encoded, written);
        }
    });
    return upper;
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
