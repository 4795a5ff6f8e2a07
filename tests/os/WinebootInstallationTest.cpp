// The installation that the machine's own Wine makes in an empty home, when two starts
// race to make it: made once, whole, and what the program reads.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/os/PathMapping.h"
#include "platform/os/Version.h"
#include "tests/os/ProbeStart.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

std::string CountedWineboot(const std::filesystem::path& folder)
{
    return "#!/bin/sh\necho run >> '" + (folder / "runs").string() +
           "'\nexec /usr/bin/wineboot \"$@\"\n";
}

TEST(WinebootInstallation, TwoStartsInAnEmptyHomeHaveWineMakeTheInstallationOnce)
{
    // The real Wine does the work; only the launch is counted.
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/wineboot")) << "Wine is part of the test stack";
    TemporaryFolder home;
    TemporaryFolder wine("quenmar-wine");
    {
        std::ofstream(wine.Path() / "wineboot") << CountedWineboot(wine.Path());
        // owner_all gives the owner read, write and execute, which is enough for the test's own
        // user to run the script.
        std::filesystem::permissions(wine.Path() / "wineboot", std::filesystem::perms::owner_all);
        std::filesystem::create_symlink("/usr/bin/wineserver", wine.Path() / "wineserver");
    }
    ScopedEnvironment homeVariable("HOME", home.Path().c_str());
    // Unsetting WINEPREFIX leaves HOME/.wine as the installation's place.
    ScopedEnvironment winePrefix("WINEPREFIX", nullptr);
    ScopedEnvironment path("PATH", (wine.Path().string() + ":/usr/bin:/bin").c_str());

    // Both starts are made before either is finished, so they race to make the installation.
    ProbeStart first(INSTALLATION_PROBE);
    ProbeStart second(INSTALLATION_PROBE);
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);
    const std::string said = "Quenmar: Wine is making the Windows installation in " +
                             (home.Path() / ".wine").string() +
                             " (wineboot -i); this happens once and takes a minute or less\n";
    // Both starts print the same notice, although only one wineboot runs.
    EXPECT_EQ(first.Output(), said);
    EXPECT_EQ(second.Output(), said);

    std::ifstream runs(wine.Path() / "runs");
    // A single line means one wineboot for both starts.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(runs), {}), "run\n");
    const auto prefix = home.Path() / ".wine";
    // canonical follows Wine's links to the end. Equality with drive_c shows they point into the
    // prefix at its final path.
    EXPECT_EQ(std::filesystem::canonical(prefix / "dosdevices/c:"), prefix / "drive_c")
        << "Wine's links lead into the prefix under its final name";
    // The home holds exactly one entry, so no lock or working folder is left beside .wine.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()), {}), 1)
        << "nothing but the installation in the home";

    // The registry that Wine saved: a fresh Wine prefix reports Windows 7 SP1.
    ScopedEnvironment current("WINEPREFIX", prefix.c_str());
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // The query reads the system.reg that Wine wrote, not one made by the tests.
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 7601u);
    // The path maps through the new prefix to a file that Wine installed.
    EXPECT_TRUE(std::filesystem::exists(*UnixPathOf("C:\\windows\\system32\\kernel32.dll")));
}

}  // namespace
