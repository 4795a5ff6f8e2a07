// The listed rows' SHA-256 texts: each row hands on exactly the text its catalogue row
// gave, whichever way it is kept.

#include <gtest/gtest.h>

#include "app/ListedDigests.h"

namespace {

// SHA-256 of "abc" and of "", as sha256sum prints them.
const std::string kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::string kEmpty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

TEST(ListedDigests, EachRowGivesBackTheTextItWasListedWith)
{
    const std::string texts[] = {
        kAbc,
        "",
        "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
        kAbc.substr(0, 63),
        kAbc + "0",
        kAbc.substr(0, 63) + "g",
        kAbc.substr(0, 63) + std::string(1, '\0'),
        "not a digest",
        kEmpty,
    };
    ListedDigests digests;
    for (std::size_t row = 0; row < std::size(texts); ++row) {
        digests.Insert(row, texts[row]);
    }
    for (std::size_t row = 0; row < std::size(texts); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(digests.Text(row), texts[row]);
    }
    EXPECT_EQ(digests.Text(std::size(texts)), "");
}

TEST(ListedDigests, ARowPutBetweenOthersMovesTheLaterOnesDown)
{
    ListedDigests digests;
    digests.Insert(0, kAbc);
    digests.Insert(1, "upper? NO");
    digests.Insert(1, kEmpty);
    digests.Insert(7, "");  // past the end: appended
    EXPECT_EQ(digests.Text(0), kAbc);
    EXPECT_EQ(digests.Text(1), kEmpty);
    EXPECT_EQ(digests.Text(2), "upper? NO");
    EXPECT_EQ(digests.Text(3), "");
    EXPECT_EQ(digests.Text(4), "");

    digests.Clear();
    EXPECT_EQ(digests.Text(0), "");
    digests.Insert(0, "after the clearing");
    EXPECT_EQ(digests.Text(0), "after the clearing");
}

}  // namespace
