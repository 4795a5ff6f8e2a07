#include "platform/os/private/RegistryFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <optional>

#include "platform/os/CodePage.h"
#include "platform/os/private/CaseMapping.h"
#include "platform/os/private/RegistryText.h"

namespace {

using namespace registry_text;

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
//
// A lookup goes through every key line of a hive that holds thousands, and nearly all of
// them share their first names with the key looked up; so plain ASCII and the escaped
// separator, which are most of any real path, are compared here byte by byte, and only
// other escapes and characters go through the decoder and the case tables.
PathMatch MatchPath(std::string_view path, std::u32string_view key)
{
    std::size_t matched = 0;  // key.size() + 1: a separator after the whole key
    const auto Matches = [&](char32_t folded) {
        if (matched > key.size()) {
            return true;  // past the key: the path is only read on
        }
        const char32_t expected = matched < key.size() ? key[matched] : kSeparator;
        ++matched;
        return folded == expected;
    };
    Units units;
    while (true) {
        const auto c = static_cast<unsigned char>(path.empty() ? 0x80 : path.front());
        if (c < 0x80 && c != '\\' && c != ']') {
            if (!Matches(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c)) {
                return PathMatch::kNone;
            }
            path.remove_prefix(1);
            continue;
        }
        if (c == '\\' && path.size() > 1 && path[1] == '\\') {
            if (!Matches(kSeparator)) {
                return PathMatch::kNone;
            }
            path.remove_prefix(2);
            continue;
        }
        switch (TakeEscapedCharacter(path, ']', units)) {
            case Escaped::kBad:
                return PathMatch::kNone;
            case Escaped::kClose:
                return matched == key.size()       ? PathMatch::kExact
                       : matched == key.size() + 1 ? PathMatch::kBelow
                                                   : PathMatch::kNone;
            case Escaped::kCharacter:
                break;
        }
        for (int i = 0; i < units.count; ++i) {
            const char16_t unit = units.unit[i];
            if (!Matches(unit == u'\\' ? kSeparator : SimpleCaseFold(unit))) {
                return PathMatch::kNone;
            }
        }
    }
}

// The key's path as a key line spells it without escapes, when every name is printable
// ASCII save the backslash and the bracket: its folded bytes, the escaped separator
// between names. Empty when a name holds anything else.
struct PlainSpelling
{
    explicit PlainSpelling(std::u32string_view key)
    {
        for (const char32_t unit : key) {
            if (unit == kSeparator) {
                bytes += "\\\\";
            } else if (unit >= 0x20 && unit < 0x7F && unit != '\\' && unit != ']') {
                bytes.push_back(static_cast<char>(unit));
            } else {
                bytes.clear();
                break;
            }
        }
        // A byte of the text equals a letter here case aside when it does with this bit set.
        for (const char c : bytes) {
            caseBits.push_back(c >= 'a' && c <= 'z' ? 0x20 : 0);
        }
    }

    std::string bytes;
    std::string caseBits;
};

// Bytes from the front of `text` that equal the spelling's, case aside; eight at a time
// as far as both go on.
std::size_t PlainlyEqualBytes(std::string_view text, const PlainSpelling& spelling)
{
    const std::string_view spelled = spelling.bytes;
    std::size_t i = 0;
    for (; i + 8 <= spelled.size() && i + 8 <= text.size(); i += 8) {
        uint64_t textWord = 0;
        uint64_t spelledWord = 0;
        uint64_t caseWord = 0;
        std::memcpy(&textWord, text.data() + i, 8);
        std::memcpy(&spelledWord, spelled.data() + i, 8);
        std::memcpy(&caseWord, spelling.caseBits.data() + i, 8);
        if (const uint64_t differ = (textWord | caseWord) ^ spelledWord; differ != 0) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                       : std::countl_zero(differ);
            return i + static_cast<std::size_t>(bit / 8);
        }
    }
    for (; i < spelled.size() && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c | static_cast<unsigned char>(spelling.caseBits[i])) !=
            static_cast<unsigned char>(spelled[i])) {
            break;
        }
    }
    return i;
}

