#include "platform/os/private/ImageReader.h"

#include <algorithm>

namespace image {
namespace {

// Offsets and sizes from the file are 32-bit: sums of two of them are taken in 64 bits,
// where they cannot overflow, and compared with the file's size before any byte is read.
using Offset = uint64_t;

// A count larger than an image can hold: ordinals are 16-bit, so no export table names
// more functions, and so a hostile count cannot make the reader loop for long.
constexpr uint32_t kMostExports = 0x10000;
// Longer export names are not names that any program asks for (compilers cut decorated
// names at this length).
constexpr std::size_t kLongestName = 4096;
// A library's name is a file name, which Windows holds to 255 characters.
constexpr std::size_t kLongestLibraryName = 255;
// The most sections that Windows's loader takes; each address looked up is sought among
// them, so their number bounds the reader's work too.
constexpr uint16_t kMostSections = 96;

constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kExportDirectorySize = 40;
constexpr std::size_t kImportDescriptorSize = 20;
constexpr std::size_t kDelayImportDescriptorSize = 32;

// Data directories by their index in the optional header.
constexpr uint32_t kExportDirectory = 0;
constexpr uint32_t kImportDirectory = 1;
constexpr uint32_t kDelayImportDirectory = 13;

// The number at `offset`, which the caller has checked to be inside `bytes`: little-endian
// in the file, whatever the machine.
template <class T>
T LittleEndian(std::string_view bytes, std::size_t offset)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(bytes[offset + i]))
                                << (8 * i));
    }
    return value;
}

class Bytes
{
public:
    explicit Bytes(std::string_view bytes) : m_bytes(bytes) {}

    bool Holds(Offset offset, Offset size) const
    {
        return offset <= m_bytes.size() && size <= m_bytes.size() - offset;
    }
    std::optional<uint16_t> U16(Offset offset) const { return Read<uint16_t>(offset); }
    std::optional<uint32_t> U32(Offset offset) const { return Read<uint32_t>(offset); }
    std::optional<uint64_t> U64(Offset offset) const { return Read<uint64_t>(offset); }
    std::string_view View(Offset offset, Offset size) const
    {
        return Holds(offset, size) ? m_bytes.substr(offset, size) : std::string_view();
    }

private:
    template <class T>
    std::optional<T> Read(Offset offset) const
    {
        if (!Holds(offset, sizeof(T))) {
            return std::nullopt;
        }
        return LittleEndian<T>(m_bytes, offset);
    }

    std::string_view m_bytes;
};

struct Section
{
    Offset address = 0;  // relative virtual address
    Offset size = 0;     // of the part that the file holds
    Offset fileOffset = 0;
};

// Where the image's relative virtual addresses stand in the file: each section's raw
// data, no further than the section reaches in memory, and the headers, mapped at
// address 0 beneath the sections.
class AddressMap
{
public:
    explicit AddressMap(const Bytes& bytes) : m_bytes(bytes) {}

    // Sections first, then the headers: the first one added that holds an address wins.
    void Add(uint32_t address, uint32_t virtualSize, uint32_t rawSize, uint32_t rawOffset)
    {
        const Offset size = virtualSize == 0 ? rawSize : std::min(virtualSize, rawSize);
        m_sections.push_back({address, size, rawOffset});
    }

    // The `size` bytes at `address`, all in one section and in the file; empty when not.
    std::string_view At(uint32_t address, Offset size) const
    {
        for (const auto& section : m_sections) {
            if (address >= section.address && address - section.address < section.size &&
                size <= section.size - (address - section.address)) {
                return m_bytes.View(section.fileOffset + (address - section.address), size);
            }
        }
        return {};
    }

    // The zero-terminated name at `address`, which must end within its section and be no
    // longer than `longest`.
    std::optional<std::string> NameAt(uint32_t address, std::size_t longest = kLongestName) const
    {
        for (const auto& section : m_sections) {
            if (address >= section.address && address - section.address < section.size) {
                const Offset left = section.size - (address - section.address);
                const std::string_view text =
                    m_bytes.View(section.fileOffset + (address - section.address),
                                 std::min<Offset>(left, longest + 1));
                const auto end = text.find('\0');
                if (end == std::string_view::npos) {
                    return std::nullopt;
                }
                return std::string(text.substr(0, end));
            }
        }
        return std::nullopt;
    }

private:
    const Bytes& m_bytes;
    std::vector<Section> m_sections;
};

