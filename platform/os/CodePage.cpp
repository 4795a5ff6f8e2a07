#include "platform/os/CodePage.h"

#include <cwchar>

std::string::size_type FindLastCharCp(const std::string& text, char ch)
{
    std::string::size_type found = std::string::npos;
    std::mbstate_t state{};
    std::string::size_type pos = 0;
    while (pos < text.size()) {
        const std::size_t length = std::mbrlen(text.data() + pos, text.size() - pos, &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            // An invalid or cut-off sequence: step one byte, as the system's own
            // character functions do, and start afresh.
            state = std::mbstate_t{};
            if (text[pos] == ch) {
                found = pos;
            }
            ++pos;
            continue;
        }
        if (length == 1 && text[pos] == ch) {
            found = pos;
        }
        pos += length == 0 ? 1 : length;  // an embedded NUL is one byte long
    }
    return found;
}
