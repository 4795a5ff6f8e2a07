#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// One registry hive in Wine's text format (system.reg, user.reg). Whatever cannot be read
// is left out, never guessed: a text without the format's first line holds nothing, a bad
// key line drops the values under it, a bad value line drops that value.
//
// A program asks for a handful of keys of a hive that holds thousands, so reading only
// finds where the key lines are; a key's path is read when a lookup compares it, and its
// values when they are first asked for.
//
// A hive that is too large, or that memory runs out reading, is unreadable: it holds
// nothing. Finding the key lines costs an eighth of the text's size, whatever it holds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/private/HiveMemory.h"
#include "platform/os/private/RegistryValue.h"

// Lookups may come from several threads at once.
class RegistryFile
{
public:
    using KeyId = uint32_t;
    static constexpr KeyId kRoot = 0;

    RegistryFile();
    RegistryFile(RegistryFile&&) noexcept;
    RegistryFile& operator=(RegistryFile&&) noexcept;
    ~RegistryFile();
    // A real prefix's system.reg is about 2 MiB; a text larger than this is not a hive.
    static constexpr std::size_t kLargestText = 64 * 1024 * 1024;

    // The text is kept, and read as lookups need it.
    static RegistryFile Parse(std::string text);
    static RegistryFile Parse(HiveMemory text);

    // "win64", "win32", or empty when the hive does not say.
    const std::string& Architecture() const { return m_architecture; }

    // The subkey at `path` (backslash-separated, case aside) below `from`; false when
    // there is none, or when memory runs out looking. The same key is always given the
    // same id.
    bool FindKey(KeyId from, std::u16string_view path, KeyId& found) const;
    // The value of that name in the key (case aside; empty name: the default value), or
    // null, also when memory runs out reading the key. It stays where it is as long as the
    // file does.
    const RegistryValue* FindValue(KeyId key, std::u16string_view name) const;

private:
    struct Hive;

    void ReadKeyLines();

    // The text and what lookups have read of it so far.
    std::unique_ptr<Hive> m_hive;
    std::string m_architecture;
};
