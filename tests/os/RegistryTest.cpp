// Reading HKEY_LOCAL_MACHINE of the current prefix.

#include "platform/os/Registry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/os/CodePage.h"
#include "tests/os/TestPrefix.h"

namespace {

// A system hive in the text format the registry reader parses; the \x escapes inside quoted data
// are UTF-16 code units, while the second key's name is written as raw UTF-8 bytes.
constexpr const char* kSystemRegistry =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win32\n"
    "\n"
    "[Software\\\\Microsoft\\\\Internet Explorer] 1700000000\n"
    "#time=1da2d7f3c5a1b2e\n"
    "\"Version\"=\"6.0.2900.5512\"\n"
    "\"Build\"=dword:0000170c\n"
    "\"Maker\"=\"Caf\\x00e9 \\x4e2d\"\n"
    "\"Blob\"=hex:00,ff\n"
    "@=\"default\"\n"
    "\n"
    "[Software\\\\\xc3\x89t\xc3\xa9] 1700000000\n"
    "\"Caf\xc3\x89\"=\"oui\"\n";

class Registry : public testing::Test
{
protected:
    // The hive is written after the code page is chosen, so every test reads a fresh file under
    // the locale the program would start with.
    void SetUp() override
    {
        SelectAnsiCodePage();  // as the program starts
        m_prefix.WriteSystemRegistry(kSystemRegistry);
    }
    // Restores the C locale so the code page chosen in SetUp does not carry over into later tests.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }

    // The path's case differs from the hive's spelling, so every caller also relies on key names
    // matching case aside; on failure the EXPECT records it and a null key comes back.
    HKEY OpenExplorerKey()
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", 0,
                                KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        return key;
    }

    TestPrefix m_prefix;
};

}  // namespace

