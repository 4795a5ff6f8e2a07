// The main window's download addresses once it has started.

#include <gtest/gtest.h>

#include "app/MainDlg.h"
#include "download/DownloadServer.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/GuiTest.h"

class MainWindowDownloadAddresses : public GuiTest
{
protected:
    TestPrefix m_prefix{releases::kWindows7x64};
};

TEST_F(MainWindowDownloadAddresses, AreReadyOnceTheWindowHasStarted)
{
    CMainDlg dlg;
    EXPECT_EQ(dlg.m_strBaseUrl, kDownloadBaseUrl);
    EXPECT_EQ(dlg.m_folders.m_strFolderUrls[0], "");  // empty until the window starts

    const std::string base = kDownloadBaseUrl;
    RunModal(dlg, [&] {
        EXPECT_EQ(dlg.GetDownloadUrl("MSVCR71.DLL"), base + "m/MSVCR71.DLL");
        EXPECT_EQ(dlg.GetDownloadUrl("3dfx.dll"), base + "0-9/3dfx.dll");
        EXPECT_EQ(dlg.GetDownloadUrl(""), base + "others/");
        Press(Qt::Key_Escape);
    });
}
