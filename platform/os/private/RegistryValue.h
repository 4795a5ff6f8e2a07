#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error \
    "platform/os/private belongs to the Windows installation layer: include the public headers of platform/os"
#endif
// A registry value as the registry holds it, and its data read back the way the system
// reads it: text in UTF-16LE, a REG_DWORD as four little-endian bytes. The type codes are
// Registry.h's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RegistryValue
{
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

// Every UTF-16 unit of the data, NULs included (a REG_MULTI_SZ holds several texts); a
// last odd byte makes no unit.
std::u16string ValueUnits(const RegistryValue& value);

// The text of a value: its units up to the first NUL, or all of them when none ends it.
std::u16string ValueText(const RegistryValue& value);

// The number of a value of exactly four bytes; none for any other size.
std::optional<uint32_t> ValueDword(const RegistryValue& value);
