// The reader of Wine's registry text format.

#include "platform/os/private/RegistryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Cut from a Wine 8 prefix's system.reg, with a few values added for the escapes.
constexpr const char* kWineExcerpt =
    "WINE REGISTRY Version 2\r\n"
    ";; All keys relative to \\\\Machine\r\n"
    "\r\n"
    "#arch=win64\r\n"
    "\r\n"
    "[Software\\\\Microsoft\\\\Internet Explorer] 1700000000\r\n"
    "#time=1da2d7f3c5a1b2e\r\n"
    "\"Version\"=\"9.11.9600.18376\"\r\n"
    "\r\n"
    "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1700000000\r\n"
    "#time=1da2d7f3c5a1b2e\r\n"
    "\"CSDVersion\"=\"Service Pack 1\"\r\n"
    "\"CurrentBuild\"=\"7601\"\r\n"
    "\"CurrentBuildNumber\"=\"7601\"\r\n"
    "\"CurrentVersion\"=\"6.1\"\r\n"
    "\"DigitalProductId\"=hex:a4,00,00,00,03,00,00,00,30,30,30,30,30,2d,4f,45,4d,2d,\\\r\n"
    "  38,39,39,32,36,36,32,2d,30,30,30,30,31\r\n"
    "\"InstallDate\"=dword:00000000\r\n"
    "\"PathName\"=str(2):\"%SystemRoot%\\\\system32\"\r\n"
    "\"ProductName\"=\"Microsoft Windows 7\"\r\n"
    "\"Quoted\"=\"say \\\"caf\\x00e9\\\" \\\\ done\"\r\n"
    "\"SystemRoot\"=\"C:\\\\windows\"\r\n"
    "@=\"the default\"\r\n"
    "\r\n"
    "[System\\\\CurrentControlSet\\\\Control\\\\Session Manager\\\\Environment] 1700000000\r\n"
    "#time=1da2d7f3c5a1b2e\r\n"
    "\"NUMBER_OF_PROCESSORS\"=\"2\"\r\n"
    "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n";

// FindKey returns success and writes the id through its last argument. This helper folds both into
// an optional, starting from the hive root.
std::optional<RegistryFile::KeyId> Key(const RegistryFile& file, std::u16string_view path)
{
    RegistryFile::KeyId key = 0;
    return file.FindKey(RegistryFile::kRoot, path, key) ? std::optional(key) : std::nullopt;
}

// Encodes each UTF-16 code unit low byte first and adds a two-byte terminator, the form in which
// string values are stored. For example, u"A" gives 41 00 00 00.
std::vector<uint8_t> Utf16z(std::u16string_view text)
{
    std::vector<uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// Null both when the key is missing and when the value is missing, so tests of either case read
// the same way.
const RegistryValue* Value(const RegistryFile& file, std::u16string_view key,
                           std::u16string_view name)
{
    const auto found = Key(file, key);
    return found ? file.FindValue(*found, name) : nullptr;
}

}  // namespace