// The names of the export table at `address`; none when the table is damaged. An entry of the name
// table must name a function of the address table.
std::optional<std::vector<std::string>> ExportNames(const AddressMap& map, uint32_t address)
{
    const std::string_view directory = map.At(address, kExportDirectorySize);
    if (directory.empty()) {
        return std::nullopt;
    }
    const uint32_t functionCount = LittleEndian<uint32_t>(directory, 20);
    const uint32_t nameCount = LittleEndian<uint32_t>(directory, 24);
    if (functionCount > kMostExports || nameCount > kMostExports) {
        return std::nullopt;
    }
    const std::string_view functions =
        map.At(LittleEndian<uint32_t>(directory, 28), Offset{4} * functionCount);
    const std::string_view names =
        map.At(LittleEndian<uint32_t>(directory, 32), Offset{4} * nameCount);
    const std::string_view ordinals =
        map.At(LittleEndian<uint32_t>(directory, 36), Offset{2} * nameCount);
    if ((functionCount > 0 && functions.empty()) ||
        (nameCount > 0 && (names.empty() || ordinals.empty()))) {
        return std::nullopt;
    }
    std::vector<std::string> result;
    result.reserve(nameCount);
    for (uint32_t i = 0; i < nameCount; ++i) {
        auto name = map.NameAt(LittleEndian<uint32_t>(names, 4 * std::size_t{i}));
        if (!name || LittleEndian<uint16_t>(ordinals, 2 * std::size_t{i}) >= functionCount) {
            return std::nullopt;
        }
        result.push_back(std::move(*name));
    }
    std::sort(result.begin(), result.end());
    return result;
}

// Where each library's name stands in a table of import descriptors, and where the
// descriptor tells it.
struct DescriptorLayout
{
    std::size_t size;
    std::size_t nameField;
    // Delay-load descriptors of old linkers give virtual addresses, which attribute bit 0
    // clear tells.
    bool delayLoad;
};

// The library names of the descriptor table at `address`, up to the descriptor whose name
// is zero or, when `size` is not zero, to the end of the table's `size` bytes; none when the table
// leaves its section before it ends, a name does not end within its own or within
// kLongestLibraryName, or the table is longer than kMostImportedLibraries.
std::optional<std::vector<std::string>> ImportedLibraries(const AddressMap& map, uint32_t address,
                                                          uint32_t size, DescriptorLayout layout,
                                                          uint64_t imageBase)
{
    std::vector<std::string> libraries;
    for (std::size_t i = 0;; ++i) {
        if (size != 0 && Offset{layout.size} * (i + 1) > size) {
            return libraries;
        }
        const Offset at = address + Offset{layout.size} * i;
        const std::string_view descriptor =
            at > UINT32_MAX ? std::string_view() : map.At(static_cast<uint32_t>(at), layout.size);
        if (descriptor.empty()) {
            return std::nullopt;
        }
        uint64_t name = LittleEndian<uint32_t>(descriptor, layout.nameField);
        if (name == 0) {
            return libraries;
        }
        if (libraries.size() == kMostImportedLibraries) {
            return std::nullopt;
        }
        if (layout.delayLoad && (LittleEndian<uint32_t>(descriptor, 0) & 1) == 0) {
            if (name < imageBase || name - imageBase > UINT32_MAX) {
                return std::nullopt;
            }
            name -= imageBase;
        }
        auto library = map.NameAt(static_cast<uint32_t>(name), kLongestLibraryName);
        if (!library) {
            return std::nullopt;
        }
        libraries.push_back(std::move(*library));
    }
}

}  // namespace

std::optional<FileHeader> ReadFileHeader(std::string_view head)
{
    const Bytes bytes(head);
    const auto peOffset = bytes.U32(0x3C);
    if (bytes.View(0, 2) != "MZ" || !peOffset ||
        bytes.View(*peOffset, 4) != std::string_view("PE\0\0", 4)) {
        return std::nullopt;
    }
    FileHeader header;
    header.offset = *peOffset + 4;
    const auto machine = bytes.U16(header.offset);
    const auto sectionCount = bytes.U16(header.offset + 2);
    const auto optionalHeaderSize = bytes.U16(header.offset + 16);
    const auto characteristics = bytes.U16(header.offset + 18);
    if (!characteristics) {  // the last field: the header is whole
        return std::nullopt;
    }
    header.machine = *machine;
    header.sectionCount = *sectionCount;
    header.optionalHeaderSize = *optionalHeaderSize;
    header.characteristics = *characteristics;
    return header;
}

