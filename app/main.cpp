#include "app/InstallApp.h"
#include "platform/ui/WinApp.h"

CInstallApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
