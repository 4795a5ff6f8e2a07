#include "platform/os/RegistryFile.h"

#include <charconv>

#include "platform/os/CodePage.h"

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
constexpr std::string_view kArchitecturePrefix = "#arch=";
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;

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

// One character of the file's UTF-8 text; a byte that starts no character is taken as
// U+FFFD.
char32_t TakeUtf8(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > text.size()) {
        text.remove_prefix(1);
        return 0xFFFD;
    }
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            text.remove_prefix(1);
            return 0xFFFD;
        }
        ch = (ch << 6) | (next & 0x3F);
    }
    text.remove_prefix(length);
    return ch;
}

void AppendUnit(std::u16string& out, char32_t ch)
{
    if (ch >= 0x10000 && ch < 0x110000) {
        ch -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (ch >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
    } else {
        out.push_back(ch < 0x110000 ? static_cast<char16_t>(ch) : u'\uFFFD');
    }
}

// An escaped text up to its unescaped `close`, which is consumed. The escapes are C's,
// with \xNNNN (up to four hex digits) for a UTF-16 unit and \NNN for an octal one; any
// other escaped character stands for itself.
std::optional<std::u16string> TakeEscaped(std::string_view& text, char close)
{
    std::u16string out;
    while (!text.empty()) {
        const char c = text.front();
        if (c == close) {
            text.remove_prefix(1);
            return out;
        }
        if (c != '\\') {
            AppendUnit(out, TakeUtf8(text));
            continue;
        }
        text.remove_prefix(1);
        if (text.empty()) {
            return std::nullopt;
        }
        const char escaped = text.front();
        if (escaped == 'x') {
            text.remove_prefix(1);
            const auto unit = TakeNumber(text, 16, 4);
            if (!unit) {
                return std::nullopt;
            }
            out.push_back(static_cast<char16_t>(*unit));
            continue;
        }
        if (escaped >= '0' && escaped <= '7') {
            out.push_back(static_cast<char16_t>(*TakeNumber(text, 8, 3)));
            continue;
        }
        static constexpr std::string_view kLetters = "abtnvfre";
        static constexpr char16_t kCodes[] = {u'\a', u'\b', u'\t', u'\n',
                                              u'\v', u'\f', u'\r', 0x1B};
        const auto letter = kLetters.find(escaped);
        out.push_back(letter == std::string_view::npos ? static_cast<char16_t>(escaped)
                                                       : kCodes[letter]);
        text.remove_prefix(1);
    }
    return std::nullopt;
}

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

}  // namespace

class RegistryFile::Parser
{
public:
    Parser(RegistryFile& file, std::string_view text) : m_file(file), m_text(text) {}

    void Run()
    {
        if (NextLine() != kHeader) {
            return;
        }
        std::optional<KeyId> key;
        while (!m_text.empty()) {
            std::string_view line = NextLine();
            if (line.starts_with('[')) {
                line.remove_prefix(1);
                const auto path = TakeEscaped(line, ']');
                key = path ? m_file.AddKeyPath(*path) : std::nullopt;
            } else if (line.starts_with('"') || line.starts_with('@')) {
                if (key) {
                    ReadValue(*key, line);
                }
            } else if (!key && TakePrefix(line, kArchitecturePrefix)) {
                m_file.m_architecture = std::string(line);
            }
        }
    }

private:
    std::string_view NextLine()
    {
        const auto end = m_text.find('\n');
        std::string_view line = m_text.substr(0, end);
        m_text.remove_prefix(end == std::string_view::npos ? m_text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        return line;
    }

    void ReadValue(KeyId key, std::string_view line)
    {
        std::u16string name;
        if (TakePrefix(line, "\"")) {
            auto escaped = TakeEscaped(line, '"');
            if (!escaped) {
                return;
            }
            name = std::move(*escaped);
        } else {
            line.remove_prefix(1);  // '@', the default value
        }
        SkipBlanks(line);
        if (!TakePrefix(line, "=")) {
            return;
        }
        SkipBlanks(line);
        if (auto value = ReadData(line)) {
            m_file.m_keys[key].values[FoldCase(name)] = std::move(*value);
        }
    }

    std::optional<RegistryValue> ReadData(std::string_view line)
    {
        RegistryValue value;
        if (TakePrefix(line, "dword:")) {
            const auto number = TakeNumber(line, 16, 8);
            SkipBlanks(line);
            if (!number || !line.empty()) {
                return std::nullopt;
            }
            value.type = kRegDword;
            for (int shift = 0; shift < 32; shift += 8) {
                value.data.push_back(static_cast<uint8_t>(*number >> shift));
            }
            return value;
        }
        value.type = kRegSz;
        const bool hex = line.starts_with("hex(");
        if (TakePrefix(line, "str(") || TakePrefix(line, "hex(")) {
            const auto type = TakeNumber(line, 16, 8);
            if (!type || !TakePrefix(line, "):")) {
                return std::nullopt;
            }
            value.type = *type;
            if (hex) {
                return ReadHex(line, std::move(value));
            }
        } else if (TakePrefix(line, "hex:")) {
            value.type = kRegBinary;
            return ReadHex(line, std::move(value));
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

    // Comma-separated bytes; a line that ends in a backslash goes on in the next one.
    std::optional<RegistryValue> ReadHex(std::string_view line, RegistryValue value)
    {
        while (true) {
            SkipBlanks(line);
            if (line.empty()) {
                return value;
            }
            if (line == "\\") {
                if (m_text.empty()) {
                    return std::nullopt;
                }
                line = NextLine();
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

    RegistryFile& m_file;
    std::string_view m_text;
};

RegistryFile::RegistryFile() : m_keys(1) {}

RegistryFile RegistryFile::Parse(std::string_view text)
{
    RegistryFile file;
    Parser(file, text).Run();
    return file;
}

std::optional<RegistryFile::KeyId> RegistryFile::AddKeyPath(std::u16string_view path)
{
    KeyId key = kRoot;
    for (const auto name : SplitPath(path)) {
        if (name.empty()) {
            return std::nullopt;
        }
        const auto [it, added] =
            m_keys[key].subkeys.try_emplace(FoldCase(name), static_cast<KeyId>(m_keys.size()));
        key = it->second;
        if (added) {
            m_keys.emplace_back();
        }
    }
    return key;
}

bool RegistryFile::FindKey(KeyId from, std::u16string_view path, KeyId& found) const
{
    if (from >= m_keys.size()) {
        return false;
    }
    KeyId key = from;
    if (!path.empty()) {
        for (const auto name : SplitPath(path)) {
            const auto& subkeys = m_keys[key].subkeys;
            const auto it = subkeys.find(FoldCase(name));
            if (it == subkeys.end()) {
                return false;
            }
            key = it->second;
        }
    }
    found = key;
    return true;
}

const RegistryValue* RegistryFile::FindValue(KeyId key, std::u16string_view name) const
{
    if (key >= m_keys.size()) {
        return nullptr;
    }
    const auto& values = m_keys[key].values;
    const auto it = values.find(FoldCase(name));
    return it == values.end() ? nullptr : &it->second;
}
