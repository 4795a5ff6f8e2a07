// The main of GUI test programs: the Qt application and the application object.

#include <gtest/gtest.h>
#include <QApplication>

#include "platform/os/AppName.h"
#include "platform/os/CodePage.h"
#include "platform/os/MemoryArenas.h"
#include "platform/ui/WinApp.h"
#include "tests/support/ModalWatcher.h"

int main(int argc, char** argv)
{
    KeepMemoryArenasFew();  // as the program does, before any thread
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    SelectAnsiCodePage();  // as the program does, after Qt has set the locale
    QApplication::setQuitOnLastWindowClosed(false);
    // A program under test may bring its own application object.
    static CWinApp* testApp = AfxGetApp() ? nullptr : new CWinApp;
    (void)testApp;
    AfxSetAppName("Quenmar");
    application.installEventFilter(&ModalWatcher::Instance());
    return RUN_ALL_TESTS();
}
