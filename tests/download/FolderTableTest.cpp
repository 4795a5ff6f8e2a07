// The download server's folders and the address of each name.

#include "download/FolderTable.h"

#include <gtest/gtest.h>

#include "download/DownloadServer.h"

namespace {

// Every expected address is this base plus a folder and the name, so the tests check only what the
// table appends.
const std::string kBase = "http://files.example/files/download/";

// Each call builds a fresh table; the default base serves most tests, and the server test passes
// the built-in one instead.
FolderTable BuiltTable(const std::string& base = kBase)
{
    FolderTable table;
    BuildFolderTable(table, base);
    return table;
}

}  // namespace

// Letters take indexes 0 to 25 and digits start at 26 and end with "9"; among the folder
// addresses, index 26 is the digits' folder and 27 is "others".
TEST(FolderTable, HoldsTheKeysAndFolders)
{
    const auto table = BuiltTable();
    EXPECT_EQ(table.m_strKeys.front(), "a");
    EXPECT_EQ(table.m_strKeys[25], "z");
    EXPECT_EQ(table.m_strKeys[26], "0");
    EXPECT_EQ(table.m_strKeys.back(), "9");
    for (std::size_t i = 0; i < 26; ++i) {
        EXPECT_EQ(table.m_strFolderUrls[i], kBase + char('a' + i) + "/");
    }
    EXPECT_EQ(table.m_strFolderUrls[26], kBase + "0-9/");
    EXPECT_EQ(table.m_strFolderUrls[27], kBase + "others/");
}

TEST(FolderTable, EachNameGoesToTheFolderOfItsFirstByte)
{
    const auto table = BuiltTable();
    struct Case
    {
        std::string name;
        std::string expected;
    };
    // Only the first byte picks the folder, and the name is appended unchanged: uppercase goes to
    // the lowercase letter's folder, later spaces and slashes are kept, "%41" is not decoded, and
    // a leading '/' gives a double slash. Bytes just outside 'A'-'Z' and 'a'-'z', bytes above 0x7F
    // and the empty name go to "others", the empty name giving the folder address itself.
    const Case cases[] = {
        {"msvcr71.dll", kBase + "m/msvcr71.dll"},
        {"MSVCR71.DLL", kBase + "m/MSVCR71.DLL"},
        {"a.dll", kBase + "a/a.dll"},
        {"Zlib1.dll", kBase + "z/Zlib1.dll"},
        {"3dfx.dll", kBase + "0-9/3dfx.dll"},
        {"0.dll", kBase + "0-9/0.dll"},
        {"9", kBase + "0-9/9"},
        {"_isdel.dll", kBase + "others/_isdel.dll"},
        {"-x.dll", kBase + "others/-x.dll"},
        {" space.dll", kBase + "others/ space.dll"},
        {"my lib.dll", kBase + "m/my lib.dll"},
        {"@.dll", kBase + "others/@.dll"},  // the byte before 'A'
        {"[.dll", kBase + "others/[.dll"},  // the byte after 'Z'
        {"`.dll", kBase + "others/`.dll"},  // the byte before 'a'
        {"{.dll", kBase + "others/{.dll"},  // the byte after 'z'
        {"\xc3\xa9t\xc3\xa9.dll", kBase + "others/\xc3\xa9t\xc3\xa9.dll"},
        {"\xd6\xd0\xce\xc4.dll", kBase + "others/\xd6\xd0\xce\xc4.dll"},  // double-byte name
        {"\xff", kBase + "others/\xff"},
        {"", kBase + "others/"},
        {"sub/dir/x.dll", kBase + "s/sub/dir/x.dll"},
        {"/x.dll", kBase + "others//x.dll"},
        {"%41.dll", kBase + "others/%41.dll"},
    };
    for (const auto& c : cases) {
        // One loop checks every case, so the trace names the one that failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetDownloadUrl(table, c.name), c.expected);
    }
}

TEST(FolderTable, TheBuiltInServerIsPlainHttpUnderFilesDownload)
{
    const std::string base = kDownloadBaseUrl;
    EXPECT_TRUE(base.starts_with("http://"));
    EXPECT_TRUE(base.ends_with("/files/download/"));
    const auto host = base.substr(7, base.size() - 7 - std::string("/files/download/").size());
    EXPECT_FALSE(host.empty());
    EXPECT_EQ(host.find(':'), std::string::npos);  // the default port
    EXPECT_EQ(GetDownloadUrl(BuiltTable(base), "Kernel32.dll"),
              "http://" + host + "/files/download/k/Kernel32.dll");
}
