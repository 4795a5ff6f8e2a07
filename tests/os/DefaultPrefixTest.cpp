// Our own prefix, made on first use when WINEPREFIX is not set.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/os/Directories.h"
#include "platform/os/PathMapping.h"
#include "platform/os/Registry.h"
#include "platform/os/Version.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

std::string ExplorerVersion(REGSAM view = 0)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", 0,
                      KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS) {
        return "(none)";
    }
    char version[50] = {};
    DWORD size = sizeof version;
    RegQueryValueExA(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(version), &size);
    RegCloseKey(key);
    return version;
}

class DefaultPrefix : public testing::Test
{
protected:
    TemporaryFolder m_home;
    ScopedEnvironment m_winePrefix{"WINEPREFIX", nullptr};
    ScopedEnvironment m_homeVariable{"HOME", m_home.Path().c_str()};
};

}  // namespace

TEST_F(DefaultPrefix, IsSixtyFourBitWindows7WithExplorer8)
{
    const auto home = m_home.Path().string();
    struct Case
    {
        const char* label;
        std::optional<std::string> dataHome;  // none: XDG_DATA_HOME not set
        std::filesystem::path expectedPrefix;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", home + "/xdg", home + "/xdg/quenmar/prefix"},
        {"no XDG_DATA_HOME", std::nullopt, home + "/.local/share/quenmar/prefix"},
        {"a relative XDG_DATA_HOME is ignored", "xdg", home + "/.local/share/quenmar/prefix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnvironment xdg("XDG_DATA_HOME", c.dataHome ? c.dataHome->c_str() : nullptr);
        const auto& prefix = c.expectedPrefix;

        OSVERSIONINFOEXA info{};
        info.dwOSVersionInfoSize = sizeof info;
        ASSERT_TRUE(GetVersionExA(&info));
        EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
        EXPECT_EQ(info.dwMajorVersion, 6u);
        EXPECT_EQ(info.dwMinorVersion, 1u);
        EXPECT_EQ(info.dwBuildNumber, 7601u);
        EXPECT_STREQ(info.szCSDVersion, "Service Pack 1");
        BOOL wow64 = FALSE;
        IsWow64Process(GetCurrentProcess(), &wow64);
        EXPECT_TRUE(wow64);
        for (const REGSAM view : {REGSAM{0}, KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
            EXPECT_EQ(ExplorerVersion(view), "8.0.7601.17514") << "view " << view;
        }

        for (const char* folder :
             {"drive_c/windows/system32", "drive_c/windows/syswow64", "drive_c/ProgramData"}) {
            EXPECT_TRUE(std::filesystem::is_directory(prefix / folder)) << folder;
        }
        EXPECT_EQ(UnixPathOf("C:\\Windows\\SysWOW64\\"), prefix / "drive_c/windows/syswow64");
        std::filesystem::remove_all(prefix);
    }
}

TEST_F(DefaultPrefix, IsMadeOnceAndThenLeftAsTheUserChangedIt)
{
    ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(ExplorerVersion().substr(0, 2), "8.");
    const auto prefix = m_home.Path() / ".local/share/quenmar/prefix";
    std::ofstream(prefix / "system.reg")
        << "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Internet Explorer]\n"
           "\"Version\"=\"11.0.9600\"\n";
    EXPECT_EQ(ExplorerVersion(), "11.0.9600");

    // Nothing but the prefix itself is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(prefix.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(DefaultPrefix, AGivenWinePrefixIsUsedAsItIsAndNeverMade)
{
    const auto missing = m_home.Path() / "missing-prefix";
    ScopedEnvironment winePrefix("WINEPREFIX", missing.c_str());
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    EXPECT_FALSE(GetVersionExA(&info));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(m_home.Path() / ".local"));

    char windows[MAX_PATH] = {};
    EXPECT_EQ(GetWindowsDirectoryA(windows, MAX_PATH), 10u);
    EXPECT_STREQ(windows, "C:\\windows");
}

TEST(WindowsDirectory, TooSmallABufferGetsTheSizeNeeded)
{
    char buffer[10];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 11u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetWindowsDirectoryA(nullptr, 0), 11u);
    char exact[11];
    EXPECT_EQ(GetWindowsDirectoryA(exact, sizeof exact), 10u);
    EXPECT_STREQ(exact, "C:\\windows");
}
