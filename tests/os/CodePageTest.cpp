// Text in the process's code page.

#include "platform/os/CodePage.h"

#include <gtest/gtest.h>

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "tests/os/TestLocale.h"
#include "tests/os/TestPrefix.h"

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
    void SetUp() override { ASSERT_TRUE(m_codePage.Selected()); }

    ScopedCodePage m_codePage{GetParam().locale};
};

TEST_P(UpperCaseCpTest, UpperCasesCharactersAndLeavesOtherBytes)
{
    EXPECT_EQ(UpperCaseCp(GetParam().term), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, UpperCaseCpTest,
    testing::Values(
        UpperCase{"C.UTF-8", "msvcr71.dll", "MSVCR71.DLL"},
        UpperCase{"C.UTF-8", "MsVcR71.DlL", "MSVCR71.DLL"},
        UpperCase{"C.UTF-8", "a%_'\\\"-+ 9z", "A%_'\\\"-+ 9Z"},
        // Multibyte characters upper-case as characters, also to a different length.
        UpperCase{"C.UTF-8", "\xc3\xa9t\xc3\xa9.dll", "\xc3\x89T\xc3\x89.DLL"},
        UpperCase{"C.UTF-8", "\xce\xb1\xce\xb2\xce\xb3", "\xce\x91\xce\x92\xce\x93"},
        UpperCase{"C.UTF-8", "\xc4\xb1", "I"},
        UpperCase{"C.UTF-8", "\xe4\xb8\xad\xe6\x96\x87.dll", "\xe4\xb8\xad\xe6\x96\x87.DLL"},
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
        // Latin Extended-A, Greek (final sigma too), Cyrillic; no longer upper case
        // for a character whose full one is two.
        UpperCase{"C.UTF-8",
                  "\xc5\x82\xc3\xb3"
                  "d\xc5\xba",
                  "\xc5\x81\xc3\x93"
                  "D\xc5\xb9"},
        UpperCase{"C.UTF-8", "\xcf\x82\xd1\x91\xd0\xb6\xc3\xbf",
                  "\xce\xa3\xd0\x81\xd0\x96\xc5\xb8"},
        UpperCase{"C.UTF-8", "\xc3\x9f", "\xc3\x9f"},
        // A single-byte code page upper-cases its letters and leaves other bytes.
        UpperCase{"C", "abc\xe9z", "ABC\xe9Z"},
        // GBK: a trailing byte that equals '\\' or 'a' is part of its character;
        // Cyrillic upper-cases within the code page, and an accent whose upper
        // case GBK cannot hold stays.
        UpperCase{"zh_CN.GBK", "a\x95\\b\x81|c", "A\x95\\B\x81|C"},
        UpperCase{"zh_CN.GBK", "\xa7\xd8\xa6\xd2\xa8\xa6", "\xa7\xa8\xa6\xb2\xa8\xa6"}));

}  // namespace

