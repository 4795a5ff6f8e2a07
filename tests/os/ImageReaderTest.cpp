// The image reader on images that are whole, and on images damaged at each place where a
// size, an offset or a count from the file could lead it outside the file.

#include <gtest/gtest.h>

#include <functional>

#include "platform/os/WindowsImage.h"
#include "platform/os/private/ImageReader.h"
#include "tests/os/TestImage.h"

namespace {

// Two names exported plainly and one, TickCount, forwarded to kernel32's GetTickCount.
const TestImageExports kComServer{{"DllRegisterServer", "DllCanUnloadNow"},
                                  {"TickCount=kernel32.GetTickCount"}};

std::string ComServer()
{
    return MakeTestImage(kComServer);
}

}  // namespace

TEST(ImageReader, ReadsTheWidthAndEveryExportedNameForwardedOrNot)
{
    // ReadImage takes the file's bytes and returns a value that tests false for anything it cannot
    // read.
    const auto narrow = image::ReadImage(ComServer());
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->machine, 0x14c);
    EXPECT_EQ(narrow->optionalMagic, 0x10b);
    // Names come back sorted, the forwarded one among them.
    EXPECT_EQ(narrow->exportNames,
              (std::vector<std::string>{"DllCanUnloadNow", "DllRegisterServer", "TickCount"}));

    // The second argument sets the machine; an image for 0x8664 carries the 0x20b optional header
    // of PE32+ and the same names.
    const auto wide = image::ReadImage(MakeTestImage(kComServer, 0x8664));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->machine, 0x8664);
    EXPECT_EQ(wide->optionalMagic, 0x20b);
    EXPECT_EQ(wide->exportNames, narrow->exportNames);
}

TEST(ImageReader, AnImageWithoutAnExportTableExportsNothing)
{
    std::string bytes = ComServer();
    // Zeroing the words at 0xB8 and 0xBC, the export table's place and size in this image, leaves
    // no export table; the image still reads, with no names.
    PutU32(bytes, 0xB8, 0);
    PutU32(bytes, 0xBC, 0);
    const auto read = image::ReadImage(bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->exportNames.empty());
}

// One way of damaging the test image; what becomes the test's name, so it holds letters only.
struct Damage
{
    const char* what;
    std::function<void(std::string&)> apply;
};

// Several counts are chosen to overflow or overreach: 0xFFFFFFFF names, whose table needs four
// bytes each, and 0x10001 functions, one more than 16-bit ordinals can index. An ordinal of 3
// points past three functions, indexed 0 to 2.
class DamagedImage : public testing::TestWithParam<Damage>
{
};

// The undamaged image must read first, so a failure comes from the damage alone.
TEST_P(DamagedImage, IsNoImage)
{
    std::string bytes = ComServer();
    ASSERT_TRUE(image::ReadImage(bytes));
    GetParam().apply(bytes);
    EXPECT_FALSE(image::ReadImage(bytes));
}

