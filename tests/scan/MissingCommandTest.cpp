// `quenmar --missing PROGRAM`, run as the user runs it: without a display, its answer on
// standard output and in its exit code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ProgramRun.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WineTestPrefix.h"

namespace {

// The folder of the built test images, given to the test by the build.
const std::filesystem::path kImages = QUENMAR_SCAN_IMAGES_DIR;

// Runs the built program with --missing and one path, without a display, and keeps its exit code,
// standard output and standard error.
ProgramRun MissingCommand(const std::string& program)
{
    return RunWithoutDisplay(QUENMAR_PROGRAM, {"--missing", program});
}

TEST(MissingCommandTest, PrintsEachMissingNameWithItsChainAndExitsOne)
{
    WineTestPrefix prefix;
    // glut.exe imports two libraries the prefix lacks: one line each, "name: chain", in import
    // order, and exit code 1.
    const ProgramRun run = MissingCommand((kImages / "glut" / "glut.exe").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "glut32.dll: glut.exe -> glut32.dll\n"
              "msvcr120d.dll: glut.exe -> msvcr120d.dll\n");
    EXPECT_EQ(run.err, "");
}

TEST(MissingCommandTest, MarksTheDelayLoadedOnes)
{
    WineTestPrefix prefix;
    // cudart32_65.dll is reached through physics.dll from the program's folder, and the
    // delay-loaded steam_api.dll comes last with its note.
    const ProgramRun run = MissingCommand((kImages / "game" / "game.exe").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "glut32.dll: game.exe -> glut32.dll\n"
              "msvcr120d.dll: game.exe -> msvcr120d.dll\n"
              "cudart32_65.dll: game.exe -> physics.dll -> cudart32_65.dll\n"
              "steam_api.dll: game.exe -> steam_api.dll (delay-loaded: may be needed)\n");
}

TEST(MissingCommandTest, ExitsZeroWhenNothingIsMissing)
{
    WineTestPrefix prefix;
    // With native64.dll in system32, wide.exe lacks nothing, so the program prints nothing and
    // exits 0.
    std::filesystem::copy_file(kImages / "native64.dll",
                               prefix.Path() / "drive_c/windows/system32/native64.dll");
    const ProgramRun run = MissingCommand((kImages / "wide" / "wide.exe").string());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

TEST(MissingCommandTest, ExitsTwoWithALineOnStandardErrorForWhatIsNoProgram)
{
    WineTestPrefix prefix;
    TemporaryFolder folder;
    const auto text = folder.Path() / "notes.txt";
    {
        std::ofstream(text) << "not a program";
    }
    // One file that exists but is no image, and one path that does not exist: each gives exit code
    // 2, nothing on standard output and one line naming the path as given.
    const struct
    {
        std::string path;
        std::string line;
    } cases[] = {
        {text.string(), "quenmar: " + text.string() + " is not a Windows program or library.\n"},
        {(folder.Path() / "absent.exe").string(),
         "quenmar: " + (folder.Path() / "absent.exe").string() + " cannot be read.\n"},
    };
    for (const auto& [path, line] : cases) {
        const ProgramRun run = MissingCommand(path);
        EXPECT_EQ(run.exitCode, 2) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_EQ(run.err, line) << path;
    }
}

}  // namespace
