#include "app/CommandLineAnswers.h"
#include "app/InstallApp.h"
#include "app/QuenmarCommandLine.h"
#include "platform/ui/WinApp.h"
#include "settings/UserSettings.h"

CInstallApp theApp;

int main(int argc, char** argv)
{
    // Before the windowing system starts: what needs no window needs no display either.
    AfxWinInit(argc, argv);
    CQuenmarCommandLineInfo command;
    theApp.ParseCommandLine(command);
    if (const auto exitCode = AnswerWithoutWindow(command)) {
        return *exitCode;
    }
    // What is wrong in the settings file is said on the terminal as the program starts,
    // not at the first search, and also when no window can open.
    TheUserSettings();
    return AfxWinMain(argc, argv);
}
