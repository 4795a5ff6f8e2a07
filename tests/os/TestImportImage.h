#pragma once
// Windows images made byte by byte that import libraries, for the tests of the import
// tables and of the scan over hostile files.
//
// Layout of the 32-bit image (machine i386, one section): the headers as TestImage.h
// describes them, the import directory's entry at 0xC0 (address) and 0xC4 (size), the
// delay-import one at 0x120 and 0x124; the section at address 0x1000, file offset 0x200:
// the import descriptors (20 bytes each, the library's name at +12) and their zero one,
// then the delay-load descriptors (32 bytes each: attributes 1 at +0, the name at +4) and
// their zero one, then the names.

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t kImportEntry = 0xC0;
constexpr std::size_t kDelayImportEntry = 0x120;
constexpr std::size_t kImportSectionOffset = 0x200;
constexpr uint32_t kImportSectionAddress = 0x1000;

std::string MakeImportingImage(const std::vector<std::string>& imports,
                               const std::vector<std::string>& delayImports = {});
