// Trimming of the typed term.

#include <gtest/gtest.h>

#include <string>

#include "catalog/SearchTerm.h"

namespace {

// One typed term and the text expected once TrimWhiteSpace has trimmed it in place.
struct TrimCase
{
    std::string typed;
    std::string trimmed;
};

class TrimWhiteSpaceTest : public testing::TestWithParam<TrimCase>
{
};

// TrimWhiteSpace changes its argument, so a copy of the typed text is trimmed. Only space, tab,
// newline, vertical tab, form feed and carriage return count as white space, and inner ones, as in
// the "a b", tab, "c" case, stay.
TEST_P(TrimWhiteSpaceTest, RemovesTheSixWhiteSpaceCharactersFromBothEndsOnly)
{
    std::string text = GetParam().typed;
    TrimWhiteSpace(text);
    EXPECT_EQ(text, GetParam().trimmed);
}

// The last case is built with explicit lengths so its NUL byte survives: the spaces around it go,
// and the NUL itself stays.
INSTANTIATE_TEST_SUITE_P(Terms, TrimWhiteSpaceTest,
                         testing::Values(TrimCase{"msvcr71.dll", "msvcr71.dll"},
                                         TrimCase{"  msvcr71.dll  ", "msvcr71.dll"},
                                         TrimCase{" \t\n\v\f\rd3dx9 \t\n\v\f\r", "d3dx9"},
                                         TrimCase{"a b\tc", "a b\tc"}, TrimCase{" \t\n\v\f\r", ""},
                                         TrimCase{"", ""},
                                         // Only those six: other control bytes, no-break spaces and
                                         // bytes of 128 and above stay.
                                         TrimCase{"\x1f"
                                                  "x\x1f",
                                                  "\x1f"
                                                  "x\x1f"},
                                         TrimCase{"\xc2\xa0x\xc2\xa0", "\xc2\xa0x\xc2\xa0"},
                                         TrimCase{" \xa0x\x85 ", "\xa0x\x85"},
                                         TrimCase{std::string(" \0x ", 4), std::string("\0x", 2)}));

}  // namespace
