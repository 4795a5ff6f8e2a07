#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Wine's registry text format: the escapes of its texts and key paths, its lines and
// its value lines.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/private/RegistryFile.h"

namespace registry_text {

inline constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
inline constexpr std::string_view kArchitecturePrefix = "#arch=";

// One character as UTF-16: one unit, or two for a surrogate pair.
struct Units
{
    char16_t unit[2] = {};
    int count = 0;
};

Units ToUnits(char32_t ch);

enum class Escaped
{
    kCharacter,
    kClose,
    kBad
};

// The next character of an escaped text that ends at an unescaped `close`, which is
// consumed; kBad when the text is cut short. The escapes are C's, with \xNNNN (up to four
// hex digits) for a UTF-16 unit and \NNN for an octal one; any other escaped character,
// \x without a hex digit after it too, stands for itself, as Wine reads it.
Escaped TakeEscapedCharacter(std::string_view& text, char close, Units& units);

std::optional<std::u16string> TakeEscaped(std::string_view& text, char close);

std::vector<std::u16string_view> SplitPath(std::u16string_view path);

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

bool IsValueLine(std::string_view line);

// Reads the value lines from where `lines` is to `end`, or past it when a value there goes
// on in the lines after, into `values` when given. Of two values of the same name, the
// later is kept.
void ReadValues(Lines& lines, const char* end, std::map<std::u16string, RegistryValue>* values);

// Whether the path of a key line (the text after its '[') names a key: one that reads,
// with no empty name in it.
bool NamesKey(std::string_view path);

}  // namespace registry_text
