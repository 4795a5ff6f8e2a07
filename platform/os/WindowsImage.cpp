#include "platform/os/WindowsImage.h"

#include <cstdint>

namespace {

constexpr std::size_t kNewHeaderOffset = 0x3C;
constexpr std::size_t kCoffHeaderSize = 20;

}  // namespace

bool LooksLikeWindowsImage(std::string_view head)
{
    if (head.size() < kNewHeaderOffset + 4 || !head.starts_with("MZ")) {
        return false;
    }
    uint32_t offset = 0;
    for (int i = 3; i >= 0; --i) {
        offset = offset << 8 | static_cast<unsigned char>(head[kNewHeaderOffset + i]);
    }
    return offset <= head.size() && head.size() - offset >= 4 + kCoffHeaderSize &&
           head.substr(offset, 4) == std::string_view("PE\0\0", 4);
}
