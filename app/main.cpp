#include "app/InstallApp.h"
#include "app/MissingCommand.h"
#include "platform/ui/WinApp.h"

CInstallApp theApp;

int main(int argc, char** argv)
{
    // Before the windowing system starts: the command needs no display.
    if (IsMissingCommand(argc, argv)) {
        return RunMissingCommand(argc, argv);
    }
    return AfxWinMain(argc, argv);
}