TEST(RegistryFile, ReadsWhatWineWrites)
{
    const auto file = RegistryFile::Parse(kWineExcerpt);
    EXPECT_EQ(file.Architecture(), "win64");

    struct Case
    {
        std::u16string_view key, name;
        uint32_t type;
        std::vector<uint8_t> data;
    };
    constexpr auto kNt = u"Software\\Microsoft\\Windows NT\\CurrentVersion";
    // Types use the Windows numbers: 1 for text, 2 for expandable text, 3 for binary, 4 for dword
    // and 7 for multi-text. A dword is four little-endian bytes, and the empty name finds the @
    // default value.
    const Case cases[] = {
        {u"Software\\Microsoft\\Internet Explorer", u"Version", 1, Utf16z(u"9.11.9600.18376")},
        {kNt, u"CurrentVersion", 1, Utf16z(u"6.1")},
        {kNt, u"CSDVersion", 1, Utf16z(u"Service Pack 1")},
        {kNt, u"InstallDate", 4, {0, 0, 0, 0}},
        {kNt, u"PathName", 2, Utf16z(u"%SystemRoot%\\system32")},
        {kNt, u"Quoted", 1, Utf16z(u"say \"caf\u00e9\" \\ done")},
        {kNt, u"SystemRoot", 1, Utf16z(u"C:\\windows")},
        {kNt, u"", 1, Utf16z(u"the default")},
        {kNt, u"DigitalProductId", 3, {0xa4, 0,    0,    0,    3,    0,    0,    0,
                                       0x30, 0x30, 0x30, 0x30, 0x30, 0x2d, 0x4f, 0x45,
                                       0x4d, 0x2d, 0x38, 0x39, 0x39, 0x32, 0x36, 0x36,
                                       0x32, 0x2d, 0x30, 0x30, 0x30, 0x30, 0x31}},
        {u"System\\CurrentControlSet\\Control\\Session Manager\\Environment",
         u"Multi",
         7,
         {0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Value names here are ASCII, so narrowing each code unit gives a readable trace.
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        const RegistryValue* value = Value(file, c.key, c.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->type, c.type);
        EXPECT_EQ(value->data, c.data);
    }
}

TEST(RegistryFile, NamesMatchCaseAsideAndParentsOfWrittenKeysExist)
{
    const auto file = RegistryFile::Parse(kWineExcerpt);
    // Key paths and value names both match regardless of case.
    EXPECT_NE(Value(file, u"SOFTWARE\\microsoft\\INTERNET EXPLORER", u"version"), nullptr);
    // No key line names Software or Control by itself; each exists only as the parent of a key
    // that was written.
    EXPECT_TRUE(Key(file, u"Software"));
    EXPECT_TRUE(Key(file, u"System\\CurrentControlSet\\Control"));
    EXPECT_TRUE(Key(file, u""));  // the hive's root

    const auto software = Key(file, u"software");
    ASSERT_TRUE(software);
    RegistryFile::KeyId relative = 0;
    // A search can start at any key id, not only the root, and reaches the same id as the full
    // path from the root.
    EXPECT_TRUE(file.FindKey(*software, u"Microsoft\\Internet Explorer", relative));
    EXPECT_EQ(relative, Key(file, u"Software\\Microsoft\\Internet Explorer"));

    EXPECT_FALSE(Key(file, u"Software\\Microsoft\\Internet"));
    // A doubled or trailing separator makes an empty path part, which matches no key. An unknown
    // key id finds nothing at all.
    EXPECT_FALSE(Key(file, u"Software\\\\Microsoft"));
    EXPECT_FALSE(Key(file, u"Software\\"));
    EXPECT_FALSE(file.FindKey(12345, u"", relative));
    // A value name must match in full; a prefix is not enough.
    EXPECT_EQ(Value(file, u"Software\\Microsoft\\Internet Explorer", u"Versio"), nullptr);
}

// What cannot be read is not there, and the rest of the file still is.
TEST(RegistryFile, DamagedInputGivesNotFound)
{
    constexpr const char* kHeader = "WINE REGISTRY Version 2\n";
    constexpr const char* kGoodKey = "[Good] 1\n\"Kept\"=\"yes\"\n";
    struct Case
    {
        const char* label;
        std::string text;
    };
    // Each broken line comes before or after the good key, so both orders are covered. In the NUL
    // case, the length of 10 keeps one NUL byte after the opening quote: 4 bytes for the key line
    // and 5 for "V"=" come before it.
    const Case cases[] = {
        {"unterminated text", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=\"8.0"},
        {"unterminated name", std::string(kHeader) + kGoodKey + "[K] 1\n\"V=\"x\"\n"},
        {"unterminated key", std::string(kHeader) + "[K\n\"V\"=\"x\"\n" + kGoodKey},
        {"escape at the end", std::string(kHeader) + kGoodKey + "[K]\n\"V\"=\"x\\"},
        {"hex cut after a continuation",
         std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=hex:01,02,\\"},
        {"hex with a bad byte", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=hex:01,zz\n"},
        {"hex with a bad type", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=hex(q):01\n"},
        {"dword too long", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=dword:123456789\n"},
        {"dword with letters", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=dword:12zz\n"},
        {"dword empty", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=dword:\n"},
        {"unknown data", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\"=link:\"x\"\n"},
        {"no equals sign", std::string(kHeader) + kGoodKey + "[K] 1\n\"V\" \"x\"\n"},
        {"empty key name", std::string(kHeader) + "[K\\\\\\\\L] 1\n\"V\"=\"x\"\n" + kGoodKey},
        {"value before any key", std::string(kHeader) + "\"V\"=\"x\"\n" + kGoodKey},
        {"NUL bytes", std::string(kHeader) + kGoodKey + std::string("[K]\n\"V\"=\"\0\0", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = RegistryFile::Parse(c.text);
        // This lookup covers the empty key name case: [K\\\\L] must not be read as the key K\L.
        EXPECT_EQ(Value(file, u"K", u"V"), nullptr);
        EXPECT_EQ(Value(file, u"K\\L", u"V"), nullptr);
        EXPECT_NE(Value(file, u"Good", u"Kept"), nullptr);
    }
}

// \x takes up to four hex digits; without one it is a plain x, in names, texts and key
// lines alike.
TEST(RegistryFile, HexEscapesReadAsWineReadsThem)
{
    struct Case
    {
        const char* escaped;
        std::u16string_view read;
    };
    // \x with no hex digit after it is a plain x. At most four digits are read, so \x12345 gives
    // U+1234 followed by 5. Digits can be either case, and \X is no escape at all: only its
    // backslash is dropped.
    const Case cases[] = {
        {"a\\xzb", u"axzb"},      {"\\x", u"x"},          {"\\xg", u"xg"},
        {"\\x\\x41", u"xA"},      {"\\x41", u"A"},        {"\\x00e9!", u"\u00e9!"},
        {"\\x12345", u"\u12345"}, {"\\xFfFe", u"\ufffe"}, {"\\X41", u"X41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        // The same escaped text is used as the key name, the value name and the value text, so all
        // three readers are checked against one expected reading.
        const auto file =
            RegistryFile::Parse(std::string("WINE REGISTRY Version 2\n[K") + c.escaped + "] 1\n\"" +
                                c.escaped + "\"=\"" + c.escaped + "\"\n");
        const RegistryValue* value =
            Value(file, std::u16string(u"K") + std::u16string(c.read), std::u16string(c.read));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->data, Utf16z(c.read));
    }
}

TEST(RegistryFile, TextWithoutTheHeaderHoldsNothing)
{
    // An empty text, a version 1 header, no header and binary bytes all count as headerless. The
    // last case needs an explicit length of 16 because it holds NUL bytes.
    const std::string cases[] = {
        "",
        "WINE REGISTRY Version 1\n[K]\n\"V\"=\"x\"\n",
        "[K]\n\"V\"=\"x\"\n",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
    };
    for (const auto& text : cases) {
        const auto file = RegistryFile::Parse(text);
        EXPECT_FALSE(Key(file, u"K"));
        EXPECT_EQ(file.Architecture(), "");
    }
}

// A key line is compared as it reads: escapes, an escaped separator, case aside in and
// outside ASCII, characters beyond UTF-16's first plane.
class RegistryFileNames : public testing::Test
{
protected:
    // setlocale changes the whole process, so TearDown puts back the C locale for the tests that
    // follow.
    void SetUp() override { ASSERT_TRUE(std::setlocale(LC_ALL, "C.UTF-8")); }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(RegistryFileNames, KeyLinesMatchAsTheyRead)
{
    // In these key lines, \101 is octal for A, \x5c is an escaped backslash that does not
    // separate, \] keeps a bracket inside the name, and the Kelvin sign is UTF-8 that case-folds
    // to k.
    const auto file = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n"
        "[Soft\\x0077are\\\\Oct\\101l] 1\n\"V\"=\"escapes\"\n"
        "[Esc\\x5cSep] 1\n\"V\"=\"escaped separator\"\n"
        "[Br\\]acket\\\\x] 1\n\"V\"=\"escaped bracket\"\n"
        "[Caf\xc3\xa9\\\\\xc3\x89T\xc3\x89] 1\n\"V\"=\"accents\"\n"
        "[Emoji\\\\\xf0\x9f\x98\x80] 1\n\"V\"=\"surrogate pair\"\n"
        "[Kelvin\\\\\xe2\x84\xaa] 1\n\"V\"=\"folds to ASCII\"\n");
    struct Case
    {
        std::u16string_view path;
        const char* value;  // none: no such key
    };
    // A lookup path is taken literally, with no escapes undone. So the escaped spellings find
    // nothing, while the unescaped spellings match regardless of case.
    const Case cases[] = {
        {u"software\\OCTAL", "escapes"},
        {u"Software", nullptr},
        {u"Soft\\x0077are", nullptr},
        {u"esc\\SEP", "escaped separator"},
        {u"Esc\\x5cSep", nullptr},
        {u"BR]ACKET\\X", "escaped bracket"},
        {u"Br\\]acket", nullptr},
        {u"CAF\u00c9\\\u00e9t\u00e9", "accents"},
        {u"Cafe", nullptr},
        {u"emoji\\\U0001F600", "surrogate pair"},
        {u"Emoji\\\U0001F601", nullptr},
        {u"Kelvin\\k", "folds to ASCII"},
        {u"Kelvin\\K", "folds to ASCII"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        const RegistryValue* value = Value(file, c.path, u"V");
        if (!c.value) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->data, Utf16z(std::u16string(c.value, c.value + strlen(c.value))));
    }
    // Software has no value V, but it is still found as a key.
    EXPECT_TRUE(Key(file, u"Software"));  // named only as the parent of another key
    // Differently cased lookups of one key give the same id.
    EXPECT_EQ(Key(file, u"SOFTWARE\\octal"), Key(file, u"software\\OctAl"));
}

// Names outside ASCII compare case aside by Unicode's tables: the same in the C locale,
// whose own case knows only ASCII, as in any other.
TEST(RegistryFileInAnyLocale, KeyAndValueNamesFoldCaseOutsideAscii)
{
    // Each line below holds accented Latin, extended Latin, Greek or Cyrillic names in UTF-8.
    const auto file = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n"
        "[Software\\\\\xc3\x89t\xc3\xa9] 1\n\"Caf\xc3\x89\"=\"latin\"\n"
        "[Software\\\\\xc5\x81\xc3\xb3\x64\xc5\xba] 1\n\"V\"=\"latin extended\"\n"
        "[Software\\\\\xce\xa3\xce\xbf\xcf\x86\xce\xaf\xce\xb1] 1\n\"V\"=\"greek\"\n"
        "[Software\\\\\xd0\x96\xd1\x83\xd0\xba] 1\n\"\xd0\x81\"=\"cyrillic\"\n");
    struct Case
    {
        std::u16string_view key;
        std::u16string_view value;
        const char16_t* data;  // none: not found
    };
    // Only case may differ between a lookup and the name in the file. A different accent, or a
    // letter without its accent, finds nothing.
    const Case cases[] = {
        {u"software\\\u00e9t\u00e9", u"caf\u00e9", u"latin"},
        {u"SOFTWARE\\\u00c9T\u00c9", u"CAF\u00c9", u"latin"},
        {u"software\\\u00e8t\u00e8", u"caf\u00e9", nullptr},
        {u"software\\\u0142\u00f3d\u017a", u"v", u"latin extended"},
        {u"software\\\u03c3\u03bf\u03c6\u03af\u03b1", u"v", u"greek"},
        {u"SOFTWARE\\\u03a3\u039f\u03a6\u038a\u0391", u"V", u"greek"},
        {u"software\\\u03c3\u03bf\u03c6\u03b9\u03b1", u"v", nullptr},  // the accent counts
        {u"software\\\u0436\u0443\u043a", u"\u0451", u"cyrillic"},
        {u"software\\\u0416\u0423\u041a", u"\u0401", u"cyrillic"},
    };
    // The same cases run in C and then in C.UTF-8 and must give the same results in both.
    for (const char* locale : {"C", "C.UTF-8"}) {
        ASSERT_TRUE(std::setlocale(LC_ALL, locale));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + std::string(c.key.begin(), c.key.end()));
            const RegistryValue* value = Value(file, c.key, c.value);
            if (!c.data) {
                EXPECT_EQ(value, nullptr);
                continue;
            }
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->data, Utf16z(c.data));
        }
    }
    // Puts back the C locale, because the loop leaves the process in C.UTF-8.
    std::setlocale(LC_ALL, "C");
}

// Bytes of a key line that form no UTF-8 character read as U+DC00 plus the byte, as the
// code page conversion reads them: names that differ in such bytes are different keys.
TEST(RegistryFile, BytesThatFormNoCharacterKeepKeysApart)
{
    // Each of these names holds bytes that do not form a valid UTF-8 character: lone high bytes,
    // an encoded surrogate, an overlong form and a sequence cut short.
    const auto file = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n"
        "[Bytes\\\\K\xff] 1\n\"V\"=\"ff\"\n"
        "[Bytes\\\\K\xfe] 1\n\"V\"=\"fe\"\n"
        "[Bytes\\\\K\xed\xb3\xbf] 1\n\"V\"=\"encoded surrogate\"\n"
        "[Bytes\\\\K\xc0\xaf] 1\n\"V\"=\"overlong slash\"\n"
        "[Bytes\\\\K\xe2\x82] 1\n\"V\"=\"cut short\"\n");
    struct Case
    {
        std::u16string_view key;
        std::u16string_view data;
    };
    // Each invalid byte maps to its own code unit. For example, C0 AF becomes U+DCC0 U+DCAF rather
    // than the slash that an overlong decoding would give.
    const Case cases[] = {
        {u"bytes\\k\xDCFF", u"ff"},
        {u"bytes\\k\xDCFE", u"fe"},
        {u"bytes\\k\xDCED\xDCB3\xDCBF", u"encoded surrogate"},
        {u"bytes\\k\xDCC0\xDCAF", u"overlong slash"},
        {u"bytes\\k\xDCE2\xDC82", u"cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.data.begin(), c.data.end()));
        const RegistryValue* value = Value(file, c.key, u"V");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->data, Utf16z(c.data));
    }
    // No invalid byte turns into U+FFFD, so a lookup that uses it finds nothing.
    EXPECT_FALSE(Key(file, u"bytes\\k\uFFFD"));
}

TEST(RegistryFile, AKeyNamedTwiceHoldsTheValuesOfBoth)
{
    // [TWICE] reopens the same key regardless of case, even after another key line in between. Its
    // "a" replaces the first A, and B from the first block stays.
    const auto file = RegistryFile::Parse(
        "WINE REGISTRY Version 2\n"
        "[Twice] 1\n\"A\"=\"first\"\n\"B\"=\"kept\"\n"
        "[Twice\\\\Below] 1\n\"A\"=\"below\"\n"
        "[TWICE] 2\n\"a\"=\"second\"\n");
    const RegistryValue* a = Value(file, u"twice", u"A");
    const RegistryValue* b = Value(file, u"twice", u"B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->data, Utf16z(u"second"));
    EXPECT_EQ(b->data, Utf16z(u"kept"));
}

// A hex value whose line ends in a backslash goes on in the next line, even one that
// looks like a key line; nothing else does.
TEST(RegistryFile, OnlyAHexValueReadsOnIntoTheNextLine)
{
    constexpr const char* kHeader = "WINE REGISTRY Version 2\n[K] 1\n";
    struct Case
    {
        const char* label;
        std::string text;
        bool nextIsKey;
    };
    // "hex broken before" stops at its bad line. "below a bad key line" drops the value, so
    // nothing continues. "the one before was taken" swallows [Taken], and that line's own
    // backslash does not carry on to [Next].
    const Case cases[] = {
        {"hex goes on", std::string(kHeader) + "\"V\"=hex:01,\\\n[Next] 1\n", false},
        {"hex goes on twice", std::string(kHeader) + "\"V\"=hex:01,\\\n  02,\\\r\n[Next] 1\n",
         false},
        {"hex broken before", std::string(kHeader) + "\"V\"=hex:01,\\\n  zz,\\\n[Next] 1\n", true},
        {"typed hex goes on", std::string(kHeader) + "\"V\"=hex(7):61,\\\n[Next] 1\n", false},
        {"dword", std::string(kHeader) + "\"V\"=dword:1\\\n[Next] 1\n", true},
        {"text", std::string(kHeader) + "\"V\"=\"a\\\\\" \\\n[Next] 1\n", true},
        {"not a value line", std::string(kHeader) + "#time=1\\\n[Next] 1\n", true},
        {"below a bad key line",
         "WINE REGISTRY Version 2\n[K\\\\\\\\L] 1\n\"V\"=hex:01,\\\n[Next] 1\n", true},
        {"the one before was taken",
         std::string(kHeader) + "\"V\"=hex:01,\\\n[Taken] 1 \\\n[Next] 1\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // W is added after each text. It lands in K when a continuation swallowed [Next], and in
        // Next otherwise.
        const auto file = RegistryFile::Parse(c.text + "\"W\"=\"x\"\n");
        EXPECT_EQ(Key(file, u"Next").has_value(), c.nextIsKey);
        // A line taken by a value leaves the values after it in the key before.
        EXPECT_EQ(Value(file, u"K", u"W") != nullptr, !c.nextIsKey);
        // A key line swallowed as a continuation never becomes a key.
        EXPECT_FALSE(Key(file, u"Taken"));
    }
}

TEST(RegistryFile, ArchitectureLinesCountOutsideKeysOnly)
{
    struct Case
    {
        const char* label;
        const char* text;
        const char* architecture;
    };
    // #arch counts before the first key and after a key line that failed to read. After a good key
    // line, or inside a continued hex value, it is ignored.
    const Case cases[] = {
        {"before the keys", "WINE REGISTRY Version 2\n#arch=win32\n[K] 1\n", "win32"},
        {"below a key", "WINE REGISTRY Version 2\n#arch=win64\n[K] 1\n#arch=win32\n", "win64"},
        {"below a bad key line",
         "WINE REGISTRY Version 2\n#arch=win64\n[K\\\\\\\\L] 1\n#arch=win32\n", "win32"},
        {"taken by a value",
         "WINE REGISTRY Version 2\n#arch=win64\n[K] 1\n\"V\"=hex:01,\\\n#arch=win32\n", "win64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RegistryFile::Parse(c.text).Architecture(), c.architecture);
    }
}

// Keys are read as they are asked for: a value found stays valid, and its key keeps its
// id, while other threads ask for other keys.
TEST(RegistryFile, LookupsFromSeveralThreadsAgree)
{
    constexpr int kKeys = 200;
    std::string text = "WINE REGISTRY Version 2\n";
    for (int i = 0; i < kKeys; ++i) {
        // Keys\K0 to Keys\K199 each hold a value V equal to their own number.
        text += "[Keys\\\\K" + std::to_string(i) + "] 1\n\"V\"=\"" + std::to_string(i) + "\"\n";
    }
    const auto file = RegistryFile::Parse(text);
    const auto first = Key(file, u"Keys\\K0");
    ASSERT_TRUE(first);
    // This pointer is kept through the threaded lookups; the end of the test checks that it still
    // points to the same value with the same data.
    const RegistryValue* firstValue = file.FindValue(*first, u"V");
    ASSERT_NE(firstValue, nullptr);

    std::vector<std::vector<RegistryFile::KeyId>> ids(4);
    std::vector<int> wrong(ids.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < ids.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kKeys; ++i) {
                // Odd threads go from K199 down and even threads from K0 up, so at any moment
                // threads are asking for different keys. For example, t=1 and i=0 give n=199.
                const int n = t % 2 ? kKeys - 1 - i : i;  // half of them from the other end
                // Lowercase names, so every lookup also goes through case folding.
                const std::string name = "keys\\k" + std::to_string(n);
                RegistryFile::KeyId key = 0;
                const bool found = file.FindKey(RegistryFile::kRoot,
                                                std::u16string(name.begin(), name.end()), key);
                const RegistryValue* value = found ? file.FindValue(key, u"v") : nullptr;
                const std::string number = std::to_string(n);
                // Each missing or wrong value adds 1. Each thread has its own counter and id list,
                // so no two threads write to the same one.
                wrong[t] +=
                    !value || value->data != Utf16z(std::u16string(number.begin(), number.end()));
                ids[t].push_back(key);
            }
            if (t % 2) {
                // Puts the odd threads' ids back in key order so they can be compared with thread
                // 0's list.
                std::reverse(ids[t].begin(), ids[t].end());
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (std::size_t t = 0; t < ids.size(); ++t) {
        EXPECT_EQ(wrong[t], 0);
        // Every thread must have seen the same id for each key.
        EXPECT_EQ(ids[t], ids[0]);
    }
    EXPECT_EQ(firstValue->data, Utf16z(u"0"));
    EXPECT_EQ(file.FindValue(*first, u"V"), firstValue);
}
