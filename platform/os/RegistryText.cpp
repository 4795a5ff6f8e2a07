#include "platform/os/private/RegistryText.h"

#include <charconv>

#include "platform/os/CodePage.h"
#include "platform/os/Registry.h"

namespace registry_text {

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads up to `maxDigits` digits of `base` from the front of `text`.
std::optional<uint32_t> TakeNumber(std::string_view& text, int base, std::size_t maxDigits)
{
    const std::size_t length = std::min(text.size(), maxDigits);
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, number, base);
    if (error != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return number;
}

bool TakePrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix)) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
}

// One character of the file's UTF-8 text. A byte that starts no character is taken as
// U+DC00 plus the byte, as the code page conversion takes it, so that names that differ
// in such bytes stay different; an encoded surrogate or an overlong form is no character,
// or it would pass for one of those.
char32_t TakeUtf8(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    const char32_t notACharacter = 0xDC00 + lead;
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return notACharacter;
    }
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return notACharacter;
        }
        ch = (ch << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < kSmallest[length] || (ch >= 0xD800 && ch < 0xE000) || ch >= 0x110000) {
        text.remove_prefix(1);
        return notACharacter;
    }
    text.remove_prefix(length);
    return ch;
}

}  // namespace

Units ToUnits(char32_t ch)
{
    if (ch >= 0x10000 && ch < 0x110000) {
        ch -= 0x10000;
        return {{static_cast<char16_t>(0xD800 + (ch >> 10)),
                 static_cast<char16_t>(0xDC00 + (ch & 0x3FF))},
                2};
    }
    return {{ch < 0x110000 ? static_cast<char16_t>(ch) : u'\uFFFD'}, 1};
}

// The next character of an escaped text that ends at an unescaped `close`, which is
// consumed; kBad when the text is cut short. The escapes are C's, with \xNNNN (up to four
// hex digits) for a UTF-16 unit and \NNN for an octal one; any other escaped character,
// \x without a hex digit after it too, stands for itself, as Wine reads it.
Escaped TakeEscapedCharacter(std::string_view& text, char close, Units& units)
{
    if (text.empty()) {
        return Escaped::kBad;
    }
    const char c = text.front();
    if (c == close) {
        text.remove_prefix(1);
        return Escaped::kClose;
    }
    if (c != '\\') {
        units = ToUnits(TakeUtf8(text));
        return Escaped::kCharacter;
    }
    text.remove_prefix(1);
    if (text.empty()) {
        return Escaped::kBad;
    }
    const char escaped = text.front();
    if (escaped == 'x' && text.size() > 1 && IsHexDigit(text[1])) {
        text.remove_prefix(1);
        units = {{static_cast<char16_t>(*TakeNumber(text, 16, 4))}, 1};
        return Escaped::kCharacter;
    }
    if (escaped >= '0' && escaped <= '7') {
        units = {{static_cast<char16_t>(*TakeNumber(text, 8, 3))}, 1};
        return Escaped::kCharacter;
    }
    static constexpr std::string_view kLetters = "abtnvfre";
    static constexpr char16_t kCodes[] = {u'\a', u'\b', u'\t', u'\n', u'\v', u'\f', u'\r', 0x1B};
    const auto letter = kLetters.find(escaped);
    units = {{letter == std::string_view::npos ? static_cast<char16_t>(escaped) : kCodes[letter]},
             1};
    text.remove_prefix(1);
    return Escaped::kCharacter;
}

std::optional<std::u16string> TakeEscaped(std::string_view& text, char close)
{
    std::u16string out;
    Units units;
    while (true) {
        switch (TakeEscapedCharacter(text, close, units)) {
            case Escaped::kBad:
                return std::nullopt;
            case Escaped::kClose:
                return out;
            case Escaped::kCharacter:
                out.append(units.unit, units.count);
                break;
        }
    }
}

namespace {

std::vector<uint8_t> Utf16Bytes(std::u16string_view text)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 2 + 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});  // the stored text keeps its terminating zero
    return bytes;
}

}  // namespace

