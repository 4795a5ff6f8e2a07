/*
 * Decodes the raw bytes of a registry value as little-endian UTF-16 text or as a 32-bit number; a
 * trailing odd byte is dropped.
 */
#include "platform/os/private/RegistryValue.h"

std::u16string ValueUnits(const RegistryValue& value)
{
    std::u16string units(value.data.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(value.data[2 * i] | value.data[2 * i + 1] << 8);
    }
    return units;
}

std::u16string ValueText(const RegistryValue& value)
{
    const std::u16string units = ValueUnits(value);
    // With no zero unit, find gives npos and substr keeps every unit.
    return units.substr(0, units.find(u'\0'));
}

std::optional<uint32_t> ValueDword(const RegistryValue& value)
{
    if (value.data.size() != 4) {
        return std::nullopt;
    }
    uint32_t number = 0;
    // Bytes are little-endian: 01 00 00 00 gives 1, 00 01 00 00 gives 256.
    for (int i = 3; i >= 0; --i) {
        number = number << 8 | value.data[static_cast<std::size_t>(i)];
    }
    return number;
}
