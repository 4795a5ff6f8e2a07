// What a catalogue row's SHA-256 text is taken for.

#include <gtest/gtest.h>

#include <string>

#include "download/ListedDigest.h"

TEST(ReadListedDigest, TakesExactlySixtyFourHexDigitsAndNothingElse)
{
    using Kind = ListedDigest::Kind;
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const std::string abcUpper = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
    // Only the empty text reads as none; anything else that is not exactly 64 hex digits is
    // malformed, with no trimming, no sign and no stop at a zero byte, while letters of either
    // case are accepted.
    const struct
    {
        const char* what;
        std::string text;
        Kind kind;
    } cases[] = {
        {"none", "", Kind::none},
        {"lowercase", abc, Kind::sha256},
        {"uppercase", abcUpper, Kind::sha256},
        {"one digit short", abc.substr(1), Kind::malformed},
        {"one digit more", abc + "0", Kind::malformed},
        {"a letter past f", "g" + abc.substr(1), Kind::malformed},
        {"a space inside", abc.substr(0, 31) + " " + abc.substr(32), Kind::malformed},
        {"padded", " " + abc.substr(1), Kind::malformed},
        {"a zero byte inside", abc.substr(0, 63) + std::string(1, '\0'), Kind::malformed},
        {"a sign", "+" + abc.substr(1), Kind::malformed},
        {"blank", " ", Kind::malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ListedDigest listed = ReadListedDigest(c.text);
        EXPECT_EQ(listed.kind, c.kind);
        // Each pair of digits becomes one byte in order, "ba" giving 0xba at index 0 and the last
        // pair 0xad at index 31, the same for the uppercase text.
        if (c.kind == Kind::sha256) {
            EXPECT_EQ(listed.bytes[0], 0xba);
            EXPECT_EQ(listed.bytes[1], 0x78);
            EXPECT_EQ(listed.bytes[15], 0x23);
            EXPECT_EQ(listed.bytes[31], 0xad);
        }
    }
}
