#include "platform/os/private/ApiSets.h"

#include <cstdint>
#include <optional>

#include "platform/os/AsciiCase.h"

namespace {

constexpr uint32_t kSchemaVersion = 6;
constexpr std::size_t kNamespaceSize = 28;
constexpr std::size_t kEntrySize = 24;
// An API set's name is a library's, which Windows holds to 255 characters: a longer one
// names nothing, and the bound keeps a hostile schema's names small.
constexpr uint32_t kLongestName = 255;

// The number at `offset` of `bytes`, or none past its end.
std::optional<uint32_t> U32(std::string_view bytes, uint64_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 4) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= uint32_t{static_cast<unsigned char>(bytes[offset + i])} << (8 * i);
    }
    return value;
}

// A UTF-16 name of the schema, lowered; API set names are ASCII, and one that is not
// matches no name of a file.
std::optional<std::string> AsciiName(std::string_view bytes, uint32_t offset, uint32_t length)
{
    if (length % 2 != 0 || length / 2 > kLongestName || offset > bytes.size() ||
        bytes.size() - offset < length) {
        return std::nullopt;
    }
    std::string name;
    for (uint32_t i = 0; i < length; i += 2) {
        const unsigned char low = bytes[offset + i];
        if (bytes[offset + i + 1] != 0 || low >= 0x80) {
            return std::nullopt;
        }
        name += AsciiLowerCase(static_cast<char>(low));
    }
    return name;
}

}  // namespace

bool IsApiSetName(std::string_view name)
{
    auto startsWith = [name](std::string_view start) {
        return name.size() >= start.size() &&
               EqualAsciiCaseAside(name.substr(0, start.size()), start);
    };
    return startsWith("api-ms-win-") || startsWith("ext-ms-");
}

std::string ApiSetKey(std::string_view name)
{
    std::string key;
    for (char c : name.substr(0, name.rfind('-'))) {
        key += AsciiLowerCase(c);
    }
    return key;
}

std::set<std::string> ApiSetsWithHost(std::string_view section)
{
    std::set<std::string> names;
    const auto version = U32(section, 0);
    const auto count = U32(section, 12);
    const auto entries = U32(section, 16);
    if (section.size() < kNamespaceSize || version != kSchemaVersion || *count > kMostApiSets) {
        return {};
    }
    for (uint32_t i = 0; i < *count; ++i) {
        const uint64_t entry = uint64_t{*entries} + uint64_t{kEntrySize} * i;
        const auto nameOffset = U32(section, entry + 4);
        const auto hashedLength = U32(section, entry + 12);
        const auto valueOffset = U32(section, entry + 16);
        const auto valueCount = U32(section, entry + 20);
        if (!valueCount) {
            return {};
        }
        // A set with no host, or an empty one, is what a missing library is to its caller.
        const auto hostLength =
            *valueCount == 0 ? std::optional<uint32_t>(0) : U32(section, *valueOffset + 16);
        auto name = AsciiName(section, *nameOffset, *hashedLength);
        if (!hostLength) {
            return {};
        }
        if (name && *hostLength != 0) {
            names.insert(std::move(*name));
        }
    }
    return names;
}