std::optional<Image> ReadImage(std::string_view file)
{
    const auto header = ReadFileHeader(file);
    if (!header) {
        return std::nullopt;
    }
    const Bytes bytes(file);
    const Offset optional = header->offset + 20;
    const auto magic = bytes.U16(optional);
    if (!magic || (*magic != kPe32 && *magic != kPe32Plus) ||
        !bytes.Holds(optional, header->optionalHeaderSize)) {
        return std::nullopt;
    }
    // Where the data directories start, and their count, differ between the two kinds.
    const Offset directoriesAt = *magic == kPe32 ? 96 : 112;
    if (header->optionalHeaderSize < directoriesAt) {
        return std::nullopt;
    }
    const uint32_t headersSize = *bytes.U32(optional + 60);
    const uint32_t directoryCount = *bytes.U32(optional + directoriesAt - 4);

    const Offset sections = optional + header->optionalHeaderSize;
    if (header->sectionCount > kMostSections ||
        !bytes.Holds(sections, Offset{kSectionHeaderSize} * header->sectionCount)) {
        return std::nullopt;
    }
    AddressMap map(bytes);
    for (Offset i = 0; i < header->sectionCount; ++i) {
        const Offset at = sections + i * kSectionHeaderSize;
        map.Add(*bytes.U32(at + 12), *bytes.U32(at + 8), *bytes.U32(at + 16), *bytes.U32(at + 20));
    }
    map.Add(0, headersSize, headersSize, 0);

    // Entry `index` of the data directories: zero when the header has no room for it.
    auto directory = [&](uint32_t index) {
        const Offset entry = directoriesAt + Offset{8} * index;
        if (index >= directoryCount || header->optionalHeaderSize < entry + 8) {
            return std::pair<uint32_t, uint32_t>{0, 0};
        }
        return std::pair{*bytes.U32(optional + entry), *bytes.U32(optional + entry + 4)};
    };
    Image image{header->machine, *magic, {}, {}, {}};
    if (const auto [address, size] = directory(kExportDirectory); address != 0 || size != 0) {
        auto names = ExportNames(map, address);
        if (!names) {
            return std::nullopt;
        }
        image.exportNames = std::move(*names);
    }
    if (const uint32_t address = directory(kImportDirectory).first; address != 0) {
        // The loader reads imports to the zero descriptor, whatever the size says.
        auto imports = ImportedLibraries(map, address, 0, {kImportDescriptorSize, 12, false}, 0);
        if (!imports) {
            return std::nullopt;
        }
        image.imports = std::move(*imports);
    }
    if (const auto [address, size] = directory(kDelayImportDirectory); address != 0) {
        // No loader reads this table: the program's own helper finds each descriptor. Its
        // size ends it as well as a zero descriptor, since some linkers write none.
        const uint64_t imageBase =
            *magic == kPe32 ? Offset{*bytes.U32(optional + 28)} : *bytes.U64(optional + 24);
        auto imports =
            ImportedLibraries(map, address, size, {kDelayImportDescriptorSize, 4, true}, imageBase);
        if (!imports) {
            return std::nullopt;
        }
        image.delayImports = std::move(*imports);
    }
    return image;
}

std::string_view SectionNamed(std::string_view file, std::string_view name)
{
    const auto header = ReadFileHeader(file);
    if (!header || name.size() > 8 || header->sectionCount > kMostSections) {
        return {};
    }
    const Bytes bytes(file);
    const Offset sections = header->offset + 20 + header->optionalHeaderSize;
    for (Offset i = 0; i < header->sectionCount; ++i) {
        const Offset at = sections + i * kSectionHeaderSize;
        const std::string_view entry = bytes.View(at, kSectionHeaderSize);
        if (entry.empty()) {
            return {};
        }
        const std::string_view entryName = entry.substr(0, 8);
        if (entryName.substr(0, entryName.find('\0')) == name) {
            const uint32_t virtualSize = LittleEndian<uint32_t>(entry, 8);
            const uint32_t rawSize = LittleEndian<uint32_t>(entry, 16);
            const Offset size = virtualSize == 0 ? rawSize : std::min(virtualSize, rawSize);
            return bytes.View(LittleEndian<uint32_t>(entry, 20), size);
        }
    }
    return {};
}

}  // namespace image