TEST_F(Registry, QueriesTextAndNumbersAsTheProgramReadsThem)
{
    HKEY key = OpenExplorerKey();
    struct Case
    {
        const char* name;
        DWORD type;
        std::string data;
    };
    // Text sizes count the terminating zero: 13 characters plus one gives 14. Build's
    // dword:0000170c comes back as the little-endian bytes 0c 17 00 00. Maker's escaped code units
    // come back as UTF-8, and 3 + 2 + 1 + 3 bytes plus the zero makes 10. Both an empty and a null
    // name read the @ default value, and the lowercase version shows that value names match case
    // aside.
    const Case cases[] = {
        {"Version", REG_SZ, std::string("6.0.2900.5512\0", 14)},
        {"version", REG_SZ, std::string("6.0.2900.5512\0", 14)},
        {"Build", REG_DWORD, std::string("\x0c\x17\0\0", 4)},
        {"Maker", REG_SZ, std::string("Caf\xc3\xa9 \xe4\xb8\xad\0", 10)},
        {"Blob", REG_BINARY, std::string("\0\xff", 2)},
        {"", REG_SZ, std::string("default\0", 8)},
        {nullptr, REG_SZ, std::string("default\0", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        // The zeroed 50-byte buffer is larger than every case, so each query succeeds and size is
        // rewritten to the number of bytes stored.
        BYTE buffer[50] = {};
        DWORD size = sizeof buffer;
        DWORD type = REG_NONE;
        ASSERT_EQ(RegQueryValueExA(key, c.name, nullptr, &type, buffer, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), c.data);
    }
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, BufferSizesFollowTheSystemsRules)
{
    HKEY key = OpenExplorerKey();
    const DWORD needed = 14;  // "6.0.2900.5512" and its terminating zero

    DWORD size = 0;
    DWORD type = REG_NONE;
    // With a null buffer the call only reports the needed size and the type.
    EXPECT_EQ(RegQueryValueExA(key, "Version", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, needed);
    EXPECT_EQ(type, REG_SZ);

    BYTE small[13];
    std::fill(std::begin(small), std::end(small), BYTE{'#'});
    size = sizeof small;
    // One byte short, the call fails with ERROR_MORE_DATA yet still reports the full 14 bytes, so
    // a caller can retry with that size.
    EXPECT_EQ(RegQueryValueExA(key, "Version", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, needed);

    BYTE exact[14] = {};
    size = sizeof exact;
    // A buffer of exactly the needed size succeeds, because the terminating zero is part of the
    // count.
    EXPECT_EQ(RegQueryValueExA(key, "Version", nullptr, nullptr, exact, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(exact), "6.0.2900.5512");

    // A buffer with no size to bound it is rejected, while a query for the type alone, with
    // neither buffer nor size, succeeds.
    EXPECT_EQ(RegQueryValueExA(key, "Version", nullptr, nullptr, exact, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExA(key, "Version", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    // size still holds 14 from the last successful call; an absent value fails as not found all
    // the same.
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, exact, &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

// Whatever locale the program starts in, an accented name finds its key case aside.
TEST_F(Registry, NamesOutsideAsciiOpenTheirKeysCaseAside)
{
    HKEY key = nullptr;
    // This key path and the value name below differ from the hive's names only in letter case,
    // accented letters included, and are passed as UTF-8.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\\xc3\xa9t\xc3\xa9", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    char data[8] = {};
    DWORD size = sizeof(data);
    EXPECT_EQ(RegQueryValueExA(key, "caf\xc3\xa9", nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                               &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(data, "oui");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    HKEY other = nullptr;
    // A different accented letter, not just a different case, must find nothing.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\\xc3\xa8t\xc3\xa8", 0, KEY_READ, &other),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, KeysOpenRelativeToOpenKeysAndCloseOnce)
{
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software", 0, KEY_READ, &software), ERROR_SUCCESS);
    HKEY explorer = nullptr;
    // A relative path opens below an already open key and also matches case aside.
    ASSERT_EQ(RegOpenKeyExA(software, "MICROSOFT\\internet explorer", 0, KEY_READ, &explorer),
              ERROR_SUCCESS);
    HKEY same = nullptr;
    // A null subkey opens a second, separate handle to the same key.
    ASSERT_EQ(RegOpenKeyExA(explorer, nullptr, 0, KEY_READ, &same), ERROR_SUCCESS);
    // Closing the parent first shows that open children do not depend on its handle.
    EXPECT_EQ(RegCloseKey(software), ERROR_SUCCESS);

    // A key stays readable after its parent's handle is closed.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(explorer, "Version", nullptr, nullptr, nullptr, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExA(same, "Version", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);

    EXPECT_EQ(RegCloseKey(explorer), ERROR_SUCCESS);
    // A second close of the same handle fails with ERROR_INVALID_HANDLE, and so does any later use
    // of it.
    EXPECT_EQ(RegCloseKey(explorer), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(explorer, "Version", nullptr, nullptr, nullptr, &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(same), ERROR_SUCCESS);
    // Closing the predefined HKEY_LOCAL_MACHINE handle reports success.
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Nobody", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    // A null output handle is rejected even though the key exists.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, MissingOrGarbageHiveHasNoKeys)
{
    // An empty file, text without the header line, and 1000 bytes of 0xff must each read as a hive
    // with no keys, not as an error or a partial tree.
    const std::string hives[] = {"", "garbage\n[Software]\n", std::string(1000, '\xff')};
    for (const auto& hive : hives) {
        m_prefix.WriteSystemRegistry(hive);
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key),
                  ERROR_FILE_NOT_FOUND);
    }
    // With the file removed altogether, HKLM is empty as well.
    std::filesystem::remove(m_prefix.Path() / "system.reg");
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST(RegistryPrefixes, EachPrefixIsReadAsItIsNow)
{
    // Reads Version afresh on each call; the query's result is ignored, so a failed read yields
    // the zeroed buffer's empty text.
    const auto version = [] {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer", 0, KEY_READ,
                          &key) != ERROR_SUCCESS) {
            return std::string("(none)");
        }
        char buffer[50] = {};
        DWORD size = sizeof buffer;
        RegQueryValueExA(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        return std::string(buffer);
    };
    // While only this prefix exists, reads come from its release's hive.
    TestPrefix first(releases::kWindowsXp);
    EXPECT_EQ(version(), "8.0.7601.17514");
    {
        // A second prefix made while the first still lives takes over reads until it is destroyed.
        TestPrefix second;
        second.WriteSystemRegistry(
            "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Internet Explorer]\n"
            "\"Version\"=\"6.0\"\n");
        EXPECT_EQ(version(), "6.0");
        // Rewriting the hive shows that the next open sees the file as it is now, not as an
        // earlier read found it.
        second.WriteSystemRegistry(
            "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Internet Explorer]\n"
            "\"Version\"=\"7.0.5730\"\n");
        EXPECT_EQ(version(), "7.0.5730");
    }
    // Once the second prefix is gone, reads come from the first again.
    EXPECT_EQ(version(), "8.0.7601.17514");
}
