// Files that a library's name may hold: damaged, cut short, made to mislead, or no images
// at all. Reading must never crash or run away, and what it reads must hold together.
// The same bytes are read as an API set schema too, the last table that the scan reads
// from a file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/WindowsImage.h"
#include "platform/os/private/ApiSets.h"
#include "platform/os/private/ImageReader.h"

namespace {

// A library's name is a file's: never longer than Windows allows, and no more of them
// than the reader's bound.
bool AreLibraryNames(const std::vector<std::string>& names)
{
    return names.size() <= image::kMostImportedLibraries &&
           std::all_of(names.begin(), names.end(),
                       [](const std::string& name) { return name.size() <= 255; });
}

void ReadAsSchema(std::string_view bytes)
{
    const auto names = ApiSetsWithHost(bytes);
    if (names.size() > kMostApiSets ||
        std::any_of(names.begin(), names.end(),
                    [](const auto& name) { return name.size() > 255; })) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadAsSchema(bytes);
    const bool looksLikeImage = LooksLikeWindowsImage(bytes);
    const std::string_view schema = image::SectionNamed(bytes, ".apiset");
    if (!schema.empty() && (schema.data() < bytes.data() || schema.end() > bytes.end())) {
        std::abort();
    }
    ReadAsSchema(schema);
    const auto image = image::ReadImage(bytes);
    if (!image) {
        return 0;
    }
    // One parser: what reads as an image has the header that the quick look accepts, and
    // its names come sorted for lookups.
    if (!looksLikeImage || !std::is_sorted(image->exportNames.begin(), image->exportNames.end()) ||
        !AreLibraryNames(image->imports) || !AreLibraryNames(image->delayImports)) {
        std::abort();
    }
    return 0;
}