// The test image holds three exports: its tables stand at 0x228 (functions), 0x234
// (names) and 0x240 (ordinals), and the section runs to the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Reader, DamagedImage,
    testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }},
        Damage{"OnlyMZ", [](std::string& b) { b.resize(2); }},
        Damage{"PeHeaderPastTheEnd", [](std::string& b) { PutU32(b, 0x3C, 0xFFFFFFFC); }},
        Damage{"PeHeaderAtTheLastBytes",
               [](std::string& b) { PutU32(b, 0x3C, static_cast<uint32_t>(b.size() - 2)); }},
        Damage{"NotPe", [](std::string& b) { b.replace(0x40, 2, "NE"); }},
        Damage{"CutInTheFileHeader", [](std::string& b) { b.resize(0x50); }},
        Damage{"CutInTheOptionalHeader", [](std::string& b) { b.resize(0x100); }},
        Damage{"CutBeforeTheExportTable", [](std::string& b) { b.resize(0x200); }},
        Damage{"OptionalHeaderPastTheEnd", [](std::string& b) { PutU16(b, 0x54, 0xFFFF); }},
        Damage{"OptionalHeaderShorterThanItsKind", [](std::string& b) { PutU16(b, 0x54, 64); }},
        Damage{"UnknownOptionalHeader", [](std::string& b) { PutU16(b, 0x58, 0x107); }},
        Damage{"SectionTablePastTheEnd", [](std::string& b) { PutU16(b, 0x46, 0x20); }},
        Damage{"MoreSectionsThanWindowsLoads",
               [](std::string& b) {
                   // With 40-byte entries from 0x138, the 97 entries end at 0x1060, and the new
                   // size puts the file's end 0x1000 past that, so only the count is at fault.
                   PutU16(b, 0x46, 97);
                   b.resize(0x138 + 97 * 40 + 0x1000);  // the table is in the file
               }},
        Damage{"ExportTableOutsideTheFile", [](std::string& b) { PutU32(b, 0xB8, 0x7FFFFFF0); }},
        Damage{"ExportTableAtTheTopOfTheAddressSpace",
               [](std::string& b) { PutU32(b, 0xB8, 0xFFFFFFF0); }},
        Damage{"ExportTableAcrossTheSectionsEnd",
               [](std::string& b) {
                   // With the section's address 0x1000 at file offset 0x200 and running to the
                   // file's end, this puts the export table 20 bytes before the end, fewer than
                   // the 40 bytes an export directory takes.
                   PutU32(b, 0xB8, static_cast<uint32_t>(0x1000 + b.size() - 0x200 - 20));
               }},
        Damage{"SectionDataPastTheFile", [](std::string& b) { PutU32(b, 0x14C, 0x10000000); }},
        Damage{"SectionDataAtTheTopOfTheFileOffsets",
               [](std::string& b) { PutU32(b, 0x14C, 0xFFFFFF00); }},
        Damage{"HugeNameCount", [](std::string& b) { PutU32(b, 0x218, 0xFFFFFFFF); }},
        Damage{"MoreFunctionsThanOrdinalsCanName",
               [](std::string& b) { PutU32(b, 0x214, 0x10001); }},
        Damage{"NameTableOutsideTheFile", [](std::string& b) { PutU32(b, 0x220, 0x90000000); }},
        Damage{"NameOutsideTheFile", [](std::string& b) { PutU32(b, 0x234, 0x00FFFFFF); }},
        Damage{"LastNameWithoutItsEnd",
               [](std::string& b) {
                   // The section stops one byte short, before the last name's zero.
                   const auto size = static_cast<uint32_t>(b.size() - 0x200 - 1);
                   // Both section sizes are cut alike, so neither can be used to reach the last
                   // byte.
                   PutU32(b, 0x140, size);
                   PutU32(b, 0x148, size);
               }},
        Damage{"OrdinalPastTheFunctionTable", [](std::string& b) { PutU16(b, 0x240, 3); }}),
    [](const auto& info) { return std::string(info.param.what); });

// The first bytes of a file and whether LooksLikeWindowsImage should accept them; the head up to
// the file header's end is enough.
struct Head
{
    const char* what;
    std::string bytes;
    bool looksLikeImage;
};

class FileHead : public testing::TestWithParam<Head>
{
};

TEST_P(FileHead, LooksLikeAWindowsImageOnlyWithAWholeFileHeader)
{
    // The three machine types are accepted alike; a head one byte short of 0x58, a PE offset
    // beyond the head, an NE signature, ELF, text and heads too short to hold an offset are
    // refused.
    EXPECT_EQ(LooksLikeWindowsImage(GetParam().bytes), GetParam().looksLikeImage);
}

// The file header ends at 0x58 in the test image.
INSTANTIATE_TEST_SUITE_P(
    Reader, FileHead,
    testing::Values(Head{"Whole32BitImage", ComServer(), true},
                    Head{"Whole64BitImage", MakeTestImage(kComServer, 0x8664), true},
                    Head{"ArmImage", MakeTestImage(kComServer, 0xAA64), true},
                    Head{"UpToTheFileHeadersEnd", ComServer().substr(0, 0x58), true},
                    Head{"OneByteShort", ComServer().substr(0, 0x57), false},
                    Head{"PeHeaderPastTheHead",
                         [] {
                             // 0x100 bytes, while the PE header offset now says 0x1000, past them.
                             std::string head = ComServer().substr(0, 0x100);
                             PutU32(head, 0x3C, 0x1000);
                             return head;
                         }(),
                         false},
                    Head{"SixteenBitImage",
                         [] {
                             std::string head = ComServer();
                             // The length 4 keeps both zero bytes: built from the literal alone
                             // the string would stop at the first zero, replacing four bytes with
                             // two.
                             head.replace(0x40, 4, std::string("NE\0\0", 4));
                             return head;
                         }(),
                         false},
                    Head{"Elf",
                         std::string("\x7f"
                                     "ELF\x02\x01\x01",
                                     7) +
                             std::string(80, '\0'),
                         false},
                    Head{"Text", "not a library\n", false}, Head{"MZAlone", "MZ", false},
                    Head{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.what); });
