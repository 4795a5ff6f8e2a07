// The program's code page as it starts: the locale's own, or UTF-8 where the environment
// gives the C locale, also after Qt has set the locale as it starts.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "tests/os/TestLocale.h"
#include "tests/os/TestPrefix.h"

namespace {

std::string OutputOf(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe) {
        return {};
    }
    std::string output;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return output;
}

TEST(StartCodePageTest, TheLocalesCodePageOrUtf8ForTheCLocale)
{
    struct Case
    {
        std::string environment;
        std::string output;  // the code page, and "été" upper-cased in it
    };
    const Case cases[] = {
        {"LC_ALL=C", "UTF-8 \xc3\x89T\xc3\x89\n"},
        {"LC_ALL=POSIX", "UTF-8 \xc3\x89T\xc3\x89\n"},
        {"-u LC_ALL", "UTF-8 \xc3\x89T\xc3\x89\n"},
        {"LC_ALL=C.UTF-8", "UTF-8 \xc3\x89T\xc3\x89\n"},
        // GBK is a code page of its own: the bytes of "été" in UTF-8 are no characters of it.
        {"LC_ALL=zh_CN.GBK LOCPATH=" + GeneratedLocaleFolder().string(), "GBK \xc3\xa9T\xc3\xa9\n"},
    };
    // An installation that is there already: a start never makes the user's.
    const TestPrefix prefix;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const std::string command = "env -u LANG -u LC_CTYPE " + c.environment +
                                    " QT_QPA_PLATFORM=offscreen " CODE_PAGE_PROBE " 2>/dev/null";
        EXPECT_EQ(OutputOf(command), c.output);
    }
}

}  // namespace
