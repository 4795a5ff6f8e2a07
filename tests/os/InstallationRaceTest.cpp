// Two starts at once in a home without ~/.wine: Wine makes it once, and neither start
// works in half of one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include "tests/os/ProbeStart.h"
#include "tests/os/StandInWine.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

TEST(InstallationRace, TheSecondStartWaitsForTheFirstsMakingAndMakesNone)
{
    TemporaryFolder home;
    ScopedEnvironment homeVariable("HOME", home.Path().c_str());
    ScopedEnvironment winePrefix("WINEPREFIX", nullptr);
    // wineboot says it runs, then holds the making open until the test writes a line.
    TemporaryFolder gate;
    const auto started = gate.Path() / "started";
    const auto release = gate.Path() / "release";
    ASSERT_EQ(mkfifo(started.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(release.c_str(), 0600), 0);
    StandInWine wine("echo started > '" + started.string() + "'\nread line < '" + release.string() +
                     "'\n" + stand_in::kWholePrefix);

    ProbeStart first(INSTALLATION_PROBE);
    EXPECT_TRUE(first.ReadLine().starts_with("Quenmar: Wine is making"));
    {
        std::FILE* startedGate = std::fopen(started.c_str(), "r");
        ASSERT_NE(startedGate, nullptr);
        char line[16] = {};
        EXPECT_NE(std::fgets(line, sizeof line, startedGate), nullptr);
        std::fclose(startedGate);
    }
    // The second start has found no installation when it says that Wine is making one.
    ProbeStart second(INSTALLATION_PROBE);
    EXPECT_TRUE(second.ReadLine().starts_with("Quenmar: Wine is making"));
    EXPECT_FALSE(std::filesystem::exists(home.Path() / ".wine"));

    // Opens once the first making waits at the gate.
    const int releaseGate = open(release.c_str(), O_WRONLY);
    ASSERT_GE(releaseGate, 0);
    EXPECT_EQ(write(releaseGate, "go\n", 3), 3);
    close(releaseGate);
    EXPECT_EQ(first.Finish(), 0) << first.Output();
    EXPECT_EQ(second.Finish(), 0) << second.Output();
    EXPECT_EQ(wine.WinebootRuns(), 1);
    EXPECT_TRUE(std::filesystem::exists(home.Path() / ".wine/system.reg"));
    EXPECT_EQ(first.Output().find("could not"), std::string::npos) << first.Output();
    EXPECT_EQ(second.Output().find("could not"), std::string::npos) << second.Output();
}

}  // namespace
