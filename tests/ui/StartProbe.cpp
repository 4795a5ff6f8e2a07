// A program with the framework's entry and nothing else, for starting without a display.

#include "platform/ui/WinApp.h"

CWinApp probeApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
