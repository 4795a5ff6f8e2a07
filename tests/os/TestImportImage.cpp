/*
 * Builds a 32-bit image that imports libraries. It reuses MakeTestImage's headers, cuts off its
 * export section, clears the export directory entry, and appends a new section with import and
 * delay-load descriptors followed by the library names. The zero fill of the pre-sized section
 * supplies the empty descriptor that ends each array.
 */
#include "tests/os/TestImportImage.h"

#include "tests/os/TestImage.h"

std::string MakeImportingImage(const std::vector<std::string>& imports,
                               const std::vector<std::string>& delayImports)
{
    // An image without exports, whose one section the import tables take over.
    std::string image = MakeTestImage({}).substr(0, kImportSectionOffset);
    // Clears the export directory entry's address and size.
    PutU32(image, 0x58 + 96, 0);
    PutU32(image, 0x58 + 100, 0);

    const std::size_t importTable = 0;
    // The delay table follows the import descriptors and their empty one. With two imports, it
    // starts at byte 60.
    const std::size_t delayTable = 20 * (imports.size() + 1);
    std::string section(delayTable + 32 * (delayImports.size() + 1), '\0');
    auto name = [&](const std::string& text) {
        const auto address = static_cast<uint32_t>(kImportSectionAddress + section.size());
        section += text;
        section += '\0';
        return address;
    };
    for (std::size_t i = 0; i < imports.size(); ++i) {
        PutU32(section, importTable + 20 * i + 12, name(imports[i]));
    }
    for (std::size_t i = 0; i < delayImports.size(); ++i) {
        PutU32(section, delayTable + 32 * i, 1);
        PutU32(section, delayTable + 32 * i + 4, name(delayImports[i]));
    }
    PutU32(image, kImportEntry, kImportSectionAddress + importTable);
    // The import directory's size covers only the descriptors and their empty one, not the names.
    PutU32(image, kImportEntry + 4, static_cast<uint32_t>(delayTable));
    // With no delay imports, the delay entry stays zero as MakeTestImage left it.
    if (!delayImports.empty()) {
        PutU32(image, kDelayImportEntry, static_cast<uint32_t>(kImportSectionAddress + delayTable));
        PutU32(image, kDelayImportEntry + 4, static_cast<uint32_t>(32 * (delayImports.size() + 1)));
    }
    // The header MakeTestImage wrote keeps address 0x1000 and file offset 0x200; only the name and
    // the two sizes change.
    const std::size_t sectionHeader = 0x58 + 224;
    image.replace(sectionHeader, 6, ".idata");
    PutU32(image, sectionHeader + 8, static_cast<uint32_t>(section.size()));
    PutU32(image, sectionHeader + 16, static_cast<uint32_t>(section.size()));
    return image + section;
}