TEST(CodePageInAnyLocale, BytesThatFormNoCharacterComeBackAsTheyWere)
{
    struct Case
    {
        const char* locale;
        std::string bytes;
        std::u16string units;
    };
    const Case cases[] = {
        // Two names of the same length that differ only in bytes the code page cannot read.
        {"C", "caf\xc3\xa9", u"caf\xDCC3\xDCA9"},
        {"C", "caf\xc3\xa8", u"caf\xDCC3\xDCA8"},
        {"C.UTF-8", "x\xff.dll", u"x\xDCFF.dll"},
        {"C.UTF-8", "x\xfe.dll", u"x\xDCFE.dll"},
        {"C.UTF-8", "\xc3\xa9\xc3", u"\u00e9\xDCC3"},        // cut short at the end
        {"C.UTF-8", "\xed\xb3\xbf", u"\xDCED\xDCB3\xDCBF"},  // an encoded surrogate
        {"C.UTF-8", "\xef\xbf\xbd", u"\uFFFD"},              // U+FFFD itself
        {"zh_CN.GBK", "\x95\\\x81|", u"\u661E\u4E85"},
        {"zh_CN.GBK", "\x95", u"\xDC95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.bytes);
        ScopedCodePage codePage(c.locale);
        ASSERT_TRUE(codePage.Selected());
        EXPECT_EQ(Utf16FromAnsi(c.bytes), c.units);
        EXPECT_EQ(AnsiFromUtf16(c.units), c.bytes);
    }
}

TEST(CodePageInAnyLocale, FoldsCaseByUnicodeWhateverTheLocale)
{
    const std::u16string upper =
        u"SOFTWARE\\CAF\u00c9 \u00de\u0178 \u0141\u0150\u017d \u03a3\u0386\u03a9 \u0416\u0401"
        u"\u0406 \u212a \u00df\u4e2d\xDCC3";
    const std::u16string folded =
        u"software\\caf\u00e9 \u00fe\u00ff \u0142\u0151\u017e \u03c3\u03ac\u03c9 \u0436\u0451"
        u"\u0456 k \u00df\u4e2d\xDCC3";
    for (const char* locale : {"C", "C.UTF-8", "zh_CN.GBK"}) {
        SCOPED_TRACE(locale);
        ScopedCodePage codePage(locale);
        ASSERT_TRUE(codePage.Selected());
        EXPECT_EQ(FoldCase(upper), folded);
        EXPECT_EQ(FoldCase(folded), folded);
        // Final sigma and long s compare with their plain forms.
        EXPECT_EQ(FoldCase(u"\u03c2\u017f"), u"\u03c3s");
    }
}

TEST(CodePageInAnyLocale, SplitsOnlyAtSeparatorsThatAreCharacters)
{
    struct Case
    {
        const char* locale;
        std::string text;
        std::string::size_type lastBackslash;
        std::string::size_type firstForbidden;  // of <>:"|?*
    };
    const Case cases[] = {
        {"C.UTF-8", "C:\\dir\\name|x", 6, 1},
        {"C.UTF-8", "dir\\x\xe4\xb8", 3, std::string::npos},
        {"zh_CN.GBK", "dir\\\x95\\.dll", 3, std::string::npos},
        {"zh_CN.GBK", "\x81|\x95\\", std::string::npos, std::string::npos},
        {"zh_CN.GBK", "\x81|a|\\", 4, 3},
        {"zh_CN.GBK", "\x95", std::string::npos, std::string::npos},  // cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        ScopedCodePage codePage(c.locale);
        ASSERT_TRUE(codePage.Selected());
        EXPECT_EQ(FindLastCharCp(c.text, '\\'), c.lastBackslash);
        EXPECT_EQ(FindFirstOfCp(c.text, "<>:\"|?*"), c.firstForbidden);
    }
}

namespace {

struct EnvironmentCase
{
    const char* lcAll;  // null: unset, with LC_CTYPE and LANG unset too
    bool generatedLocales;
    const char* codeSet;
    std::string upperOfEte;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out)
{
    *out << (c.lcAll ? c.lcAll : "(unset)");
}

class SelectAnsiCodePageTest : public testing::TestWithParam<EnvironmentCase>
{
protected:
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(SelectAnsiCodePageTest, TakesTheLocalesCodePageAndUtf8ForTheCLocale)
{
    const EnvironmentCase& c = GetParam();
    const ScopedEnvironment all("LC_ALL", c.lcAll);
    const ScopedEnvironment ctype("LC_CTYPE", nullptr);
    const ScopedEnvironment lang("LANG", nullptr);
    const ScopedEnvironment path("LOCPATH",
                                 c.generatedLocales ? GeneratedLocaleFolder().c_str() : nullptr);
    SelectAnsiCodePage();

    EXPECT_STREQ(nl_langinfo(CODESET), c.codeSet);
    EXPECT_EQ(UpperCaseCp("\xc3\xa9t\xc3\xa9"), c.upperOfEte);
}

// "été" is three characters in UTF-8 and five bytes of GBK that are no characters.
INSTANTIATE_TEST_SUITE_P(
    Environments, SelectAnsiCodePageTest,
    testing::Values(EnvironmentCase{"C", false, "UTF-8", "\xc3\x89T\xc3\x89"},
                    EnvironmentCase{"POSIX", false, "UTF-8", "\xc3\x89T\xc3\x89"},
                    EnvironmentCase{nullptr, false, "UTF-8", "\xc3\x89T\xc3\x89"},
                    EnvironmentCase{"xx_YY.UTF-8", false, "UTF-8", "\xc3\x89T\xc3\x89"},
                    EnvironmentCase{"C.UTF-8", false, "UTF-8", "\xc3\x89T\xc3\x89"},
                    EnvironmentCase{"zh_CN.GBK", true, "GBK", "\xc3\xa9T\xc3\xa9"}));

}  // namespace
