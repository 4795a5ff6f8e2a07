// Starting without a display ends at once, with one line that says what to do.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

#include "tests/os/TestPrefix.h"

namespace {

constexpr const char* kNoDisplay =
    "Quenmar needs a display: set DISPLAY, or run under Xvfb, e.g. `xvfb-run -a ./run`; "
    "./tools/screenshot saves a picture\n";

struct Started
{
    int exitCode = -1;
    std::string output;
};

// The probe started with the display variables cleared, then `settings` applied, in an
// installation of its own that is there already: a start never makes the user's.
Started StartProbe(const std::string& settings)
{
    const TestPrefix prefix;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + settings +
                                " " + START_PROBE + " 2>&1";
    Started started;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return started;
    }
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        started.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    started.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return started;
}

TEST(StartTest, WithoutADisplayTheProgramSaysSoInOneLineAndEnds)
{
    // Each platform named needs what is not there: Qt itself would abort on these.
    for (const char* settings :
         {"", "QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=",
          "QT_QPA_PLATFORM='wayland-egl;xcb:nograb'", "QT_QPA_PLATFORM=';'"}) {
        SCOPED_TRACE(settings);
        const Started started = StartProbe(settings);
        EXPECT_EQ(started.exitCode, 1);
        EXPECT_EQ(started.output, kNoDisplay);
    }
}

TEST(StartTest, APlatformThatNeedsNoDisplayOrOneThatIsThereStarts)
{
    for (const char* settings : {"QT_QPA_PLATFORM=offscreen", "QT_QPA_PLATFORM='xcb;offscreen'",
                                 "QT_QPA_PLATFORM=offscreen:fontengine=freetype"}) {
        SCOPED_TRACE(settings);
        const Started started = StartProbe(settings);
        EXPECT_EQ(started.exitCode, 0) << started.output;
        EXPECT_EQ(started.output.find("needs a display"), std::string::npos);
    }
}

}  // namespace
