// The program's arguments as the application object parses them.

#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/WinApp.h"
#include "tests/support/GuiTest.h"

namespace {

class CommandLineTest : public GuiTest
{
protected:
    void TearDown() override
    {
        StartedWith({});
        GuiTest::TearDown();
    }
};

TEST_F(CommandLineTest, TheFileNameIsTheFirstArgumentThatIsNoFlag)
{
    const struct
    {
        std::vector<std::string> arguments;
        std::string fileName;
    } cases[] = {
        {{}, ""},
        {{"/home/user/game files/game.exe"}, "/home/user/game files/game.exe"},
        {{"-verbose", "C:\\game.exe", "other.exe"}, "C:\\game.exe"},
        // `--` ends the flags: what follows is handed over whole, as no flag.
        {{"--", "-x.exe"}, "-x.exe"},
        {{"-verbose", "--", "--", "game.exe"}, "--"},
    };
    for (const auto& [arguments, fileName] : cases) {
        StartedWith(arguments);
        CCommandLineInfo info;
        AfxGetApp()->ParseCommandLine(info);
        EXPECT_EQ(info.m_strFileName, fileName);
    }
}

}  // namespace
