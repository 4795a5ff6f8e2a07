// The main window's download addresses once it has started.

#include <gtest/gtest.h>

#include "app/MainDlg.h"
#include "download/DownloadServer.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/GuiTest.h"
#include "tests/support/ScopedEnvironment.h"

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

// The download tree comes from QUENMAR_DOWNLOAD_BASE when it names one (the tests' own
// settings file is not there, see tests/CMakeLists.txt); folder names are
// appended to it, so it gains the '/' it lacks.
TEST_F(MainWindowDownloadAddresses, ComeFromTheDownloadBaseTheEnvironmentNames)
{
    struct Case
    {
        const char* base;  // null: the variable is not set
        const char* msvcr71;
        const char* digits;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/files/download/",
         "http://127.0.0.1:8080/files/download/m/MSVCR71.DLL",
         "http://127.0.0.1:8080/files/download/0-9/3dfx.dll"},
        {"http://127.0.0.1:8080/mirror", "http://127.0.0.1:8080/mirror/m/MSVCR71.DLL",
         "http://127.0.0.1:8080/mirror/0-9/3dfx.dll"},
        {"", "http://download.quenmar.localhost/files/download/m/MSVCR71.DLL",
         "http://download.quenmar.localhost/files/download/0-9/3dfx.dll"},
        // No http:// or https:// address: passed over for the default.
        {"ftp://127.0.0.1/files/download/",
         "http://download.quenmar.localhost/files/download/m/MSVCR71.DLL",
         "http://download.quenmar.localhost/files/download/0-9/3dfx.dll"},
        {nullptr, "http://download.quenmar.localhost/files/download/m/MSVCR71.DLL",
         "http://download.quenmar.localhost/files/download/0-9/3dfx.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base ? c.base : "(not set)");
        const ScopedEnvironment variable("QUENMAR_DOWNLOAD_BASE", c.base);
        CMainDlg dlg;
        RunModal(dlg, [&] {
            EXPECT_EQ(dlg.GetDownloadUrl("MSVCR71.DLL"), c.msvcr71);
            EXPECT_EQ(dlg.GetDownloadUrl("3dfx.dll"), c.digits);
            Press(Qt::Key_Escape);
        });
    }
}
