// Quenmar as shipped, ending at its main window's first paint.

#include "app/InstallApp.h"
#include "bench/FirstPaintExit.h"

CInstallApp theApp;

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintExit)

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
