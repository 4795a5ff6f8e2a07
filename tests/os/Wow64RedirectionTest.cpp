// The Windows directory as a 32-bit program sees it: WOW64's file system redirector.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "platform/os/Directories.h"
#include "platform/os/FileSystem.h"
#include "platform/os/PathMapping.h"
#include "tests/os/TestPrefix.h"

namespace {

// The parameter: whether the prefix is a 64-bit one.
class Wow64Redirection : public testing::TestWithParam<bool>
{
protected:
    // Sets the process locale before each test, whatever an earlier test left.
    void SetUp() override
    {
        std::setlocale(LC_ALL, "C.UTF-8");
        // Both prefixes get system32 and syswow64, so the two differ only in their release.
        std::filesystem::create_directories(m_prefix.Path() / "drive_c/windows/system32");
        std::filesystem::create_directories(m_prefix.Path() / "drive_c/windows/syswow64");
        // hosts and native.dll exist only in system32, so finding them shows which folder a path
        // reached.
        m_prefix.WriteFile("drive_c/windows/system32/drivers/etc/hosts");
        m_prefix.WriteFile("drive_c/windows/system32/native.dll");
        // The copy test's source lies outside the Windows directory, so reading it is never
        // redirected.
        m_prefix.WriteFile("drive_c/ProgramData/x.dll", "library");
    }

    std::filesystem::path Windows() const { return m_prefix.Path() / "drive_c/windows"; }

    // Built before SetUp runs. Its WINEPREFIX lasts for the whole test.
    TestPrefix m_prefix{GetParam() ? releases::kWindows7x64 : releases::kWindows7};
};

// Both expected paths are relative to drive_c/windows.
struct Case
{
    const char* windowsPath;
    const char* in64BitPrefix;  // below drive_c/windows
    const char* in32BitPrefix;
};

// In a 64-bit prefix, system32 becomes syswow64 in any case, with either slash, and after . and ..
// are resolved. drivers\etc, catroot, catroot2, DriverStore, LogFiles and spool stay in system32,
// while other drivers paths and catroot3 move. Sysnative reaches the real system32 only in a
// 64-bit prefix. Names that only start with system32, or a system32 deeper in the path, are left
// alone.
const Case kCases[] = {
    {"C:\\windows\\System32\\x.dll", "syswow64/x.dll", "system32/x.dll"},
    {"c:/WINDOWS/SYSTEM32", "syswow64", "system32"},
    {"C:\\Windows\\system32\\", "syswow64", "system32"},
    {"C:\\windows\\..\\windows\\.\\system32\\x.dll", "syswow64/x.dll", "system32/x.dll"},
    {"C:\\windows\\system32\\drivers\\x.sys", "syswow64/drivers/x.sys", "system32/drivers/x.sys"},
    {"C:\\windows\\system32\\drivers\\ETC\\hosts", "system32/drivers/etc/hosts",
     "system32/drivers/etc/hosts"},
    {"C:\\windows\\system32\\catroot\\a.cat", "system32/catroot/a.cat", "system32/catroot/a.cat"},
    {"C:\\windows\\System32\\CatRoot2", "system32/CatRoot2", "system32/CatRoot2"},
    {"C:\\windows\\system32\\DriverStore\\a", "system32/DriverStore/a", "system32/DriverStore/a"},
    {"C:\\windows\\system32\\LogFiles", "system32/LogFiles", "system32/LogFiles"},
    {"C:\\windows\\system32\\spool\\x", "system32/spool/x", "system32/spool/x"},
    {"C:\\windows\\system32\\catroot3", "syswow64/catroot3", "system32/catroot3"},
    {"C:\\windows\\Sysnative\\x.dll", "system32/x.dll", "Sysnative/x.dll"},
    {"C:\\windows\\sysnative\\drivers\\x.sys", "system32/drivers/x.sys", "sysnative/drivers/x.sys"},
    {"C:\\windows\\SysWOW64\\x.dll", "syswow64/x.dll", "syswow64/x.dll"},
    {"C:\\windows\\system32x\\a", "system32x/a", "system32x/a"},
    {"C:\\windows\\inf\\system32", "inf/system32", "inf/system32"},
};

}  // namespace

TEST_P(Wow64Redirection, System32IsSysWow64ForA32BitProgramInA64BitPrefix)
{
    const bool win64 = GetParam();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.windowsPath);
        const auto path = UnixPathOf(c.windowsPath);
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, Windows() / (win64 ? c.in64BitPrefix : c.in32BitPrefix));
    }
}

TEST_P(Wow64Redirection, OnlyTheWindowsDirectoryOnDriveCIsRedirected)
{
    const auto drive = m_prefix.Path() / "drive_c";
    // Paths outside C:\windows keep their place, even when they contain windows\system32.
    EXPECT_EQ(*UnixPathOf("C:\\system32\\x.dll"), drive / "system32/x.dll");
    EXPECT_EQ(*UnixPathOf("C:\\Program Files\\windows\\system32"),
              drive / "Program Files/windows/system32");
    // The path made from the Unix path reaches the real system32 even in a 64-bit prefix, since
    // only the Windows directory on drive C is redirected.
    const std::string onDriveZ = WindowsPathOf(Windows() / "system32" / "x.dll");
    EXPECT_EQ(*UnixPathOf(onDriveZ), Windows() / "system32/x.dll");
}

TEST_P(Wow64Redirection, AFileCopiedIntoTheSystemDirectoryLandsInTheDirectoryOfTheView)
{
    char systemDirectory[MAX_PATH] = {};
    // 19 is the length of "C:\windows\system32" without its NUL. The reported name is the same in
    // both prefixes.
    ASSERT_EQ(GetSystemDirectoryA(systemDirectory, MAX_PATH), 19u);
    EXPECT_STREQ(systemDirectory, "C:\\windows\\system32");
    const std::string target = std::string(systemDirectory) + "\\x.dll";
    // TRUE refuses to overwrite; x.dll is not yet in either folder.
    ASSERT_TRUE(CopyFileA("C:\\ProgramData\\x.dll", target.c_str(), TRUE));
    EXPECT_TRUE(PathFileExistsA(target.c_str()));

    const bool win64 = GetParam();
    // The copy lands in syswow64 in a 64-bit prefix and in system32 in a 32-bit one, yet the
    // program finds it at the same path.
    EXPECT_EQ(std::filesystem::exists(Windows() / "syswow64/x.dll"), win64);
    EXPECT_EQ(std::filesystem::exists(Windows() / "system32/x.dll"), !win64);
}

TEST_P(Wow64Redirection, SysnativeIsTheRealSystem32OnlyInA64BitPrefix)
{
    const bool win64 = GetParam();
    // native.dll is only in the real system32. In a 64-bit prefix, System32 is redirected away
    // from it and Sysnative reaches it; in a 32-bit prefix, Sysnative does not exist.
    EXPECT_EQ(PathFileExistsA("C:\\windows\\Sysnative\\native.dll"), win64 ? TRUE : FALSE);
    EXPECT_EQ(PathFileExistsA("C:\\windows\\System32\\native.dll"), win64 ? FALSE : TRUE);
    EXPECT_EQ(PathIsDirectoryA("C:\\windows\\Sysnative"), win64 ? TRUE : FALSE);
}

// Every test runs once for each value and is named Win64 or Win32.
INSTANTIATE_TEST_SUITE_P(Prefixes, Wow64Redirection, testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Win64" : "Win32");
});
