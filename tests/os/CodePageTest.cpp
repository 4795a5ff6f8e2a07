// Text in the process's code page.

#include "platform/os/CodePage.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

class CodePage : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8")); }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

}  // namespace

TEST_F(CodePage, FindsTheLastBackslashThatIsACharacter)
{
    struct Case
    {
        std::string text;
        std::string::size_type expected;
    };
    const Case cases[] = {
        {"Z:\\opt\\quenmar\\Quenmar.exe", 14},
        {"Z:\\", 2},
        {"Quenmar.exe", std::string::npos},
        {"", std::string::npos},
        {"Z:\\\xe4\xb8\xad\xe6\x96\x87\\q.exe", 9},  // multibyte names before it
        {"Z:\\\xe4\xb8\xad\xe6\x96\x87", 2},
        {"Z:\\bad\xff\\q", 7},   // a byte that starts no character
        {"Z:\\cut\xe4\xb8", 2},  // a character cut short at the end
        {std::string("Z:\\a\0b\\c", 8), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindLastCharCp(c.text, '\\'), c.expected);
    }
}

TEST_F(CodePage, ConvertsBetweenTheCodePageAndUtf16)
{
    EXPECT_EQ(Utf16FromAnsi("Caf\xc3\xa9 \xf0\x9f\x98\x80"), u"Caf\u00e9 \U0001F600");
    EXPECT_EQ(AnsiFromUtf16(u"Caf\u00e9 \U0001F600"), "Caf\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(Utf16FromAnsi("a\xff"
                            "b"),
              u"a\xDCFF"
              u"b");
    EXPECT_EQ(AnsiFromUtf16(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(AnsiFromUtf16(u"\xD800x"), "?x");  // a lone surrogate
    EXPECT_EQ(FoldCase(u"SOFTWARE\\Caf\u00c9"), u"software\\caf\u00e9");
}

TEST(CodePageInTheCLocale, CharactersTheCodePageCannotShowBecomeQuestionMarks)
{
    ASSERT_TRUE(std::setlocale(LC_ALL, "C"));
    EXPECT_EQ(AnsiFromUtf16(u"Caf\u00e9"), "Caf?");
    EXPECT_EQ(FoldCase(u"ABC\u00c9"), u"abc\u00e9");
}

namespace {

struct UpperCase
{
    const char* locale;
    std::string term;
    std::string upper;
};

class UpperCaseCpTest : public testing::TestWithParam<UpperCase>
{
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, GetParam().locale), nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_P(UpperCaseCpTest, UpperCasesCharactersAndLeavesOtherBytes)
{
    EXPECT_EQ(UpperCaseCp(GetParam().term), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, UpperCaseCpTest,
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
