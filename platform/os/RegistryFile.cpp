#include "platform/os/RegistryFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>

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

// One character as UTF-16: one unit, or two for a surrogate pair.
struct Units
{
    char16_t unit[2] = {};
    int count = 0;
};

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

enum class Escaped
{
    kCharacter,
    kClose,
    kBad
};

// The next character of an escaped text that ends at an unescaped `close`, which is
// consumed; kBad when the text is cut short or holds a bad escape. The escapes are C's,
// with \xNNNN (up to four hex digits) for a UTF-16 unit and \NNN for an octal one; any
// other escaped character stands for itself.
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
    if (escaped == 'x') {
        text.remove_prefix(1);
        const auto unit = TakeNumber(text, 16, 4);
        if (!unit) {
            return Escaped::kBad;
        }
        units = {{static_cast<char16_t>(*unit)}, 1};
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

// The lines of a text, each without its line break (LF or CRLF).
class Lines
{
public:
    explicit Lines(std::string_view text) : m_rest(text) {}

    bool AtEnd() const { return m_rest.empty(); }
    std::string_view Rest() const { return m_rest; }

    std::string_view Next()
    {
        const auto end = m_rest.find('\n');
        std::string_view line = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        return line;
    }

private:
    std::string_view m_rest;
};

bool IsValueLine(std::string_view line)
{
    return line.starts_with('"') || line.starts_with('@');
}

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
            return ReadHex(line, lines, std::move(value));
        }
    } else if (TakePrefix(line, "hex:")) {
        value.type = kRegBinary;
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

// FoldCase one unit at a time. A lookup folds the units of every key line it compares,
// and towlower for each would cost more than the rest of the comparison.
class UnitFolder
{
public:
    UnitFolder()
    {
        std::u16string ascii(m_ascii.size(), u'\0');
        std::iota(ascii.begin(), ascii.end(), u'\0');
        std::copy_n(FoldCase(ascii).begin(), m_ascii.size(), m_ascii.begin());
    }

    char16_t operator()(char16_t unit) const
    {
        return unit < m_ascii.size() ? m_ascii[unit] : FoldCase(std::u16string_view(&unit, 1))[0];
    }

private:
    std::array<char16_t, 128> m_ascii;
};

// TakeEscapedCharacter for the path of a key line, quicker on plain ASCII, which is most of
// any real path: a lookup goes through thousands of key lines.
Escaped TakePathCharacter(std::string_view& path, Units& units)
{
    if (!path.empty()) {
        const char c = path.front();
        if (static_cast<unsigned char>(c) < 0x80 && c != '\\' && c != ']') {
            units = {{static_cast<char16_t>(c)}, 1};
            path.remove_prefix(1);
            return Escaped::kCharacter;
        }
    }
    return TakeEscapedCharacter(path, ']', units);
}

// A key's path as lookups compare it: the folded units of its names, with kSeparator, which
// no unit is, between them.
using FoldedPath = std::u32string;
constexpr char32_t kSeparator = 0x10000;

enum class PathMatch
{
    kNone,
    kExact,
    kBelow
};

// How the path of a key line stands to the key at `key` (not the root): it names that key,
// or a key below it, or neither (as when it does not read). It is decoded only as far as it
// matches, save that a match is read to its end: a path that does not read names no key.
PathMatch MatchPath(std::string_view path, std::u32string_view key, const UnitFolder& fold)
{
    std::size_t matched = 0;  // key.size() + 1: a separator after the whole key
    Units units;
    while (true) {
        switch (TakePathCharacter(path, units)) {
            case Escaped::kBad:
                return PathMatch::kNone;
            case Escaped::kClose:
                return matched == key.size()       ? PathMatch::kExact
                       : matched == key.size() + 1 ? PathMatch::kBelow
                                                   : PathMatch::kNone;
            case Escaped::kCharacter:
                break;
        }
        for (int i = 0; i < units.count && matched <= key.size(); ++i) {
            const char16_t unit = units.unit[i];
            const char32_t expected = matched < key.size() ? key[matched] : kSeparator;
            if ((unit == u'\\' ? kSeparator : fold(unit)) != expected) {
                return PathMatch::kNone;
            }
            ++matched;
        }
    }
}

}  // namespace

struct RegistryFile::Hive
{
    // A key line: `path` is its text after the '[', `body` the lines up to the next key
    // line. Both point into `text`.
    struct KeyLine
    {
        std::string_view path;
        std::string_view body;
    };
    struct Key
    {
        FoldedPath path;                    // from the root
        std::vector<std::size_t> keyLines;  // those that name exactly this key, in order
        std::optional<std::map<std::u16string, RegistryValue>> values;  // by folded name
    };

    std::string text;
    std::vector<KeyLine> keyLines;

    // What lookups have found. A deque, so that a value found stays where it is while
    // later lookups add keys.
    std::mutex mutex;
    std::deque<Key> keys{1};  // kRoot first
    std::map<FoldedPath, KeyId> ids;
};

