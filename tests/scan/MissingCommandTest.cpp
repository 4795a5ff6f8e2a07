// `Quenmar --missing PROGRAM`, run as the user runs it: without a display, its answer on
// standard output and in its exit code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TemporaryFolder.h"
#include "tests/support/WineTestPrefix.h"

namespace {

const std::filesystem::path kImages = QUENMAR_SCAN_IMAGES_DIR;

struct CommandRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program with no display of any kind in its environment.
CommandRun MissingCommand(const std::string& program)
{
    TemporaryFolder folder;
    const auto out = folder.Path() / "out";
    const auto err = folder.Path() / "err";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                std::string(QUENMAR_PROGRAM) + "' --missing '" + program + "' >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(out), Contents(err)};
}

TEST(MissingCommandTest, PrintsEachMissingNameWithItsChainAndExitsOne)
{
    WineTestPrefix prefix;
    const CommandRun run = MissingCommand((kImages / "glut" / "glut.exe").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out,
              "glut32.dll: glut.exe -> glut32.dll\n"
              "msvcr120d.dll: glut.exe -> msvcr120d.dll\n");
    EXPECT_EQ(run.err, "");
}

TEST(MissingCommandTest, MarksTheDelayLoadedOnes)
{
    WineTestPrefix prefix;
    const CommandRun run = MissingCommand((kImages / "game" / "game.exe").string());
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
    std::filesystem::copy_file(kImages / "native64.dll",
                               prefix.Path() / "drive_c/windows/system32/native64.dll");
    const CommandRun run = MissingCommand((kImages / "wide" / "wide.exe").string());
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
    const struct
    {
        std::string path;
        std::string line;
    } cases[] = {
        {text.string(), "Quenmar: " + text.string() + " is not a Windows program or library.\n"},
        {(folder.Path() / "absent.exe").string(),
         "Quenmar: " + (folder.Path() / "absent.exe").string() + " cannot be read.\n"},
    };
    for (const auto& [path, line] : cases) {
        const CommandRun run = MissingCommand(path);
        EXPECT_EQ(run.exitCode, 2) << path;
        EXPECT_EQ(run.out, "") << path;
        EXPECT_EQ(run.err, line) << path;
    }
}

}  // namespace
