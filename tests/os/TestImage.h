#pragma once
// Windows images made byte by byte, for the tests of the image reader: headers, one
// section and an export table, laid out at fixed places that the tests damage on purpose.
//
// Layout of a 32-bit image (a 64-bit one has a longer optional header, which moves the
// section table 16 bytes on):
//   0x000 "MZ", with e_lfanew (at 0x3C) = 0x40
//   0x040 "PE\0\0", the file header at 0x44 (machine 0x44, section count 0x46, optional
//         header size 0x54), the optional header at 0x58 (its export entry: address
//         0xB8, size 0xBC)
//   0x138 the section header (virtual size 0x140, address 0x144, raw size 0x148, raw
//         offset 0x14C): address 0x1000, from file offset 0x200 to the end
//   0x200 the export directory (function count 0x214, name count 0x218, function table
//         0x21C, name table 0x220, ordinal table 0x224), then the three tables, then
//         the names.

#include <cstdint>
#include <string>
#include <vector>

struct TestImageExports
{
    std::vector<std::string> names;  // in any order
    // NAME=LIBRARY.FUNCTION: exported by name, carried out by another library.
    std::vector<std::string> forwarded;
};

std::string MakeTestImage(const TestImageExports& exports, uint16_t machine = 0x14c);

// Writes a little-endian number into an image.
void PutU32(std::string& image, std::size_t offset, uint32_t value);
void PutU16(std::string& image, std::size_t offset, uint16_t value);
