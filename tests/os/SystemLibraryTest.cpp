// The machine's own libraries, loaded by file name when first needed.

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/os/SystemLibrary.h"

namespace {

// Its address is a non-null value that a failed Find must overwrite.
void Placeholder() {}

TEST(SystemLibrary, FindsAFunctionByNameInALibraryOfTheSystemPath)
{
    const SystemLibrary c("libc.so.6");
    ASSERT_TRUE(c.Loaded());
    std::size_t (*length)(const char*) = nullptr;
    // Find fills the pointer, typed as the caller declares it; strlen("quenmar") is 7.
    ASSERT_TRUE(c.Find("strlen", length));
    EXPECT_EQ(length("quenmar"), 7u);
}

TEST(SystemLibrary, AMissingFunctionOrLibraryIsFoundNowhere)
{
    const SystemLibrary c("libc.so.6");
    void (*function)() = nullptr;
    EXPECT_FALSE(c.Find("quenmar_no_such_function", function));
    EXPECT_EQ(function, nullptr);

    const SystemLibrary missing("libquenmar-no-such-library.so.1");
    EXPECT_FALSE(missing.Loaded());
    // Preset to a real address, so the check below shows that Find writes nullptr on failure.
    function = &Placeholder;
    EXPECT_FALSE(missing.Find("strlen", function));
    EXPECT_EQ(function, nullptr) << "the pointer is cleared, never left as it was";
}

}  // namespace
