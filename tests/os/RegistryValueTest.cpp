// A value's data read back as the system reads it: UTF-16LE text and little-endian numbers.

#include "platform/os/private/RegistryValue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Wraps raw bytes in a value whose first member is zero, so only the bytes change between cases.
RegistryValue Bytes(std::vector<uint8_t> data)
{
    return RegistryValue{0, std::move(data)};
}

// units holds every whole little-endian code unit, embedded NULs included; text stops at the first
// NUL.
struct TextCase
{
    std::vector<uint8_t> data;
    std::u16string units;
    std::u16string text;
};

TEST(RegistryValue, TextIsUtf16LeUpToTheFirstNul)
{
    // An odd trailing byte is dropped ({'A',0,'B'} gives one unit), a leading NUL empties text but
    // not units, and a surrogate pair passes through as two units.
    const TextCase cases[] = {
        {{}, u"", u""},
        {{'h', 0, 'i', 0}, u"hi", u"hi"},
        {{'A', 0, 'B', 0, 0, 0, 'C', 0, 0, 0}, std::u16string(u"AB\0C\0", 5), u"AB"},
        {{0, 0, 'x', 0}, std::u16string(u"\0x", 2), u""},
        {{0xE9, 0x00, 0x2D, 0x4E, 0x3D, 0xD8, 0x00, 0xDE},
         u"\u00E9\u4E2D\U0001F600",
         u"\u00E9\u4E2D\U0001F600"},
        {{'A', 0, 'B'}, u"A", u"A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueUnits(Bytes(c.data)), c.units) << c.data.size() << " bytes";
        EXPECT_EQ(ValueText(Bytes(c.data)), c.text) << c.data.size() << " bytes";
    }
}

TEST(RegistryValue, DwordIsFourLittleEndianBytes)
{
    // The low byte comes first: 0x0C,0x17,0,0 reads as 0x170C = 5900.
    EXPECT_EQ(ValueDword(Bytes({0x0C, 0x17, 0x00, 0x00})), 5900u);
    EXPECT_EQ(ValueDword(Bytes({0x78, 0x56, 0x34, 0x12})), 0x12345678u);
    EXPECT_EQ(ValueDword(Bytes({0x00, 0x00, 0x00, 0xFF})), 4278190080u);
    EXPECT_EQ(ValueDword(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), 4294967295u);
    // Anything but exactly four bytes, fewer or more, gives no number.
    EXPECT_EQ(ValueDword(Bytes({})), std::nullopt);
    EXPECT_EQ(ValueDword(Bytes({0x0C, 0x17, 0x00})), std::nullopt);
    EXPECT_EQ(ValueDword(Bytes({0x0C, 0x17, 0x00, 0x00, 0x00})), std::nullopt);
}

}  // namespace
