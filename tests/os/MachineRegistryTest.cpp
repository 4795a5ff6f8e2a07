// Reading the prefix's system.reg when it is not what Wine writes: too large, or nothing
// but key lines.

#include "platform/os/private/MachineRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tests/os/TestPrefix.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUENMAR_SANITIZED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUENMAR_SANITIZED_MEMORY 1
#endif
#endif

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2\n";
constexpr std::string_view kKey = "[K] 1\n\"V\"=\"x\"\n";

bool HoldsKey(const RegistryFile& file)
{
    RegistryFile::KeyId key = 0;
    return file.FindKey(RegistryFile::kRoot, u"K", key) && file.FindValue(key, u"V");
}

// A field of /proc/self/status in KiB, such as VmHWM, the peak of resident memory.
std::optional<long> MemoryStatusKib(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line[field.size()] == ':') {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

// A hive of exactly the largest size is read; one byte more, and nothing of it is.
TEST(MachineRegistry, FilesLargerThanAHiveAreUnreadable)
{
    struct Case
    {
        std::uintmax_t size;
        bool read;
    };
    const Case cases[] = {
        {RegistryFile::kLargestText, true},
        {RegistryFile::kLargestText + 1, false},
        {std::uintmax_t{1} << 32, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TestPrefix prefix;
        prefix.WriteSystemRegistry(std::string(kHeader) + std::string(kKey));
        // Grown with NUL bytes that take no room on disk: a last line that is no value.
        std::filesystem::resize_file(prefix.Path() / "system.reg", c.size);
        EXPECT_EQ(HoldsKey(*MachineRegistry()), c.read);
    }

    std::string tooLarge(RegistryFile::kLargestText + 1, '\n');
    tooLarge.replace(0, kHeader.size(), kHeader).replace(kHeader.size(), kKey.size(), kKey);
    EXPECT_FALSE(HoldsKey(RegistryFile::Parse(std::move(tooLarge))));
}

// Every other line of the file a key line, each two bytes: the densest index there is.
TEST(MachineRegistry, AHiveOfKeyLinesCostsLittleMoreThanItsText)
{
    TestPrefix prefix;
    {
        std::ofstream file(prefix.Path() / "system.reg", std::ios::binary);
        file << kHeader;
        std::string lines(64 * 1024, '\n');
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            lines[i] = '[';
        }
        std::size_t size = kHeader.size();
        for (; size + lines.size() + kKey.size() <= RegistryFile::kLargestText;
             size += lines.size()) {
            file << lines;
        }
        file << kKey;
    }
    std::ofstream("/proc/self/clear_refs") << "5";  // resets VmHWM where the kernel lets it
    const auto before = MemoryStatusKib("VmRSS");

    EXPECT_TRUE(HoldsKey(*MachineRegistry()));

    const auto peak = MemoryStatusKib("VmHWM");
    ASSERT_TRUE(before && peak);
#ifdef QUENMAR_SANITIZED_MEMORY
    GTEST_SKIP() << "the sanitizer's shadow memory and held-back frees make the peak say "
                    "nothing of the reader's; the key was found";
#endif
    // The text is kept whole, 64 MiB, and the index of the key lines takes a bit for each
    // of its bytes, 8 MiB; 16 MiB more is the reader's working room. An index with a place
    // for each key line, as 33 million of them, would take several times the text.
    EXPECT_LT(*peak - *before, 88 * 1024);
}
