/*
 * Converts between the locale's multibyte code page and UTF-16 without losing bytes.
 * ForEachCharacter decodes with mbrtowc, and each byte that does not decode becomes the lone unit
 * 0xDC00 plus the byte, which AnsiFromUtf16 turns back into that byte. The search helpers match
 * one-byte characters only, so a trail byte inside a multibyte character is never taken for the
 * byte sought. Everything follows the current LC_CTYPE, which SelectAnsiCodePage sets from the
 * environment.
 */
#include "platform/os/CodePage.h"

#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <optional>

#include "platform/os/private/CaseMapping.h"

namespace {

// The two failure results of mbrtowc: no valid character here, and a character cut off by the end
// of the text.
constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);
constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);
constexpr char kReplacement = '?';
// Raw bytes travel through UTF-16 as unpaired low surrogates; decoded characters are never
// surrogates, so they cannot be confused with these.
constexpr char16_t kFirstByteUnit = 0xDC00;
constexpr char16_t kLastByteUnit = 0xDCFF;

bool IsSurrogate(char32_t ch)
{
    return ch >= 0xD800 && ch < 0xE000;
}

void AppendUtf16(std::u16string& out, char32_t ch)
{
    // U+1F600 leaves 0xF600, which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (ch >= 0x10000) {
        ch -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (ch >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(ch));
    }
}

// Walks the text one character of the code page at a time: visit(pos, length, wide) for
// each, until it returns false. A byte that starts no character (or starts one cut short,
// or one that is no Unicode scalar value) stands for itself: visit(pos, 1, nullopt), and
// the next byte is read afresh. An embedded NUL is one byte.
template <class Visit>
void ForEachCharacter(std::string_view text, Visit visit)
{
    std::mbstate_t state{};
    std::size_t pos = 0;
    while (pos < text.size()) {
        wchar_t wide = 0;
        const std::size_t length =
            std::mbrtowc(&wide, text.data() + pos, text.size() - pos, &state);
        const auto ch = static_cast<char32_t>(wide);
        // The shift state is reset below so that a bad byte cannot spoil the decoding of the next
        // one.
        if (length == kInvalid || length == kIncomplete || ch >= 0x110000 || IsSurrogate(ch)) {
            state = std::mbstate_t{};
            if (!visit(pos, std::size_t{1}, std::optional<char32_t>())) {
                return;
            }
            ++pos;
            continue;
        }
        // mbrtowc returns 0 for NUL; counting it as one byte keeps the loop moving.
        const std::size_t consumed = length == 0 ? 1 : length;
        if (!visit(pos, consumed, std::optional<char32_t>(ch))) {
            return;
        }
        pos += consumed;
    }
}

}  // namespace

void SelectAnsiCodePage()
{
    // One category that names no installed locale makes the whole setting fail; the code
    // page needs only LC_CTYPE.
    if (!std::setlocale(LC_ALL, "")) {
        std::setlocale(LC_CTYPE, "");
    }
    // That is the codeset of the plain C locale; switching LC_CTYPE to UTF-8 lets bytes from 0x80
    // decode instead of all standing for themselves.
    if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

std::string::size_type FindLastCharCp(const std::string& text, char ch)
{
    std::string::size_type found = std::string::npos;
    ForEachCharacter(text, [&](std::size_t pos, std::size_t length, std::optional<char32_t>) {
        // Every match overwrites the last, so the scan runs to the end and keeps the final one.
        if (length == 1 && text[pos] == ch) {
            found = pos;
        }
        return true;
    });
    return found;
}

std::string_view::size_type FindFirstOfCp(std::string_view text, std::string_view chars)
{
    std::string_view::size_type found = std::string_view::npos;
    ForEachCharacter(text, [&](std::size_t pos, std::size_t length, std::optional<char32_t>) {
        // Returning false stops the walk at the first match.
        if (length == 1 && chars.find(text[pos]) != std::string_view::npos) {
            found = pos;
            return false;
        }
        return true;
    });
    return found;
}

std::u16string Utf16FromAnsi(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    ForEachCharacter(text, [&](std::size_t pos, std::size_t, std::optional<char32_t> ch) {
        if (ch) {
            AppendUtf16(out, *ch);
        } else {
            // An undecodable byte 0xFF becomes 0xDCFF.
            out.push_back(
                static_cast<char16_t>(kFirstByteUnit + static_cast<unsigned char>(text[pos])));
        }
        return true;
    });
    return out;
}

std::string UpperCaseCp(std::string_view text)
{
    std::string upper;
    upper.reserve(text.size());
    ForEachCharacter(text, [&](std::size_t pos, std::size_t length, std::optional<char32_t> ch) {
        char encoded[MB_LEN_MAX];
        std::mbstate_t state{};
        const std::size_t written =
            ch ? std::wcrtomb(encoded, static_cast<wchar_t>(SimpleUpperCase(*ch)), &state)
               : kInvalid;
        // Bytes that did not decode, or an uppercase form the code page cannot encode, are copied
        // as they were, so the output may differ in length only where a character's two cases
        // encode differently.
        if (written == kInvalid) {
            upper.append(text.substr(pos, length));
        } else {
            upper.append(encoded, written);
        }
        return true;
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
        // The pair 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (ch >= kFirstByteUnit && ch <= kLastByteUnit) {
            out.push_back(static_cast<char>(ch - kFirstByteUnit));
            continue;
        } else if (IsSurrogate(ch)) {
            out.push_back(kReplacement);
            continue;
        }
        const std::size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state);
        // A character the code page cannot encode becomes '?', and the shift state starts afresh.
        if (length == kInvalid) {
            state = std::mbstate_t{};
            out.push_back(kReplacement);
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
        // Each unit is folded on its own, so the length never changes.
        unit = static_cast<char16_t>(SimpleCaseFold(unit));
    }
    return out;
}
