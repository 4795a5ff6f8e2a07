// The import and delay-load tables as the image reader reads them, from images made byte
// by byte and then damaged the ways a hostile file would.

#include <gtest/gtest.h>

#include <functional>

#include "platform/os/private/ImageReader.h"
#include "tests/os/TestImage.h"
#include "tests/os/TestImportImage.h"

namespace {

// The first section header follows the 32-bit optional header, which begins at 0x58 in these
// images (0x58 + 28 is the image base below) and is 224 bytes long.
constexpr std::size_t kSectionHeader = 0x58 + 224;

// Where the section's sizes stand: virtual and raw.
void SetSectionSize(std::string& image, uint32_t size)
{
    // A section header keeps its virtual size at offset 8 and its raw size at offset 16; both are
    // set, so the reader sees the section end at the same byte.
    PutU32(image, kSectionHeader + 8, size);
    PutU32(image, kSectionHeader + 16, size);
}

TEST(ImportTable, ReadsTheImportedAndTheDelayLoadedLibrariesInTheirOrder)
{
    const auto image =
        image::ReadImage(MakeImportingImage({"KERNEL32.dll", "physics.dll"}, {"steam_api.dll"}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->imports, (std::vector<std::string>{"KERNEL32.dll", "physics.dll"}));
    EXPECT_EQ(image->delayImports, std::vector<std::string>{"steam_api.dll"});
}

TEST(ImportTable, ADelayLoadTableOfVirtualAddressesIsReadFromTheImageBase)
{
    std::string file = MakeImportingImage({}, {"old.dll"});
    // The delay-load descriptor under test lies 20 bytes into the section: its attributes come
    // first, and its name's address follows 4 bytes after them.
    const std::size_t descriptor = kImportSectionOffset + 20;
    PutU32(file, 0x58 + 28, 0x400000);  // the image base
    PutU32(file, descriptor, 0);        // attributes: virtual addresses
    // The name's address becomes the image base plus its place in the section, so old.dll is found
    // only by a reader that subtracts 0x400000 first.
    PutU32(file, descriptor + 4, 0x400000 + kImportSectionAddress + 20 + 64);
    const auto image = image::ReadImage(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->delayImports, std::vector<std::string>{"old.dll"});
}

TEST(ImportTable, ReadsAThousandImportsAndTheLongestName)
{
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        names.push_back("lib" + std::to_string(i) + ".dll");
    }
    // 251 letters and ".dll" make 255 characters; the case further down adds one letter, and that
    // name is refused.
    names.push_back(std::string(251, 'n') + ".dll");  // 255 characters
    const auto image = image::ReadImage(MakeImportingImage(names));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->imports, names);
}

TEST(ImportTable, RefusesTablesThatLeaveTheFileOrNeverEnd)
{
    const struct
    {
        const char* damage;
        std::function<std::string()> make;
    } cases[] = {
        {"the table outside every section",
         [] {
             auto file = MakeImportingImage({"a.dll"});
             PutU32(file, kImportEntry, 0x9000);
             return file;
         }},
        {"a name's address outside every section",
         [] {
             auto file = MakeImportingImage({"a.dll"});
             // Offset 12 of an import descriptor holds its name's address; 0x7000 lies in no
             // section.
             PutU32(file, kImportSectionOffset + 12, 0x7000);
             return file;
         }},
        {"a name without its terminating byte",
         [] {
             auto file = MakeImportingImage({"a.dll"});
             // This drops the file's last byte, the last name's terminating zero, and shrinks the
             // section to match, so that name runs into the section's end.
             file.pop_back();
             SetSectionSize(file, static_cast<uint32_t>(file.size() - kImportSectionOffset));
             return file;
         }},
        {"descriptors to the section's end with no zero one",
         [] {
             auto file = MakeImportingImage({"a.dll"});
             // Every four bytes after the first descriptor are filled up to the file's end, so no
             // all-zero descriptor is left to end the table.
             for (std::size_t at = kImportSectionOffset + 20; at + 4 <= file.size(); at += 4) {
                 PutU32(file, at, kImportSectionAddress + 40);  // every field names "a.dll"
             }
             return file;
         }},
        {"a name longer than a file name can be",
         [] { return MakeImportingImage({std::string(252, 'n') + ".dll"}); }},
        {"more descriptors than any linker writes",
         [] { return MakeImportingImage(std::vector<std::string>(4097, "a.dll")); }},
        {"a delay-load name below the image base",
         [] {
             auto file = MakeImportingImage({}, {"old.dll"});
             PutU32(file, 0x58 + 28, 0x400000);
             // The attributes now claim virtual addresses, so the relative address left in place
             // falls below the 0x400000 base.
             PutU32(file, kImportSectionOffset + 20, 0);  // the name's address is relative
             return file;
         }},
    };
    for (const auto& [damage, make] : cases) {
        EXPECT_FALSE(image::ReadImage(make())) << damage;
    }
}

TEST(ImportTable, FindsASectionByName)
{
    const std::string file = MakeImportingImage({"a.dll"});
    // .idata is found at file offset 0x200 and runs to the file's end; an unknown name, or a
    // two-byte file, gives an empty view rather than an error.
    EXPECT_EQ(image::SectionNamed(file, ".idata"), std::string_view(file).substr(0x200));
    EXPECT_EQ(image::SectionNamed(file, ".apiset"), std::string_view());
    EXPECT_EQ(image::SectionNamed("MZ", ".idata"), std::string_view());
}

}  // namespace
