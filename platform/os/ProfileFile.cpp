/*
 * Reads a settings file line by line: ReadProfileFile splits the bounded text at newlines, drops a
 * trailing carriage return and hands each numbered line to a LineReader. The reader keeps the
 * current section, whether the program knows it, and every key already met with its line, and
 * turns each line into a value or into a complaint that quotes it.
 */
#include "platform/os/ProfileFile.h"

#include <algorithm>
#include <optional>

#include "platform/os/private/BoundedFile.h"

namespace {

// A quoted line is cut here: a complaint stays one line on the terminal.
constexpr std::size_t kQuoteLimit = 80;

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The line as the complaint shows it: the file may hold anything, and control characters
// would reach the user's terminal.
std::string Quoted(std::string_view line)
{
    std::string quoted = "\"";
    // Example: a 100-byte line shows its first 80 bytes followed by ...; tabs, escapes and DEL
    // become '?'.
    for (const char c : line.substr(0, kQuoteLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        quoted += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    return quoted + (line.size() > kQuoteLimit ? "...\"" : "\"");
}

class LineReader
{
public:
    LineReader(const std::filesystem::path& file, std::span<const ProfileKey> keys)
        : m_file(file.string()), m_keys(keys)
    {
    }

    void Read(std::string_view line, int number)
    {
        m_number = number;
        m_line = Trimmed(line);
        if (m_line.empty() || m_line.starts_with('#') || m_line.starts_with(';')) {
            return;
        }
        // "[]" is no header: it falls through to the key test and is complained of as neither
        // form.
        if (m_line.starts_with('[') && m_line.ends_with(']') && m_line.size() > 2) {
            OpenSection(Trimmed(m_line.substr(1, m_line.size() - 2)));
            return;
        }
        const auto equals = m_line.find('=');
        const std::string_view key = equals == std::string_view::npos
                                         ? std::string_view()
                                         : Trimmed(m_line.substr(0, equals));
        // Covers both a line without '=' and one that starts with it; an empty value after '=' is
        // still passed on to its key's check.
        if (key.empty()) {
            Ignore("is neither [section] nor key = value");
            return;
        }
        SetKey(key, Trimmed(m_line.substr(equals + 1)));
    }

    ProfileRead& Result() { return m_read; }

private:
    struct Seen
    {
        std::string section;
        std::string key;
        int line;
    };

    void OpenSection(std::string_view name)
    {
        m_section = name;
        m_sectionKnown = std::any_of(m_keys.begin(), m_keys.end(), [&](const ProfileKey& known) {
            return known.section == name;
        });
        // The complaint is made once, on the header; the keys under it are then dropped silently.
        if (!m_sectionKnown) {
            Complain("is not a known section; its lines are ignored");
        }
    }

    void SetKey(std::string_view key, std::string_view value)
    {
        // m_section stays empty until the first header, so keys above it are told apart from those
        // of an unknown section.
        if (!m_section) {
            Ignore("comes before any [section]");
            return;
        }
        if (!m_sectionKnown) {
            return;
        }
        const auto known = std::find_if(m_keys.begin(), m_keys.end(), [&](const ProfileKey& k) {
            return k.section == *m_section && k.key == key;
        });
        if (known == m_keys.end()) {
            Ignore("is not a known key of [" + *m_section + "]");
            return;
        }
        // Duplicates are looked up across the whole file, so reopening a section later does not
        // let a key be set twice.
        const auto seen = std::find_if(m_seen.begin(), m_seen.end(), [&](const Seen& s) {
            return s.section == *m_section && s.key == key;
        });
        if (seen != m_seen.end()) {
            Ignore("sets a key already set on line " + std::to_string(seen->line));
            return;
        }
        // Recorded before its value is checked: a key whose first value was rejected still makes a
        // later line for it a duplicate.
        m_seen.push_back({*m_section, std::string(key), m_number});
        if (const char* wrong = known->reject(value)) {
            Ignore(wrong);
            return;
        }
        m_read.values.push_back({*m_section, std::string(key), std::string(value)});
    }

    void Ignore(const std::string& why) { Complain(why + "; the line is ignored"); }

    void Complain(const std::string& what)
    {
        m_read.complaints.push_back(m_file + ':' + std::to_string(m_number) + ": " +
                                    Quoted(m_line) + ' ' + what);
    }

    std::string m_file;
    std::span<const ProfileKey> m_keys;
    ProfileRead m_read;
    std::optional<std::string> m_section;
    bool m_sectionKnown = false;
    std::vector<Seen> m_seen;
    // Points into the text that ReadProfileFile holds for the whole loop; complaints copy it
    // through Quoted.
    std::string_view m_line;
    int m_number = 0;
};

}  // namespace

ProfileRead ReadProfileFile(const std::filesystem::path& file, std::span<const ProfileKey> keys)
{
    const BoundedFile read = ReadBoundedFile(file, kProfileFileLimit);
    if (read.outcome == BoundedFile::Outcome::unusable) {
        return {{}, {file.string() + ": " + read.why + "; the file is ignored"}};
    }
    LineReader reader(file, keys);
    std::string_view rest = read.text;
    // Numbers start at 1; a final newline ends the loop rather than yielding an empty last line.
    for (int number = 1; !rest.empty(); ++number) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        reader.Read(line, number);
    }
    return std::move(reader.Result());
}