RegistryFile::RegistryFile() : m_hive(std::make_unique<Hive>()) {}
RegistryFile::RegistryFile(RegistryFile&&) noexcept = default;
RegistryFile& RegistryFile::operator=(RegistryFile&&) noexcept = default;
RegistryFile::~RegistryFile() = default;

RegistryFile RegistryFile::Parse(std::string text)
{
    RegistryFile file;
    Hive& hive = *file.m_hive;
    hive.text = std::move(text);
    const std::string_view all = hive.text;
    // Wine writes a key line every couple of hundred bytes. Room for more costs only
    // address space, where growing would copy the lines and fault in fresh memory again.
    hive.keyLines.reserve(all.size() / 64);
    Lines lines(all);
    if (lines.Next() != kHeader) {
        return file;
    }
    // Whether the last key line names a key; read only when it matters, as the values
    // below one that does not are dropped unread.
    enum class InKey
    {
        kUnknown,
        kYes,
        kNo
    } inKey = InKey::kNo;
    const auto IsInKey = [&] {
        if (inKey == InKey::kUnknown) {
            inKey = NamesKey(hive.keyLines.back().path) ? InKey::kYes : InKey::kNo;
        }
        return inKey == InKey::kYes;
    };
    // A hex value goes on in the next line when its line ends in a backslash, and takes
    // that line even when it looks like a key line. Values are read here only for such a
    // line, and only from where the last such reading stopped.
    const char* valuesReadTo = nullptr;
    const auto IsTakenByValue = [&](std::string_view line) {
        if (!IsInKey()) {
            return false;
        }
        Lines values(all.substr(static_cast<std::size_t>(valuesReadTo - all.data())));
        ReadValues(values, line.data(), nullptr);
        valuesReadTo = values.Rest().data();
        return valuesReadTo > line.data();
    };

    bool afterBackslash = false;
    while (!lines.AtEnd()) {
        const std::string_view line = lines.Next();
        if (line.starts_with('[') && !(afterBackslash && IsTakenByValue(line))) {
            if (!hive.keyLines.empty()) {
                std::string_view& body = hive.keyLines.back().body;
                body = body.substr(0, static_cast<std::size_t>(line.data() - body.data()));
            }
            hive.keyLines.push_back({line.substr(1), lines.Rest()});
            inKey = InKey::kUnknown;
            valuesReadTo = lines.Rest().data();
        } else if (line.starts_with(kArchitecturePrefix) && !IsInKey()) {
            file.m_architecture = std::string(line.substr(kArchitecturePrefix.size()));
        }
        afterBackslash = line.ends_with('\\');
    }
    return file;
}

bool RegistryFile::FindKey(KeyId from, std::u16string_view path, KeyId& found) const
{
    Hive& hive = *m_hive;
    const std::lock_guard lock(hive.mutex);
    if (from >= hive.keys.size()) {
        return false;
    }
    if (path.empty()) {
        found = from;
        return true;
    }
    FoldedPath key = hive.keys[from].path;
    for (const auto name : SplitPath(path)) {
        if (name.empty()) {
            return false;
        }
        if (!key.empty()) {
            key.push_back(kSeparator);
        }
        for (const char16_t unit : FoldCase(name)) {
            key.push_back(unit);
        }
    }
    if (const auto known = hive.ids.find(key); known != hive.ids.end()) {
        found = known->second;
        return true;
    }

    // A key is there when a key line names it or a key below it.
    const UnitFolder fold;
    bool there = false;
    std::vector<std::size_t> naming;
    for (std::size_t i = 0; i < hive.keyLines.size(); ++i) {
        const PathMatch match = MatchPath(hive.keyLines[i].path, key, fold);
        there = there || match != PathMatch::kNone;
        if (match == PathMatch::kExact) {
            naming.push_back(i);
        }
    }
    if (!there) {
        return false;
    }
    found = static_cast<KeyId>(hive.keys.size());
    hive.keys.push_back({key, std::move(naming), std::nullopt});
    hive.ids.emplace(std::move(key), found);
    return true;
}

const RegistryValue* RegistryFile::FindValue(KeyId key, std::u16string_view name) const
{
    Hive& hive = *m_hive;
    const std::lock_guard lock(hive.mutex);
    if (key >= hive.keys.size()) {
        return nullptr;
    }
    Hive::Key& found = hive.keys[key];
    if (!found.values) {
        // A key named by several key lines holds the values below each of them.
        auto& values = found.values.emplace();
        for (const std::size_t keyLine : found.keyLines) {
            const std::string_view body = hive.keyLines[keyLine].body;
            Lines lines(body);
            ReadValues(lines, body.data() + body.size(), &values);
        }
    }
    const auto it = found.values->find(FoldCase(name));
    return it == found.values->end() ? nullptr : &it->second;
}
