// The Windows installation read from a prefix that Wine itself made and configured, so
// that the layer is checked against the real format rather than against our own idea of
// it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os/Directories.h"
#include "platform/os/FileSystem.h"
#include "platform/os/PathMapping.h"
#include "platform/os/Registry.h"
#include "platform/os/Version.h"
#include "tests/support/WineTestPrefix.h"

namespace {

// These are fixed paths. SetUpTestSuite asserts that the loader exists before it makes any prefix.
constexpr const char* kWine = "/usr/lib/wine/wine64";
constexpr const char* kWineServer = "/usr/lib/wine/wineserver64";

// Runs a Wine command in the current prefix and waits until Wine has saved its registry.
// Wine's menu builder would add folders to the user's desktop menus: it is left out.
void RunWine(const std::string& arguments)
{
    // The && starts wineserver -w only after the command succeeds, so std::system returns 0 only
    // when both steps exit with 0.
    const std::string command =
        std::string("WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d ") + kWine + " " +
        arguments + " >/dev/null 2>&1 && " + kWineServer + " -w";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Reads a REG_SZ value under HKEY_LOCAL_MACHINE. On failure it returns "(no key)" or "(no value)"
// rather than failing, so a test compares a single string in every case. desired carries view
// flags such as KEY_WOW64_64KEY.
std::string RegistryText(const char* keyName, const char* valueName, REGSAM desired = KEY_READ)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName, 0, desired, &key) != ERROR_SUCCESS) {
        return "(no key)";
    }
    // Zero-filled, so text shorter than the 256 bytes ends in a NUL.
    char text[256] = {};
    DWORD type = 0;
    DWORD size = sizeof text;
    const LONG result =
        RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_SZ ? text : "(no value)";
}

class RealWinePrefix : public testing::Test
{
protected:
    // Runs once for the whole suite. Every test shares one win64 prefix, so files, registry values
    // and the release that a test sets stay for the tests after it.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(std::filesystem::exists(kWine)) << "Wine is part of the test stack";
        // Held through a raw pointer because the suite hooks are static; TearDownTestSuite deletes
        // it.
        s_prefix = new WineTestPrefix(WineArch::win64);
    }
    static void TearDownTestSuite()
    {
        delete s_prefix;
        s_prefix = nullptr;
    }

    static WineTestPrefix* s_prefix;
};

WineTestPrefix* RealWinePrefix::s_prefix = nullptr;

TEST_F(RealWinePrefix, IsA64BitInstallationWithItsWindowsDirectoryAndInternetExplorer)
{
    // The test process is a 32-bit program in a 64-bit installation, so IsWow64Process must report
    // true.
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    EXPECT_TRUE(wow64);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    EXPECT_STREQ(windows, "C:\\windows");
    // The two names are cased differently from each other, and both must still map to existing
    // Unix directories.
    for (const char* directory : {"C:\\Windows\\System32", "C:\\WINDOWS\\SysWOW64"}) {
        const auto path = UnixPathOf(directory);
        ASSERT_TRUE(path) << directory;
        EXPECT_TRUE(std::filesystem::is_directory(*path)) << directory;
    }
    // Only KEY_WOW64_64KEY is passed, which reads the 64-bit view written when the prefix was
    // made.
    EXPECT_TRUE(RegistryText("SOFTWARE\\Microsoft\\Internet Explorer", "Version", KEY_WOW64_64KEY)
                    .starts_with("9."));
}

TEST_F(RealWinePrefix, AFileWrittenToSystem32LandsInSysWow64)
{
    // The file is written on the Unix side and then copied through the Windows API, so System32
    // redirection applies to the target. TRUE makes the copy fail if x.dll is already there.
    std::ofstream(s_prefix->Path() / "drive_c/ProgramData/x.dll") << "library";
    ASSERT_TRUE(CopyFileA("C:\\ProgramData\\x.dll", "C:\\windows\\System32\\x.dll", TRUE));
    const auto windows = s_prefix->Path() / "drive_c" / "windows";
    // For this 32-bit process, System32 resolves to syswow64 on disk, and Sysnative resolves to
    // the real system32.
    EXPECT_TRUE(std::filesystem::exists(windows / "syswow64" / "x.dll"));
    EXPECT_FALSE(std::filesystem::exists(windows / "system32" / "x.dll"));
    EXPECT_TRUE(PathFileExistsA("C:\\windows\\SysWOW64\\x.dll"));
    EXPECT_FALSE(PathFileExistsA("C:\\windows\\Sysnative\\x.dll"));
    // Wine's own 64-bit libraries are where a 32-bit program finds them only through
    // Sysnative.
    EXPECT_TRUE(PathFileExistsA("C:\\windows\\Sysnative\\kernel32.dll"));
}

TEST_F(RealWinePrefix, HklmSoftwareIsReadThroughThe32BitViewThatWineWrote)
{
    // /reg:32 writes the 32-bit view, which the test process reads by default. The 64-bit value
    // from the fresh prefix keeps its 9.11 version.
    RunWine(
        "reg add 'HKLM\\Software\\Microsoft\\Internet Explorer' /v Version /d 8.0.7601.17514 "
        "/f /reg:32");
    RunWine("reg add 'HKLM\\Software\\Quenmar Only 64' /v Where /d 64-bit /f /reg:64");
    EXPECT_EQ(RegistryText("SOFTWARE\\Microsoft\\Internet Explorer", "Version"), "8.0.7601.17514");
    EXPECT_EQ(RegistryText("SOFTWARE\\Microsoft\\Internet Explorer", "Version", KEY_WOW64_64KEY),
              "9.11.9600.18376");
    // A key written only with /reg:64 cannot be seen through the default 32-bit view.
    EXPECT_EQ(RegistryText("Software\\Quenmar Only 64", "Where"), "(no key)");
    EXPECT_EQ(RegistryText("Software\\Quenmar Only 64", "Where", KEY_READ | KEY_WOW64_64KEY),
              "64-bit");
}

TEST_F(RealWinePrefix, ReportsTheReleaseThatWineIsSetTo)
{
    struct Case
    {
        const char* release;
        DWORD major, minor;
    };
    // The win10 case is expected to read as 6.2, the same as win8.
    const Case cases[] = {
        {"win7", 6, 1}, {"vista", 6, 0}, {"win8", 6, 2}, {"win10", 6, 2}, {"winxp64", 5, 2},
    };
    // The cases run in order against the shared prefix, so the last one, winxp64, stays set for
    // any test that runs later.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        RunWine(std::string("winecfg -v ") + c.release);
        OSVERSIONINFOEXA version{};
        version.dwOSVersionInfoSize = sizeof version;
        ASSERT_TRUE(GetVersionExA(&version));
        EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_WIN32_NT);
        EXPECT_EQ(version.dwMajorVersion, c.major);
        EXPECT_EQ(version.dwMinorVersion, c.minor);
    }
}

}  // namespace
