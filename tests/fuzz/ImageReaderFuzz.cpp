// Files that a library's name may hold: damaged, cut short, made to mislead, or no images
// at all. Reading must never crash or run away, and what it reads must hold together.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/WindowsImage.h"
#include "platform/os/private/ImageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool looksLikeImage = LooksLikeWindowsImage(bytes);
    const auto image = image::ReadImage(bytes);
    if (!image) {
        return 0;
    }
    // One parser: what reads as an image has the header that the quick look accepts, and
    // its names come sorted for lookups.
    if (!looksLikeImage || !std::is_sorted(image->exportNames.begin(), image->exportNames.end())) {
        std::abort();
    }
    return 0;
}
