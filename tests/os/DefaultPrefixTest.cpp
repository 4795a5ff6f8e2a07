// The Windows installation the program works in: WINEPREFIX, else ~/.wine, made at start
// when missing, by Wine where Wine is installed, else as our own minimal installation.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "platform/os/Directories.h"
#include "platform/os/InstallationMaking.h"
#include "platform/os/PathMapping.h"
#include "platform/os/Registry.h"
#include "platform/os/Version.h"
#include "platform/os/private/MissingInstallation.h"
#include "tests/os/StandInWine.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Reads the Version value under the Internet Explorer key of HKEY_LOCAL_MACHINE, in the registry
// view that view selects (0 for the process's own view, KEY_WOW64_32KEY or KEY_WOW64_64KEY for the
// other two), and gives "(none)" when the key cannot be opened.
std::string ExplorerVersion(REGSAM view = 0)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", 0,
                      KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS) {
        return "(none)";
    }
    // The buffer starts zeroed and the query's result is not checked, so a Version value the query
    // does not write comes back as an empty string rather than "(none)".
    char version[50] = {};
    DWORD size = sizeof version;
    RegQueryValueExA(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(version), &size);
    RegCloseKey(key);
    return version;
}

// Reads the whole file as text; a file that cannot be opened gives an empty string, since the
// iterator over an unopened stream is at its end from the start.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The names in a folder, links and hidden ones too.
std::set<std::string> NamesIn(const std::filesystem::path& folder)
{
    // A set, so comparisons ignore the order of the listing; directory_iterator leaves out . and
    // .. and throws when the folder does not exist.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What the making said on standard error.
template <typename Making>
std::string StandardErrorOf(Making making)
{
    // Capture begins before making runs and is read back once it returns, so only what making
    // wrote lands in the string.
    testing::internal::CaptureStderr();
    making();
    return testing::internal::GetCapturedStderr();
}

// Each test runs with HOME set to a fresh temporary folder and WINEPREFIX unset, so the default
// installation is m_home/.wine and nothing outside that folder is touched.
class DefaultPrefix : public testing::Test
{
protected:
    std::filesystem::path WinePrefix() const { return m_home.Path() / ".wine"; }

    // Declared before m_homeVariable, whose initializer reads m_home.Path(): members are built in
    // declaration order and torn down in reverse, so the variables are restored before the folder
    // goes.
    TemporaryFolder m_home;
    ScopedEnvironment m_winePrefix{"WINEPREFIX", nullptr};
    ScopedEnvironment m_homeVariable{"HOME", m_home.Path().c_str()};
};

}  // namespace

