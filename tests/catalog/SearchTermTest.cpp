// Trimming and upper-casing of the typed term.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "catalog/SearchTerm.h"

namespace {

struct TrimCase
{
    std::string typed;
    std::string trimmed;
};

class TrimWhiteSpaceTest : public testing::TestWithParam<TrimCase>
{
};

TEST_P(TrimWhiteSpaceTest, RemovesTheSixWhiteSpaceCharactersFromBothEndsOnly)
{
    std::string text = GetParam().typed;
    TrimWhiteSpace(text);
    EXPECT_EQ(text, GetParam().trimmed);
}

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

struct UpperCase
{
    const char* locale;
    std::string term;
    std::string upper;
};

class UpperCaseInCodePageTest : public testing::TestWithParam<UpperCase>
{
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, GetParam().locale), nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_P(UpperCaseInCodePageTest, UpperCasesCharactersAndLeavesOtherBytes)
{
    EXPECT_EQ(UpperCaseInCodePage(GetParam().term), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, UpperCaseInCodePageTest,
    testing::Values(UpperCase{"C.UTF-8", "msvcr71.dll", "MSVCR71.DLL"},
                    UpperCase{"C.UTF-8", "MsVcR71.DlL", "MSVCR71.DLL"},
                    UpperCase{"C.UTF-8", "a%_'\\\"-+ 9z", "A%_'\\\"-+ 9Z"},
                    // Multibyte characters upper-case as characters, also to a different length.
                    UpperCase{"C.UTF-8", "\xc3\xa9t\xc3\xa9.dll", "\xc3\x89T\xc3\x89.DLL"},
                    UpperCase{"C.UTF-8", "\xce\xb1\xce\xb2\xce\xb3", "\xce\x91\xce\x92\xce\x93"},
                    UpperCase{"C.UTF-8", "\xc4\xb1", "I"},
                    UpperCase{"C.UTF-8", "\xe4\xb8\xad\xe6\x96\x87.dll",
                              "\xe4\xb8\xad\xe6\x96\x87.DLL"},
                    // Bytes that form no character stay, and the next character is read afresh.
                    UpperCase{"C.UTF-8",
                              "a\xff"
                              "b\xc3"
                              "c",
                              "A\xff"
                              "B\xc3"
                              "C"},
                    UpperCase{"C.UTF-8", "x\xe4\xb8", "X\xe4\xb8"},
                    UpperCase{"C.UTF-8", std::string("a\0b", 3), std::string("A\0B", 3)},
                    // A single-byte code page upper-cases its letters and leaves other bytes.
                    UpperCase{"C", "abc\xe9z", "ABC\xe9Z"}));

}  // namespace