std::vector<std::u16string_view> SplitPath(std::u16string_view path)
{
    std::vector<std::u16string_view> names;
    while (true) {
        const auto separator = path.find(u'\\');
        names.push_back(path.substr(0, separator));
        if (separator == std::u16string_view::npos) {
            return names;
        }
        path.remove_prefix(separator + 1);
    }
}

bool IsValueLine(std::string_view line)
{
    return line.starts_with('"') || line.starts_with('@');
}

namespace {

// Comma-separated bytes; a line that ends in a backslash goes on in the next one.
std::optional<RegistryValue> ReadHex(std::string_view line, Lines& lines, RegistryValue value)
{
    while (true) {
        SkipBlanks(line);
        if (line.empty()) {
            return value;
        }
        if (line == "\\") {
            if (lines.AtEnd()) {
                return std::nullopt;
            }
            line = lines.Next();
            continue;
        }
        if (!IsHexDigit(line.front())) {
            return std::nullopt;
        }
        value.data.push_back(static_cast<uint8_t>(*TakeNumber(line, 16, 2)));
        SkipBlanks(line);
        if (!line.empty() && !TakePrefix(line, ",") && line != "\\") {
            return std::nullopt;
        }
    }
}

std::optional<RegistryValue> ReadData(std::string_view line, Lines& lines)
{
    RegistryValue value;
    if (TakePrefix(line, "dword:")) {
        const auto number = TakeNumber(line, 16, 8);
        SkipBlanks(line);
        if (!number || !line.empty()) {
            return std::nullopt;
        }
        value.type = REG_DWORD;
        for (int shift = 0; shift < 32; shift += 8) {
            value.data.push_back(static_cast<uint8_t>(*number >> shift));
        }
        return value;
    }
    value.type = REG_SZ;
    const bool hex = line.starts_with("hex(");
    if (TakePrefix(line, "str(") || TakePrefix(line, "hex(")) {
        const auto type = TakeNumber(line, 16, 8);
        if (!type || !TakePrefix(line, "):")) {
            return std::nullopt;
        }
        value.type = *type;
        if (hex) {
            return ReadHex(line, lines, std::move(value));
        }
    } else if (TakePrefix(line, "hex:")) {
        value.type = REG_BINARY;
        return ReadHex(line, lines, std::move(value));
    }
    if (!TakePrefix(line, "\"")) {
        return std::nullopt;
    }
    const auto text = TakeEscaped(line, '"');
    if (!text) {
        return std::nullopt;
    }
    value.data = Utf16Bytes(*text);
    return value;
}

struct NamedValue
{
    std::u16string foldedName;
    RegistryValue value;
};

// A value line, read on into the lines that continue it.
std::optional<NamedValue> ReadValue(std::string_view line, Lines& lines)
{
    std::u16string name;
    if (TakePrefix(line, "\"")) {
        auto escaped = TakeEscaped(line, '"');
        if (!escaped) {
            return std::nullopt;
        }
        name = std::move(*escaped);
    } else {
        line.remove_prefix(1);  // '@', the default value
    }
    SkipBlanks(line);
    if (!TakePrefix(line, "=")) {
        return std::nullopt;
    }
    SkipBlanks(line);
    auto value = ReadData(line, lines);
    if (!value) {
        return std::nullopt;
    }
    return NamedValue{FoldCase(name), std::move(*value)};
}

}  // namespace

// Reads the value lines from where `lines` is to `end`, or past it when a value there goes
// on in the lines after, into `values` when given. Of two values of the same name, the
// later is kept.
void ReadValues(Lines& lines, const char* end, std::map<std::u16string, RegistryValue>* values)
{
    while (lines.Rest().data() < end) {
        const std::string_view line = lines.Next();
        if (!IsValueLine(line)) {
            continue;
        }
        auto named = ReadValue(line, lines);
        if (named && values) {
            (*values)[std::move(named->foldedName)] = std::move(named->value);
        }
    }
}

// Whether the path of a key line (the text after its '[') names a key: one that reads,
// with no empty name in it.
bool NamesKey(std::string_view path)
{
    const auto decoded = TakeEscaped(path, ']');
    if (!decoded) {
        return false;
    }
    for (const auto name : SplitPath(*decoded)) {
        if (name.empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace registry_text
