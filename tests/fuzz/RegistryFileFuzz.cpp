// Registry files as they may be found: damaged, cut short, or not registry files at all.
// Reading must never crash, and whatever was read must be safe to look up.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/private/RegistryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto file = RegistryFile::Parse(std::string(reinterpret_cast<const char*>(data), size));

    // Look up the keys and values that the program reads, and a few that such input may
    // have made: the root, an empty name, a path with an empty name in it.
    constexpr std::u16string_view kPaths[] = {
        u"Software\\Microsoft\\Windows NT\\CurrentVersion",
        u"Software\\Microsoft\\Windows\\CurrentVersion",
        u"Software\\Microsoft\\Internet Explorer",
        u"",
        u"K",
        u"K\\\\L",
    };
    constexpr std::u16string_view kNames[] = {u"CurrentVersion", u"Version", u"", u"V"};
    for (const auto path : kPaths) {
        RegistryFile::KeyId key = 0;
        if (file.FindKey(RegistryFile::kRoot, path, key)) {
            for (const auto name : kNames) {
                if (const RegistryValue* value = file.FindValue(key, name)) {
                    volatile std::size_t touched = value->data.empty() ? 0 : value->data.back();
                    (void)touched;
                }
            }
        }
    }
    return 0;
}
