// The command line of `quenmar`, answered as the user runs it from a terminal without a
// display: what needs no window comes without one.

#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"

namespace {

const std::string kNoDisplay =
    "Quenmar needs a display: set DISPLAY, or run under Xvfb, e.g. `xvfb-run -a ./run`; "
    "./tools/screenshot saves a picture\n";

std::string Misuse(const std::string& what)
{
    return "quenmar: " + what + "; 'quenmar --help' lists the options\n";
}

TEST(CommandLineTest, AnswersEachArgumentListWithoutAWindow)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;  // its first lines, for the usage
        std::string err;
    };
    const std::string usageStart =
        "usage: quenmar [PROGRAM]\n"
        "       quenmar --missing PROGRAM\n";
    const Case cases[] = {
        {{"--help"}, 0, usageStart, ""},
        {{"-h"}, 0, usageStart, ""},
        {{"a.exe", "--help", "b.exe"}, 0, usageStart, ""},
        // Options count in order: what settles the answer first wins.
        {{"--help", "--frobnicate"}, 0, usageStart, ""},
        {{"--frobnicate", "--help"}, 2, "", Misuse("unknown option '--frobnicate'")},
        {{"--version"}, 0, "quenmar 1.0\n", ""},
        {{"--version", "--help"}, 0, "quenmar 1.0\n", ""},
        {{"--frobnicate"}, 2, "", Misuse("unknown option '--frobnicate'")},
        {{"-z"}, 2, "", Misuse("unknown option '-z'")},
        {{"-"}, 2, "", Misuse("unknown option '-'")},
        {{"--help=all"}, 2, "", Misuse("unknown option '--help=all'")},
        // Qt's own options are none of the program's.
        {{"-platform", "offscreen"}, 2, "", Misuse("unknown option '-platform'")},
        {{"--missing"}, 2, "", Misuse("--missing needs a PROGRAM")},
        {{"--missing", "--"}, 2, "", Misuse("--missing needs a PROGRAM")},
        {{"a.exe", "b.exe"}, 2, "", Misuse("one PROGRAM at a time, not both 'a.exe' and 'b.exe'")},
        {{"--missing", "a.exe", "b.exe", "c.exe"},
         2,
         "",
         Misuse("one PROGRAM at a time, not both 'a.exe' and 'b.exe'")},
        // After `--` nothing is an option.
        {{"--missing", "-x.exe"}, 2, "", Misuse("unknown option '-x.exe'")},
        {{"--missing", "--", "-x.exe"}, 2, "", "quenmar: -x.exe cannot be read.\n"},
        {{"--", "-x.exe", "--help"},
         2,
         "",
         Misuse("one PROGRAM at a time, not both '-x.exe' and '--help'")},
        {{"--", "--", "--"}, 2, "", Misuse("one PROGRAM at a time, not both '--' and '--'")},
        // The window's requests reach the window, which needs a display.
        {{}, 1, "", kNoDisplay},
        {{"--", "--version"}, 1, "", kNoDisplay},
        {{"game.exe"}, 1, "", kNoDisplay},
    };
    for (const Case& c : cases) {
        std::string trace = "quenmar";
        for (const auto& argument : c.arguments) {
            trace += " '" + argument + "'";
        }
        SCOPED_TRACE(trace);
        const ProgramRun run = RunWithoutDisplay(QUENMAR_PROGRAM, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
        if (c.out != usageStart) {
            EXPECT_EQ(run.out, c.out);
        }
        EXPECT_EQ(run.err, c.err);
    }
}

// The usage names what the user can set, and the version comes from the project's.
TEST(CommandLineTest, TheUsageNamesTheOptionsTheSettingsFileAndTheEnvironment)
{
    const ProgramRun run = RunWithoutDisplay(QUENMAR_PROGRAM, {"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* named :
         {"--missing PROGRAM", "-h, --help", "--version", "--  ",
          "${XDG_CONFIG_HOME:-$HOME/.config}/quenmar/quenmar.conf",
          "[catalog]   server = HOST:PORT", "tls = yes|no", "[download]  base = URL",
          "QUENMAR_CATALOG_TLS=1|0", "CURL_CA_BUNDLE", "SSL_CERT_FILE",
          "QUENMAR_CATALOG_SERVER=HOST:PORT", "QUENMAR_DOWNLOAD_BASE=URL", "WINEPREFIX"}) {
        EXPECT_NE(run.out.find(named), std::string::npos) << named;
    }
}

}  // namespace