TEST_F(DefaultPrefix, IsWinePrefixWhenSetElseWineInTheHomeAndLookingUpMakesNothing)
{
    // The passwd entry gives the home that the last two cases expect when HOME is empty or unset;
    // the test stops if there is none.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    struct Case
    {
        const char* label;
        const char* winePrefix;  // null: not set
        const char* home;        // null: not set
        std::filesystem::path expected;
    };
    // A set WINEPREFIX is taken as given, spaces included; an empty WINEPREFIX counts as unset,
    // and an empty HOME counts as missing, each falling back one step.
    const Case cases[] = {
        {"WINEPREFIX", "/srv/wine prefix", m_home.Path().c_str(), "/srv/wine prefix"},
        {"an empty WINEPREFIX", "", m_home.Path().c_str(), WinePrefix()},
        {"HOME", nullptr, m_home.Path().c_str(), WinePrefix()},
        {"an empty HOME: the passwd entry", nullptr, "",
         std::filesystem::path(user->pw_dir) / ".wine"},
        {"no HOME: the passwd entry", nullptr, nullptr,
         std::filesystem::path(user->pw_dir) / ".wine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each iteration sets both variables anew, null unsetting them, and restores them on
        // leaving the loop body, so no case leaks into the next.
        ScopedEnvironment winePrefix("WINEPREFIX", c.winePrefix);
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(UnixPathOf("C:\\"), c.expected / "drive_c");
    }
    EXPECT_TRUE(NamesIn(m_home.Path()).empty());
}

TEST_F(DefaultPrefix, WithoutWineIsTheMinimalInstallationSixtyFourBitWindows7WithExplorer8)
{
    // PATH holds only an empty folder, so no Wine program can be found and Wine cannot make the
    // installation.
    TemporaryFolder noWine;
    ScopedEnvironment path("PATH", noWine.Path().c_str());
    EXPECT_EQ(InstallationThatWineMakes(), std::nullopt);
    // Making comes first: with no installation in place GetVersionExA fails, as the test of a
    // missing installation shows.
    EXPECT_EQ(StandardErrorOf([] { MakeMissingInstallation(); }),
              "Quenmar: Wine is not installed: a minimal Windows installation was written in " +
                  WinePrefix().string() + "\n");

    // dwOSVersionInfoSize must give the size of the extended structure for GetVersionExA to fill
    // its extra fields such as szCSDVersion.
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    // Version 6.1, build 7601 with Service Pack 1, is the Windows 7 the test name asks for.
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 7601u);
    EXPECT_STREQ(info.szCSDVersion, "Service Pack 1");
    // The process reads as a 32-bit one on 64-bit Windows, as the 64-bit installation promises.
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    EXPECT_TRUE(wow64);
    // The same Explorer 8 version must answer in the default view and in both WOW64 views, so a
    // program of either width finds it.
    for (const REGSAM view : {REGSAM{0}, KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        EXPECT_EQ(ExplorerVersion(view), "8.0.7601.17514") << "view " << view;
    }
    for (const char* folder :
         {"drive_c/windows/system32", "drive_c/windows/syswow64", "drive_c/ProgramData"}) {
        EXPECT_TRUE(std::filesystem::is_directory(WinePrefix() / folder)) << folder;
    }
    // The Windows path is matched without regard to case and reaches the lowercase syswow64
    // folder.
    EXPECT_EQ(UnixPathOf("C:\\Windows\\SysWOW64\\"), WinePrefix() / "drive_c/windows/syswow64");
    EXPECT_EQ(NamesIn(m_home.Path()), std::set<std::string>{".wine"}) << "nothing beside it";
}

TEST_F(DefaultPrefix, WhatStandsAtItsNameIsLeftAsItIsAndNeverFollowed)
{
    StandInWine wine(stand_in::kWholePrefix);
    const auto elsewhere = m_home.Path() / "elsewhere";
    struct Case
    {
        const char* label;
        std::function<void()> place;
    };
    // Each case puts something at ~/.wine; whatever stands there counts as the installation, so
    // making must say nothing, run no wineboot and never create the link's target.
    const Case cases[] = {
        {"an empty folder", [&] { std::filesystem::create_directory(WinePrefix()); }},
        {"a link to a missing folder",
         [&] { std::filesystem::create_directory_symlink(elsewhere, WinePrefix()); }},
        {"an installation the user changed",
         [&] {
             std::filesystem::create_directory(WinePrefix());
             std::ofstream(WinePrefix() / "system.reg")
                 << "WINE REGISTRY Version 2\n[Software\\\\Microsoft\\\\Internet Explorer]\n"
                    "\"Version\"=\"11.0.9600\"\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.place();
        EXPECT_EQ(InstallationThatWineMakes(), std::nullopt);
        EXPECT_EQ(StandardErrorOf([] { MakeMissingInstallation(); }), "");
        EXPECT_EQ(wine.WinebootRuns(), 0);
        EXPECT_FALSE(std::filesystem::exists(elsewhere));
        // Removing an absent file returns false without throwing, so the cases without system.reg
        // pass through here.
        std::filesystem::remove(WinePrefix() / "system.reg");
        // Removes the folder, now empty, or the link itself; remove does not delete a link's
        // target.
        std::filesystem::remove(WinePrefix());
    }
    // A relative WINEPREFIX, which Wine refuses too.
    ScopedEnvironment relative("WINEPREFIX", "relative/prefix");
    // A relative WINEPREFIX leaves nothing for Wine to make, and making then runs no wineboot.
    EXPECT_EQ(InstallationThatWineMakes(), std::nullopt);
    MakeMissingInstallation();
    EXPECT_EQ(wine.WinebootRuns(), 0);
}

TEST_F(DefaultPrefix, WineMakesItBesideAndPutsItInPlaceWholeOrSaysWhyNot)
{
    // Every case first reports that Wine is making the installation; the case's own lines follow.
    const std::string made = "Quenmar: Wine is making the Windows installation in " +
                             WinePrefix().string() +
                             " (wineboot -i); this happens once and takes a minute or less\n";
    const std::string failed =
        "Quenmar: Wine could not make the Windows installation in " + WinePrefix().string() + ": ";
    const std::string goesOn =
        "Quenmar: going on without it: installing a library fails until it is there; the next "
        "start tries again\n";
    struct Case
    {
        const char* label;
        std::string wineboot;
        bool whole;
        // In the failure case, of five lines written to either stream the message keeps two, three
        // and err: the last, each indented four spaces: the blank line and the first one are not
        // shown.
        std::string said;  // after the line that says Wine is making it
    };
    const Case cases[] = {
        {"whole, in Wine's quiet and without the menu builder",
         std::string(stand_in::kWholePrefix) +
             "echo \"$WINEDEBUG $WINEDLLOVERRIDES\" > \"$WINEPREFIX/environment\"\n",
         true, ""},
        {"a failure, with the last lines Wine wrote",
         "echo one; echo two >&2; echo three; echo; echo 'err: the last' >&2; exit 3", false,
         failed + "wineboot -i ended with status 3\n    two\n    three\n    err: the last\n" +
             goesOn},
        {"no registry saved", "mkdir \"$WINEPREFIX/drive_c\"", false,
         failed + "Wine saved no registry\n" + goesOn},
        {"out of time", "exec sleep 60", false,
         failed + "wineboot -i did not finish within 1 s\n" + goesOn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StandInWine wine(c.wineboot);
        // Before the run the installation is missing and Wine is found, so the lookup names the
        // path Wine would fill.
        EXPECT_EQ(InstallationThatWineMakes(), WinePrefix().string());
        const auto said = StandardErrorOf([] {
            // The first limit, one second, is the one the out-of-time case reports; exec sleep 60
            // runs well past it.
            MakeMissingInstallation({std::chrono::seconds(1), std::chrono::seconds(5)});
        });
        EXPECT_EQ(said, made + c.said);
        EXPECT_EQ(wine.WinebootRuns(), 1);
        if (c.whole) {
            EXPECT_EQ(NamesIn(WinePrefix()),
                      (std::set<std::string>{"drive_c", "environment", "system.reg"}));
            // Wine ran with its debug output off and the menu builder disabled.
            EXPECT_EQ(ReadFile(WinePrefix() / "environment"), "-all winemenubuilder.exe=d\n");
            // Once the installation stands, Wine has nothing more to make.
            EXPECT_EQ(InstallationThatWineMakes(), std::nullopt);
        }
        // A failed making leaves the home empty: neither .wine nor the scratch folder it was built
        // in.
        EXPECT_EQ(NamesIn(m_home.Path()),
                  c.whole ? std::set<std::string>{".wine"} : std::set<std::string>{})
            << "no scratch folder is left beside it";
        std::filesystem::remove_all(WinePrefix());
    }
}

TEST_F(DefaultPrefix, AMakingKilledHalfWayIsNeitherTakenForAnInstallationNorLeftBehind)
{
    StandInWine wine(stand_in::kWholePrefix);
    // A scratch folder of the form making uses, left as if a making had been killed after creating
    // drive_c/windows.
    const auto killed = m_home.Path() / ".wine.making-x3P3d8";
    std::filesystem::create_directories(killed / "drive_c/windows");
    // A link of the same form is not ours to remove, nor the folder it names.
    const auto foreign = m_home.Path() / ".wine.making-Linked";
    std::filesystem::create_directory(m_home.Path() / "kept");
    std::filesystem::create_directory_symlink(m_home.Path() / "kept", foreign);

    // The scratch folder is not taken for the installation: the path still resolves to ~/.wine,
    // which does not yet exist.
    EXPECT_EQ(UnixPathOf("C:\\windows"), WinePrefix() / "drive_c/windows")
        << "a scratch folder is no installation";
    // Making removes the killed scratch folder but leaves the link of the same name form and the
    // folder it points to.
    MakeMissingInstallation();
    EXPECT_EQ(NamesIn(m_home.Path()),
              (std::set<std::string>{".wine", ".wine.making-Linked", "kept"}));
    EXPECT_TRUE(std::filesystem::exists(WinePrefix() / "system.reg"));
    // Wine programs of the killed making may still run in its folder: they are ended first.
    const std::string calls = wine.WineserverCalls();
    // The first wineserver call passes -k with the killed folder's path, before anything else is
    // run.
    EXPECT_TRUE(calls.starts_with("-k " + killed.string() + "\n")) << calls;
}

TEST_F(DefaultPrefix, AMissingInstallationReadsAsNoneAndReadingMakesNone)
{
    const auto missing = m_home.Path() / "missing-prefix";
    ScopedEnvironment winePrefix("WINEPREFIX", missing.c_str());
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // With no installation, GetVersionExA fails, and reading it creates no folder.
    EXPECT_FALSE(GetVersionExA(&info));
    EXPECT_FALSE(std::filesystem::exists(missing));

    char windows[MAX_PATH] = {};
    // The Windows folder needs no installation: the result, 10, counts the characters of
    // C:\windows without its terminator.
    EXPECT_EQ(GetWindowsDirectoryA(windows, MAX_PATH), 10u);
    EXPECT_STREQ(windows, "C:\\windows");
}

TEST(WindowsDirectory, TooSmallABufferGetsTheSizeNeeded)
{
    char buffer[10];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    // Ten bytes cannot hold C:\windows and its terminator, so the call returns 11, the size
    // needed, and leaves the buffer untouched, as the # in its first byte shows.
    EXPECT_EQ(GetWindowsDirectoryA(buffer, sizeof buffer), 11u);
    EXPECT_EQ(buffer[0], '#');
    // A null buffer of size zero asks for the size the same way.
    EXPECT_EQ(GetWindowsDirectoryA(nullptr, 0), 11u);
    char exact[11];
    // With exactly 11 bytes the call succeeds and returns the length without the terminator, 10.
    EXPECT_EQ(GetWindowsDirectoryA(exact, sizeof exact), 10u);
    EXPECT_STREQ(exact, "C:\\windows");
}
