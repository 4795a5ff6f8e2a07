/*
 * Builds a minimal Windows image in memory: a DOS header, the PE signature, the file and optional
 * headers, one section header, and then a single section. That section holds an export directory,
 * its three tables and the name texts. MakeTestImage first gathers plain and forwarded exports
 * into one sorted list. It then builds the section, with every address counted from
 * kSectionAddress, and only after that writes the headers, because they need the section's final
 * size. PutU32 and PutU16 write little-endian values in place and never grow the string, so every
 * offset must already lie inside it.
 */
#include "tests/os/TestImage.h"

#include <algorithm>
#include <utility>

namespace {

// Every address inside the export data is this value plus an offset into `section`.
constexpr uint32_t kSectionAddress = 0x1000;
// This is also the size of the headers: the header string is zero-filled to exactly this length,
// and the section is appended right after it.
constexpr uint32_t kSectionFileOffset = 0x200;
constexpr std::size_t kExportDirectorySize = 40;

}  // namespace

// Writes the least significant byte first, so 0x1000 at offset 12 gives the bytes 00 10 00 00.
// operator[] checks no bounds, so offset + 4 must not exceed the size.
void PutU32(std::string& image, std::size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        image[offset + i] = static_cast<char>(value >> (8 * i));
    }
}

void PutU16(std::string& image, std::size_t offset, uint16_t value)
{
    image[offset] = static_cast<char>(value);
    image[offset + 1] = static_cast<char>(value >> 8);
}

std::string MakeTestImage(const TestImageExports& exports, uint16_t machine)
{
    // Only machine 0x8664 gets the 64-bit layout, which has a longer optional header and its own
    // magic and characteristics.
    const bool wide = machine == 0x8664;
    // name, and the forwarder text or empty
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& name : exports.names) {
        entries.emplace_back(name, "");
    }
    for (const auto& forwarded : exports.forwarded) {
        // Without '=', find gives npos: the name is then the whole text, and equals + 1 wraps to
        // 0, so the forwarder is the whole text too.
        const auto equals = forwarded.find('=');
        entries.emplace_back(forwarded.substr(0, equals), forwarded.substr(equals + 1));
    }
    // Sorting puts the names in ascending order, which makes name i, ordinal i and function i line
    // up.
    std::sort(entries.begin(), entries.end());
    const auto count = static_cast<uint32_t>(entries.size());

    // The section: directory, tables, then the texts, addressed from the section's start.
    std::string section(kExportDirectorySize + 10 * count, '\0');
    const uint32_t functions = kSectionAddress + kExportDirectorySize;
    const uint32_t names = functions + 4 * count;
    const uint32_t ordinals = names + 4 * count;
    // Appends a NUL-terminated text at the section's end and returns its address. It grows
    // `section`, so the directory and tables must be sized before the first call.
    auto text = [&](const std::string& value) {
        const auto address = static_cast<uint32_t>(kSectionAddress + section.size());
        section += value;
        section += '\0';
        return address;
    };
    // The library's name is the first text, placed right after the tables.
    PutU32(section, 12, text("test.dll"));
    PutU32(section, 16, 1);  // ordinal base
    PutU32(section, 20, count);
    PutU32(section, 24, count);
    PutU32(section, 28, functions);
    PutU32(section, 32, names);
    PutU32(section, 36, ordinals);
    for (uint32_t i = 0; i < count; ++i) {
        const auto& [name, forwarder] = entries[i];
        // Code would stand in a section of its own; the reader never looks at it.
        const uint32_t function = forwarder.empty() ? 0x3000 + 16 * i : text(forwarder);
        PutU32(section, functions - kSectionAddress + 4 * i, function);
        PutU32(section, names - kSectionAddress + 4 * i, text(name));
        // With ordinal base 1, export i has ordinal i + 1.
        PutU16(section, ordinals - kSectionAddress + 2 * i, static_cast<uint16_t>(i));
    }

    std::string image(kSectionFileOffset, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    // e_lfanew points at the PE signature, right after the 64-byte DOS header.
    PutU32(image, 0x3C, 0x40);
    image.replace(0x40, 4, std::string("PE\0\0", 4));
    // The section table follows the optional header directly: at 0x58 + 224 = 0x138, or 0x148 for
    // the wide one.
    const uint16_t optionalSize = wide ? 240 : 224;
    PutU16(image, 0x44, machine);
    PutU16(image, 0x46, 1);
    PutU16(image, 0x54, optionalSize);
    PutU16(image, 0x56, wide ? 0x2022 : 0x2102);  // a DLL, executable
    // The optional header's magic: 0x10b for PE32, 0x20b for PE32+.
    PutU16(image, 0x58, wide ? 0x20b : 0x10b);
    PutU32(image, 0x58 + 60, kSectionFileOffset);              // size of the headers
    // NumberOfRvaAndSizes is the dword just before the directories. The export directory is entry
    // 0, with its address and then its size.
    const std::size_t directories = 0x58 + (wide ? 112 : 96);  // 16 of them
    PutU32(image, directories - 4, 16);
    PutU32(image, directories, kSectionAddress);
    PutU32(image, directories + 4, static_cast<uint32_t>(section.size()));
    const std::size_t sectionHeader = 0x58 + optionalSize;
    // Replacing 6 characters with 6 keeps the string's length, and the name field's last two bytes
    // stay zero.
    image.replace(sectionHeader, 6, ".edata");
    // The virtual size and the raw size are both the exact section length, with no alignment
    // padding, so the section runs to the end of the file.
    PutU32(image, sectionHeader + 8, static_cast<uint32_t>(section.size()));
    PutU32(image, sectionHeader + 12, kSectionAddress);
    PutU32(image, sectionHeader + 16, static_cast<uint32_t>(section.size()));
    PutU32(image, sectionHeader + 20, kSectionFileOffset);
    return image + section;
}
