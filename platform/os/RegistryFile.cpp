#include "platform/os/RegistryFile.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <numeric>
#include <optional>

#include "platform/os/CodePage.h"
#include "platform/os/RegistryText.h"

namespace {

using namespace registry_text;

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