// Whether the key line whose path starts `text` (which goes on to the end of the hive)
// surely names neither the key spelled so nor a key below it: it leaves the spelling at a
// plain character, one that is no escape and cannot fold into ASCII, or at a separator
// where a name goes on. Nearly every key line of a hive does so within its first names,
// which costs a few instructions a word; what it cannot tell, MatchPath does.
bool PlainlyDiffers(std::string_view text, const PlainSpelling& spelling)
{
    const std::string_view spelled = spelling.bytes;
    const std::size_t i = PlainlyEqualBytes(text, spelling);
    if (i == spelled.size()) {
        return false;
    }
    if (i == text.size()) {
        return true;  // the hive ends inside the path
    }
    // Past a backslash that began the separator the text may hold any other escape.
    if (i > 0 && spelled[i] == '\\' && spelled[i - 1] == '\\') {
        return false;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    const bool separator = c == '\\' && i + 1 < text.size() && text[i + 1] == '\\';
    return (c < 0x80 && c != '\\') || separator;
}

// Where the key lines start: a bit for each byte of the text. A text of nothing but key
// lines costs an eighth of its size more, where a list of the lines would cost several
// times its size; a real hive, with a key line every couple of hundred bytes, about 25
// bytes a key line.
class KeyLineStarts
{
public:
    KeyLineStarts() = default;
    explicit KeyLineStarts(std::size_t textSize) : m_words((textSize + 63) / 64), m_end(textSize) {}

    void Add(std::size_t offset) { m_words[offset / 64] |= uint64_t{1} << (offset % 64); }

    // The first key line at `offset` or after it; the end of the text when there is none.
    std::size_t NextFrom(std::size_t offset) const
    {
        std::size_t word = offset / 64;
        if (word >= m_words.size()) {
            return m_end;
        }
        uint64_t bits = m_words[word] & (~uint64_t{0} << (offset % 64));
        while (bits == 0) {
            if (++word == m_words.size()) {
                return m_end;
            }
            bits = m_words[word];
        }
        return word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
    }

private:
    std::vector<uint64_t> m_words;
    std::size_t m_end = 0;
};

}  // namespace

struct RegistryFile::Hive
{
    // Into `text`, which is never too long for one.
    using Offset = uint32_t;
    static_assert(kLargestText <= UINT32_MAX);

    struct Key
    {
        FoldedPath path;               // from the root
        std::vector<Offset> keyLines;  // those that name exactly this key, in order
        std::optional<std::map<std::u16string, RegistryValue>> values;  // by folded name
    };

    // The text, in the one of the two that holds it.
    std::string ownedText;
    HiveMemory textMemory;
    std::string_view text;
    KeyLineStarts keyLineStarts;

    // What lookups have found. A deque, so that a value found stays where it is while
    // later lookups add keys.
    std::mutex mutex;
    std::deque<Key> keys{1};  // kRoot first
    std::map<FoldedPath, KeyId> ids;

    // The key line's text after its '['.
    std::string_view KeyPath(std::size_t keyLine) const
    {
        return Lines(text.substr(keyLine)).Next().substr(1);
    }

    // The lines after the key line, up to the next one.
    std::string_view KeyBody(std::size_t keyLine) const
    {
        Lines lines(text.substr(keyLine));
        lines.Next();
        const std::string_view rest = lines.Rest();
        return rest.substr(0, keyLineStarts.NextFrom(keyLine + 1) - (text.size() - rest.size()));
    }

    // Lookups under the lock. Memory running out leaves what they have found as it was,
    // but for a key that no id was given to.
    bool FindKey(KeyId from, std::u16string_view path, KeyId& found);
    const RegistryValue* FindValue(KeyId key, std::u16string_view name);
};

RegistryFile::RegistryFile() : m_hive(std::make_unique<Hive>()) {}
RegistryFile::RegistryFile(RegistryFile&&) noexcept = default;
RegistryFile& RegistryFile::operator=(RegistryFile&&) noexcept = default;
RegistryFile::~RegistryFile() = default;

RegistryFile RegistryFile::Parse(std::string text)
{
    if (text.size() > kLargestText) {
        return {};
    }
    try {
        RegistryFile file;
        file.m_hive->ownedText = std::move(text);
        file.m_hive->text = file.m_hive->ownedText;
        file.ReadKeyLines();
        return file;
    } catch (const std::bad_alloc&) {
        return {};  // what was read is freed by now, for this to fit
    }
}

