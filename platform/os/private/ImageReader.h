#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Windows images (PE files) read from their bytes, never mapped or run: the headers that
// say what an image is, the names it exports and the libraries it imports. Every offset, size and
// count comes from the file, which may be hostile: each is checked against the bytes before use,
// with arithmetic that cannot overflow, and nothing the file points to is followed
// further than one step (forwarded exports are names, not links to other files).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace image {

constexpr uint16_t kMachineI386 = 0x14c;
constexpr uint16_t kMachineAmd64 = 0x8664;
constexpr uint16_t kPe32 = 0x10b;      // optional header of a 32-bit image
constexpr uint16_t kPe32Plus = 0x20b;  // of a 64-bit one

// The COFF file header that follows "PE\0\0".
struct FileHeader
{
    std::size_t offset = 0;  // of the header itself, past the signature
    uint16_t machine = 0;
    uint16_t sectionCount = 0;
    uint16_t optionalHeaderSize = 0;
    uint16_t characteristics = 0;
};

// The file header of an image whose first bytes are `head`: "MZ", an e_lfanew at 0x3C
// that points inside `head` at "PE\0\0", and the whole COFF header after it. None for
// anything else, a 16-bit NE image such as Wine's placeholder libraries among them.
std::optional<FileHeader> ReadFileHeader(std::string_view head);

struct Image
{
    uint16_t machine = 0;
    uint16_t optionalMagic = 0;  // kPe32 or kPe32Plus
    // Every name in the export table, sorted; forwarded exports among them.
    std::vector<std::string> exportNames;
    // The libraries named by the import directory, then those of the delay-load import
    // directory, each in the order of its table, as the file spells them.
    std::vector<std::string> imports;
    std::vector<std::string> delayImports;
};

// The raw bytes of the section named `name` (up to 8 characters, as the section table
// holds them), no further than the section reaches in memory; empty when the image has
// none or is no image.
std::string_view SectionNamed(std::string_view file, std::string_view name);

// More descriptors than this are refused: no linker writes a thousandth of it, and the
// bound keeps a table that never ends from holding the reader.
constexpr std::size_t kMostImportedLibraries = 4096;

// The image that `file` holds, read whole; none when any part that is read does not
// stand inside the file or contradicts itself.
std::optional<Image> ReadImage(std::string_view file);

}  // namespace image
