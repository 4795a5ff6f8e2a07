#pragma once
// One registry hive in Wine's text format (system.reg, user.reg), read into keys and
// values. Whatever cannot be read is left out, never guessed: a text without the
// format's first line holds nothing, a bad key line drops the values under it, a bad
// value line drops that value.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RegistryValue
{
    uint32_t type = 0;
    std::vector<uint8_t> data;  // as the registry holds it: text in UTF-16LE
};

class RegistryFile
{
public:
    using KeyId = uint32_t;
    static constexpr KeyId kRoot = 0;

    RegistryFile();
    static RegistryFile Parse(std::string_view text);

    // "win64", "win32", or empty when the hive does not say.
    const std::string& Architecture() const { return m_architecture; }

    // The subkey at `path` (backslash-separated, case aside) below `from`; false when
    // there is none.
    bool FindKey(KeyId from, std::u16string_view path, KeyId& found) const;
    // The value of that name in the key (case aside; empty name: the default value).
    const RegistryValue* FindValue(KeyId key, std::u16string_view name) const;

private:
    struct Key
    {
        std::map<std::u16string, KeyId> subkeys;  // by folded name
        std::map<std::u16string, RegistryValue> values;
    };
    class Parser;

    // The key at `path`, made with its parents where missing; none for a path with an
    // empty name in it.
    std::optional<KeyId> AddKeyPath(std::u16string_view path);

    // Flat, so that a deeply nested hive never nests destructors.
    std::vector<Key> m_keys;
    std::string m_architecture;
};
