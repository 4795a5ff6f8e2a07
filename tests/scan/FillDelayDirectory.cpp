// GNU ld 2.40 links the delay-load descriptors of dlltool's delay-import libraries into
// the image but leaves the delay-import data directory empty: the program finds its
// descriptors through its own symbols. Microsoft's linker fills the directory, and tools
// read it there, so the scan's test programs get it filled after the link.
//
//   FillDelayDirectory IMAGE LIBRARY
// points the directory at the descriptor that names LIBRARY (e.g. steam_api.dll).

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

uint32_t U32(const std::string& bytes, std::size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);  // the build machine is little-endian
    return value;
}

struct Section
{
    uint32_t address, rawSize, rawOffset;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: FillDelayDirectory IMAGE LIBRARY\n", stderr);
        return 2;
    }
    std::string bytes;
    {
        std::ifstream in(argv[1], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const uint32_t pe = U32(bytes, 0x3C);
    const uint16_t sectionCount = static_cast<uint16_t>(U32(bytes, pe + 6));
    const uint16_t optionalSize = static_cast<uint16_t>(U32(bytes, pe + 20));
    const std::size_t optional = pe + 24;
    const bool wide = static_cast<uint16_t>(U32(bytes, optional)) == 0x20b;
    const std::size_t delayEntry = optional + (wide ? 112 : 96) + 13 * 8;
    Section sections[96];
    for (uint16_t i = 0; i < sectionCount && i < 96; ++i) {
        const std::size_t at = optional + optionalSize + 40u * i;
        sections[i] = {U32(bytes, at + 12), U32(bytes, at + 16), U32(bytes, at + 20)};
    }
    auto addressOf = [&](std::size_t offset) -> uint32_t {
        for (uint16_t i = 0; i < sectionCount; ++i) {
            if (offset >= sections[i].rawOffset &&
                offset < sections[i].rawOffset + sections[i].rawSize) {
                return static_cast<uint32_t>(offset - sections[i].rawOffset + sections[i].address);
            }
        }
        return 0;
    };
    const std::size_t name = bytes.find(std::string(argv[2]) + '\0');
    const uint32_t nameAddress = name == std::string::npos ? 0 : addressOf(name);
    // A descriptor: attributes 1 (addresses are relative), then the name's address.
    for (std::size_t at = 0; nameAddress != 0 && at + 32 <= bytes.size(); at += 4) {
        if (U32(bytes, at) == 1 && U32(bytes, at + 4) == nameAddress && addressOf(at) != 0) {
            const uint32_t address = addressOf(at);
            std::memcpy(bytes.data() + delayEntry, &address, 4);
            // Code follows the descriptor, not a zero one: the size ends the table.
            const uint32_t size = 32;
            std::memcpy(bytes.data() + delayEntry + 4, &size, 4);
            std::ofstream(argv[1], std::ios::binary) << bytes;
            return 0;
        }
    }
    std::fprintf(stderr, "FillDelayDirectory: no delay-load descriptor names %s\n", argv[2]);
    return 1;
}
