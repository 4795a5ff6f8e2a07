/*
 * The string table as constant pairs of id and UTF-8 text, searched by id in FindString.
 */
#include <array>
#include <utility>

#include "res/Resources.h"

namespace res {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 1> kStrings = {{
    {101, "\xE5\x85\xB3\xE4\xBA\x8E Quenmar(&A)..."},  // "关于 Quenmar(&A)..."
}};

}  // namespace

std::string_view FindString(int id)
{
    for (const auto& [stringId, text] : kStrings) {
        if (stringId == id) {
            return text;
        }
    }
    // An unknown id gives an empty view, the same as an empty string.
    return {};
}

}  // namespace res
