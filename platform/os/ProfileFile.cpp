#include "platform/os/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/os/private/FileDescriptor.h"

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
    for (const char c : line.substr(0, kQuoteLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        quoted += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    return quoted + (line.size() > kQuoteLimit ? "...\"" : "\"");
}

// The file's bytes, or the complaint that it cannot be used; nothing when it is missing.
struct FileText
{
    std::string text;
    std::optional<std::string> complaint;
};

FileText ReadBounded(const std::filesystem::path& file)
{
    const auto fileIgnored = [&](const std::string& why) {
        return FileText{{}, file.string() + ": " + why + "; the file is ignored"};
    };
    // Non-blocking, so that a FIFO in the file's place cannot hold the program up.
    const UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        return errno == ENOENT
                   ? FileText{}
                   : fileIgnored("cannot be read (" + std::generic_category().message(errno) + ")");
    }
    struct stat status
    {
    };
    if (fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return fileIgnored("is not a regular file");
    }
    // One byte past the limit tells a file that grew after fstat from one at the limit.
    std::string text(kProfileFileLimit + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t count = read(fd.Get(), text.data() + size, text.size() - size);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return fileIgnored("cannot be read (" + std::generic_category().message(errno) + ")");
        }
        if (count == 0) {
            break;
        }
        size += static_cast<std::size_t>(count);
    }
    if (size > kProfileFileLimit) {
        return fileIgnored("is larger than " + std::to_string(kProfileFileLimit / 1024) + " KiB");
    }
    text.resize(size);
    return {std::move(text), std::nullopt};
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
        if (m_line.starts_with('[') && m_line.ends_with(']') && m_line.size() > 2) {
            OpenSection(Trimmed(m_line.substr(1, m_line.size() - 2)));
            return;
        }
        const auto equals = m_line.find('=');
        const std::string_view key = equals == std::string_view::npos
                                         ? std::string_view()
                                         : Trimmed(m_line.substr(0, equals));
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
        if (!m_sectionKnown) {
            Complain("is not a known section; its lines are ignored");
        }
    }

    void SetKey(std::string_view key, std::string_view value)
    {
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
        const auto seen = std::find_if(m_seen.begin(), m_seen.end(), [&](const Seen& s) {
            return s.section == *m_section && s.key == key;
        });
        if (seen != m_seen.end()) {
            Ignore("sets a key already set on line " + std::to_string(seen->line));
            return;
        }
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
    std::string_view m_line;
    int m_number = 0;
};

}  // namespace

ProfileRead ReadProfileFile(const std::filesystem::path& file, std::span<const ProfileKey> keys)
{
    const FileText read = ReadBounded(file);
    if (read.complaint) {
        return {{}, {*read.complaint}};
    }
    LineReader reader(file, keys);
    std::string_view rest = read.text;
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
