// Starting without a display ends at once, with one line that says what to do.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace {

TEST(StartTest, WithoutADisplayTheProgramSaysSoInOneLineAndEnds)
{
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + START_PROBE +
        " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(output,
              "Quenmar needs a display: set DISPLAY, or run under Xvfb, e.g. `xvfb-run -a ./run`; "
              "./tools/screenshot saves a picture\n");
}

}  // namespace
