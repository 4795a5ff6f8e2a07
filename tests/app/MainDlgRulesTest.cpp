// The main dialog's small rules that need no window.

#include <gtest/gtest.h>

#include "app/MainDlgRules.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Types.h"

namespace {

// Runs the main dialog's rules that need no window against fixed cases. Paths and client widths go
// through parameterised suites, each case pairing an input with its expected result, read back
// with GetParam. The menu cases build a bare CMenu and inspect its item list.
struct DirectoryCase
{
    const char* path;
    const char* directory;
};

class DirectoryOfTest : public testing::TestWithParam<DirectoryCase>
{
};

TEST_P(DirectoryOfTest, KeepsEverythingUpToTheLastBackslash)
{
    EXPECT_EQ(DirectoryOf(GetParam().path), GetParam().directory);
}

// A name with no backslash gives an empty directory, a path that already ends in one comes back
// whole, and bytes beyond ASCII are kept as they are.
INSTANTIATE_TEST_SUITE_P(Paths, DirectoryOfTest,
                         testing::Values(DirectoryCase{"C:\\Tools\\app.exe", "C:\\Tools\\"},
                                         DirectoryCase{"Z:\\usr\\bin\\Quenmar", "Z:\\usr\\bin\\"},
                                         DirectoryCase{"C:\\app.exe", "C:\\"},
                                         DirectoryCase{"app.exe", ""}, DirectoryCase{"", ""},
                                         DirectoryCase{"Z:\\home\\\xE7\x8E\x8B\\Quenmar",
                                                       "Z:\\home\\\xE7\x8E\x8B\\"},
                                         DirectoryCase{"C:\\dir\\", "C:\\dir\\"}));

struct IconOffsetCase
{
    int client;
    int offset;
};

class MinimisedIconOffsetTest : public testing::TestWithParam<IconOffsetCase>
{
};

TEST_P(MinimisedIconOffsetTest, CentresA32PixelIconRoundingTowardZero)
{
    EXPECT_EQ(MinimisedIconOffset(GetParam().client, 32), GetParam().offset);
}

// The values fit (client - 32 + 1) / 2 in integer division: 35 gives 4 / 2 = 2, 30 gives -1 / 2 =
// 0 rather than -1, and 0 gives -31 / 2 = -15.
INSTANTIATE_TEST_SUITE_P(ClientWidths, MinimisedIconOffsetTest,
                         testing::Values(IconOffsetCase{36, 2}, IconOffsetCase{35, 2},
                                         IconOffsetCase{33, 1}, IconOffsetCase{30, 0},
                                         IconOffsetCase{0, -15}));

TEST(AppendAboutItem, AddsASeparatorAndTheItem)
{
    CMenu menu;
    AppendAboutItem(menu, "\xE5\x85\xB3\xE4\xBA\x8E Quenmar(&A)...");
    ASSERT_EQ(menu.Items().size(), 2u);
    EXPECT_EQ(menu.Items()[0].flags, MF_SEPARATOR);
    EXPECT_EQ(menu.Items()[1].flags, MF_STRING);
    // 16 is the first of the system commands 16 to 31 that the main dialog answers with the About
    // box.
    EXPECT_EQ(menu.Items()[1].id, 16u);
    EXPECT_EQ(menu.Items()[1].text, "\xE5\x85\xB3\xE4\xBA\x8E Quenmar(&A)...");
}

TEST(AppendAboutItem, AddsNothingForAnEmptyText)
{
    CMenu menu;
    // An empty text adds neither the separator nor the item.
    AppendAboutItem(menu, "");
    EXPECT_TRUE(menu.Items().empty());
}

}  // namespace