RegistryFile RegistryFile::Parse(HiveMemory text)
{
    if (text.Size() > kLargestText) {
        return {};
    }
    try {
        RegistryFile file;
        file.m_hive->text = std::string_view(text.Data(), text.Size());
        file.m_hive->textMemory = std::move(text);
        file.ReadKeyLines();
        return file;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

void RegistryFile::ReadKeyLines()
{
    Hive& hive = *m_hive;
    const std::string_view all = hive.text;
    hive.keyLineStarts = KeyLineStarts(all.size());
    Lines lines(all);
    if (lines.Next() != kHeader) {
        return;
    }
    const char* const first = lines.Rest().data();
    const char* const end = all.data() + all.size();
    const auto LineAt = [&](const char* start) {
        Lines line(std::string_view(start, static_cast<std::size_t>(end - start)));
        return line.Next();
    };
    const auto AfterLineAt = [&](const char* start) {
        const auto* lineEnd = static_cast<const char*>(
            std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
        return lineEnd ? lineEnd + 1 : end;
    };

    // The last key line, and whether it names a key; read only when it matters, as the
    // values below one that does not are dropped unread.
    const char* lastKeyLine = nullptr;
    enum class InKey
    {
        kUnknown,
        kYes,
        kNo
    } inKey = InKey::kNo;
    const auto IsInKey = [&] {
        if (inKey == InKey::kUnknown) {
            inKey = NamesKey(LineAt(lastKeyLine).substr(1)) ? InKey::kYes : InKey::kNo;
        }
        return inKey == InKey::kYes;
    };
    // A hex value goes on in the next line when its line ends in a backslash, and takes
    // that line even when it looks like a key line. Values are read here only for such a
    // line, and only from where the last such reading stopped: null, the last key line's
    // end.
    const char* valuesReadTo = nullptr;
    const auto IsTakenByValue = [&](const char* line) {
        if (!IsInKey()) {
            return false;
        }
        const char* from = valuesReadTo ? valuesReadTo : AfterLineAt(lastKeyLine);
        Lines values(std::string_view(from, static_cast<std::size_t>(end - from)));
        ReadValues(values, line, nullptr);
        valuesReadTo = values.Rest().data();
        return valuesReadTo > line;
    };
    // Whether the line that ends at the line break before `line` ends in a backslash;
    // the header's, the first, ends in none.
    const auto AfterBackslash = [&](const char* line) {
        const char* previousEnd = line - 1;
        if (previousEnd[-1] == '\r') {
            --previousEnd;
        }
        return previousEnd > first && previousEnd[-1] == '\\';
    };

    // Only lines that start with '[' or '#' can matter: they are found by the byte they
    // start with, rather than line by line through the values between them.
    const auto NextLineStartingWith = [&](char c, const char* from) {
        while (from < end) {
            const auto* found = static_cast<const char*>(
                std::memchr(from, c, static_cast<std::size_t>(end - from)));
            if (!found) {
                break;
            }
            if (found == first || found[-1] == '\n') {
                return found;
            }
            from = found + 1;
        }
        return end;
    };
    const char* nextKey = NextLineStartingWith('[', first);
    const char* nextComment = NextLineStartingWith('#', first);
    while (nextKey < end || nextComment < end) {
        if (nextKey < nextComment) {
            if (!(AfterBackslash(nextKey) && IsTakenByValue(nextKey))) {
                hive.keyLineStarts.Add(static_cast<std::size_t>(nextKey - all.data()));
                lastKeyLine = nextKey;
                inKey = InKey::kUnknown;
                valuesReadTo = nullptr;
            }
            nextKey = NextLineStartingWith('[', nextKey + 1);
        } else {
            const std::string_view rest(nextComment, static_cast<std::size_t>(end - nextComment));
            if (rest.starts_with(kArchitecturePrefix) && !IsInKey()) {
                m_architecture =
                    std::string(LineAt(nextComment).substr(kArchitecturePrefix.size()));
            }
            nextComment = NextLineStartingWith('#', nextComment + 1);
        }
    }
}

bool RegistryFile::FindKey(KeyId from, std::u16string_view path, KeyId& found) const
{
    const std::lock_guard lock(m_hive->mutex);
    try {
        return m_hive->FindKey(from, path, found);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

const RegistryValue* RegistryFile::FindValue(KeyId key, std::u16string_view name) const
{
    const std::lock_guard lock(m_hive->mutex);
    try {
        return m_hive->FindValue(key, name);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool RegistryFile::Hive::FindKey(KeyId from, std::u16string_view path, KeyId& found)
{
    if (from >= keys.size()) {
        return false;
    }
    if (path.empty()) {
        found = from;
        return true;
    }
    FoldedPath key = keys[from].path;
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
    if (const auto known = ids.find(key); known != ids.end()) {
        found = known->second;
        return true;
    }

    // A key is there when a key line names it or a key below it.
    bool there = false;
    std::vector<Offset> naming;
    const PlainSpelling spelling(key);
    for (std::size_t at = keyLineStarts.NextFrom(0); at < text.size();
         at = keyLineStarts.NextFrom(at + 1)) {
        if (!spelling.bytes.empty() && PlainlyDiffers(text.substr(at + 1), spelling)) {
            continue;
        }
        const PathMatch match = MatchPath(KeyPath(at), key);
        there = there || match != PathMatch::kNone;
        if (match == PathMatch::kExact) {
            naming.push_back(static_cast<Offset>(at));
        }
    }
    if (!there) {
        return false;
    }
    // Should the id not be recorded, the key added is never handed out: the next lookup
    // of its path adds it again.
    const auto id = static_cast<KeyId>(keys.size());
    keys.push_back({key, std::move(naming), std::nullopt});
    ids.emplace(std::move(key), id);
    found = id;
    return true;
}

const RegistryValue* RegistryFile::Hive::FindValue(KeyId key, std::u16string_view name)
{
    if (key >= keys.size()) {
        return nullptr;
    }
    Key& found = keys[key];
    if (!found.values) {
        // A key named by several key lines holds the values below each of them. They are
        // kept only once all are read, so that a reading cut short is not taken for all.
        std::map<std::u16string, RegistryValue> values;
        for (const Offset keyLine : found.keyLines) {
            const std::string_view body = KeyBody(keyLine);
            Lines lines(body);
            ReadValues(lines, body.data() + body.size(), &values);
        }
        found.values = std::move(values);
    }
    const auto it = found.values->find(FoldCase(name));
    return it == found.values->end() ? nullptr : &it->second;
}
