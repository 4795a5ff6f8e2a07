// "Download && Install" at its edges: nothing found, a canceled download, libraries
// whose registration fails, copies that cannot be made, and the success windows.

#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/Resource.h"
#include "install/CopyFailure.h"
#include "tests/install/InstallTest.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using DownloadInstall = InstallTest;

// Without a search result the button must open nothing, send no request and write no file.
TEST_F(DownloadInstall, DoesNothingBeforeASearchHasFoundAnything)
{
    TestPrefix prefix(releases::kWindows7x64);
    // The server is shared across tests, so only requests after this count matter.
    const std::size_t requests = DownloadServer().AccessLog().size();
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        // A dialog that opened would hold the click: close it, and remember.
        bool dialogOpened = false;
        // A modal dialog would block Click until it closed; this timer checks every 200 ms, ends
        // any other dialog with IDCANCEL and records that one opened instead of hanging the test.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            // The main dialog is itself modal here, so it is excluded.
            if (CDialog* opened = ActiveModalDialog(); opened && opened != &dlg) {
                dialogOpened = true;
                opened->EndDialog(IDCANCEL);
            }
        });
        guard.start(200);
        Click(dlg, IDC_DOWNLOAD_INSTALL);
        EXPECT_FALSE(dialogOpened);
        EXPECT_EQ(dlg.m_strUrl, "");
    });
    EXPECT_EQ(DownloadServer().AccessLog().size(), requests) << "a request reached the server";
    // FilesBelow lists no directories, so an empty list means the drive holds folders at most.
    EXPECT_TRUE(FilesBelow(prefix.Path() / "drive_c").empty());
}

TEST_F(DownloadInstall, ACanceledDownloadInstallsNothing)
{
    TestPrefix prefix(releases::kWindows7x64);
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        SearchAndChoose(dlg, "msvcr71.dll");
        // Escape closes the download dialog before anything is fetched; it must still show the
        // chosen row's name.
        WhenModalOpens([](CDialog& download) {
            EXPECT_EQ(download.GetDlgItemText(IDC_DLL_NAME), "msvcr71.dll");
            Press(Qt::Key_Escape);
        });
        Click(dlg, IDC_DOWNLOAD_INSTALL);
        EXPECT_FALSE(
            std::filesystem::exists(prefix.Path() / "drive_c/windows/syswow64/msvcr71.dll"));
        EXPECT_TRUE(SuccessWindows().empty());
    });
}

// Of several selected rows the first one counts; with none selected the previous
// command's library is offered again.
TEST_F(DownloadInstall, TheFirstSelectedRowIsDownloadedAndNoneRepeatsThePrevious)
{
    TestPrefix prefix(releases::kWindows7x64);
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        SearchAndChoose(dlg, "d3dx9");
        // The last row is clicked first and row 1 added with Ctrl, so the row that counts is the
        // topmost selected, not the one clicked first.
        const int last = dlg.m_listResult.GetItemCount() - 1;
        ClickRow(dlg.m_listResult, last);
        ClickRow(dlg.m_listResult, 1, Qt::ControlModifier);
        ASSERT_EQ(SelectedRows(dlg.m_listResult), (std::vector<int>{1, last}));
        const std::string name = dlg.GetResultText(1, 0);
        // Column 6 is the size the download dialog repeats.
        const std::string size = dlg.GetResultText(1, 6);
        ASSERT_NE(name, dlg.GetResultText(last, 0)) << "the rows should name different libraries";

        // The second pass clears both rows with Ctrl-clicks; the same library must be offered
        // again, remembered from the first pass.
        for (const bool selected : {true, false}) {
            SCOPED_TRACE(selected ? "rows selected" : "none selected");
            if (!selected) {
                ClickRow(dlg.m_listResult, 1, Qt::ControlModifier);
                ClickRow(dlg.m_listResult, last, Qt::ControlModifier);
                ASSERT_TRUE(SelectedRows(dlg.m_listResult).empty());
            }
            std::string shownName, shownSize;
            WhenModalOpens([&](CDialog& download) {
                shownName = download.GetDlgItemText(IDC_DLL_NAME);
                shownSize = download.GetDlgItemText(IDC_SIZE);
                Press(Qt::Key_Escape);
            });
            Click(dlg, IDC_DOWNLOAD_INSTALL);
            EXPECT_EQ(shownName, name);
            EXPECT_EQ(shownSize, size);
            // Every name here begins with 'd', hence the "d/" folder.
            EXPECT_EQ(dlg.m_strUrl, DownloadServer().BaseUrl() + "d/" + name);
        }
    });
}

// One sample lacks the registration export and one fails in it; both must still be copied, the
// staged copy removed, nothing logged as registered and one success window shown.
TEST_F(DownloadInstall, ALibraryWhoseRegistrationFailsIsInstalledAllTheSame)
{
    // Served from the samples without the export and with a failing one.
    for (const char* name : {"zlib1.dll", "xinput1_2.dll"}) {
        SCOPED_TRACE(name);
        TestPrefix prefix(releases::kWindows7x64);
        CMainDlg dlg;
        RunMainDialog(dlg, [&] {
            SearchAndChoose(dlg, name);
            DownloadAndInstall(dlg);
            EXPECT_TRUE(std::filesystem::exists(prefix.Path() / "drive_c/windows/syswow64" / name));
            EXPECT_FALSE(std::filesystem::exists(prefix.Path() / "drive_c/ProgramData" / name));
            EXPECT_TRUE(Registrations(prefix.Path()).empty());
            ASSERT_EQ(SuccessWindows().size(), 1u);
            // WaitFor polls until the window is gone rather than relying on the key event closing
            // it at once.
            Press(Qt::Key_Escape);
            EXPECT_TRUE(WaitFor([] { return SuccessWindows().empty(); }));
        });
    }
}

TEST_F(DownloadInstall, ACopyThatCannotBeMadeSaysWhyAndKeepsTheStagedFile)
{
    TestPrefix prefix(releases::kWindows7x64);
    // Removing the system folder makes the copy fail, so the message names that folder and the
    // staged file in ProgramData stays.
    std::filesystem::remove(prefix.Path() / "drive_c/windows/syswow64");
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        SearchAndChoose(dlg, "msvcr71.dll");
        // The answer is armed before the click because the message box is modal.
        auto box = AnswerNextMessageBox(IDOK);
        DownloadAndInstall(dlg);
        EXPECT_EQ(box->text,
                  "The system folder C:\\windows\\SysWOW64\\ does not exist! The DLL File was not "
                  "installed.");
        EXPECT_TRUE(std::filesystem::exists(prefix.Path() / "drive_c/ProgramData/msvcr71.dll"));
        EXPECT_TRUE(SuccessWindows().empty());
    });
}

// Without a system directory the copy would land in the current directory.
TEST_F(DownloadInstall, AWindowsWithoutASystemDirectoryIsToldItIsNotSupported)
{
    // On this release the system directory is empty; the current directory is moved to a fresh
    // folder so any copy made relative to it shows up in the final is_empty check.
    TestPrefix prefix(releases::kWindowsNt40);
    TemporaryFolder current;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(current.Path());
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        ASSERT_EQ(dlg.m_strSystemDir, "");
        SearchAndChoose(dlg, "msvcr71.dll");
        auto box = AnswerNextMessageBox(IDOK);
        Click(dlg, IDC_DOWNLOAD_INSTALL);
        EXPECT_EQ(box->text,
                  "This Windows version is not supported! The DLL File can not be installed.");
    });
    // Restored before the check so later tests keep the previous directory.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(current.Path()));
}

TEST_F(DownloadInstall, SuccessWindowsStayOpenSideBySideAndGoWithTheMainWindow)
{
    TestPrefix prefix(releases::kWindows7x64);
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        // Three installs leave three modeless success windows while the main window stays enabled.
        for (const char* name : {"msvcr71.dll", "zlib1.dll", "d3dx9_43.dll"}) {
            SearchAndChoose(dlg, name);
            DownloadAndInstall(dlg);
        }
        auto windows = SuccessWindows();
        ASSERT_EQ(windows.size(), 3u);
        EXPECT_TRUE(dlg.IsWindowEnabled()) << "the main window stays usable";
        // Escape closes one at once, without the offer; the others stay.
        windows[1]->Widget()->activateWindow();
        QTest::keyClick(windows[1]->Widget(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([] { return SuccessWindows().size() == 2; }));
    });
    // Closing the main window took the rest with it.
    EXPECT_TRUE(SuccessWindows().empty());
}

TEST_F(DownloadInstall, EnterOnTheSuccessWindowOffersTheHomePageAndYesOpensIt)
{
    TestPrefix prefix(releases::kWindows7x64);
    // A script named xdg-open, placed first on PATH, writes its first argument into "opened",
    // capturing the address without a browser.
    TemporaryFolder bin;
    const auto opened = bin.Path() / "opened";
    {
        std::ofstream opener(bin.Path() / "xdg-open");
        opener << "#!/bin/sh\necho \"$1\" > '" << opened.string() << "'\n";
    }
    // owner_all gives the script its execute bit.
    std::filesystem::permissions(bin.Path() / "xdg-open", std::filesystem::perms::owner_all);
    ScopedEnvironment path("PATH", (bin.Path().string() + ":" + std::getenv("PATH")).c_str());
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        SearchAndChoose(dlg, "msvcr71.dll");
        DownloadAndInstall(dlg);
        ASSERT_EQ(SuccessWindows().size(), 1u);
        // Return on the success window raises the offer, answered Yes here, which runs the opener.
        auto offer = AnswerNextMessageBox(IDYES);
        QTest::keyClick(SuccessWindows()[0]->Widget(), Qt::Key_Return);
        EXPECT_TRUE(offer->answered);
        EXPECT_TRUE(WaitFor([] { return SuccessWindows().empty(); }));
    });
    // The opener runs as a separate process, so the file is polled for up to 10 s; the error_code
    // form returns instead of throwing while the file does not exist yet.
    ASSERT_TRUE(WaitFor(
        [&] {
            std::error_code missing;
            return std::filesystem::file_size(opened, missing) > 0 && !missing;
        },
        10000));
    std::ifstream file(opened);
    std::string address;
    std::getline(file, address);
    EXPECT_EQ(address, "http://www.quenmar.localhost/");
}

TEST_F(DownloadInstall, AnEmptyNameStillMakesTheSentence)
{
    TestPrefix prefix(releases::kWindows7x64);
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        // Created directly, with no name set, and hidden; the sentence keeps both spaces around
        // the empty name, and the cancel button is hidden.
        auto* fixed = new CFixedDlg;
        ASSERT_TRUE(fixed->Create(IDD_FIXED, &dlg));
        EXPECT_FALSE(fixed->IsWindowVisible());
        EXPECT_EQ(fixed->GetDlgItemText(IDC_SUCCESS_TEXT),
                  "Congratulation! The Missing DLL:  Error was Fixed!");
        EXPECT_FALSE(fixed->GetDlgItem(IDCANCEL)->IsWindowVisible());
        fixed->DestroyWindow();
    });
}

// Each listed error gives a sentence naming the folder or the staged file; any other code, such as
// 1234, gives a generic sentence that quotes the number.
TEST(CopyFailureText, SaysWhatHappened)
{
    const std::string dir = "C:\\windows\\SysWOW64\\";
    const std::string source = "C:\\ProgramData\\a.dll";
    const struct
    {
        DWORD error;
        const char* text;
    } cases[] = {
        {80, "The DLL File already Exists!"},
        {3,
         "The system folder C:\\windows\\SysWOW64\\ does not exist! The DLL File was not "
         "installed."},
        {5,
         "The system folder C:\\windows\\SysWOW64\\ can not be written! The DLL File was not "
         "installed."},
        {2, "The downloaded DLL File C:\\ProgramData\\a.dll is missing! Please download it again."},
        {32,
         "The downloaded DLL File C:\\ProgramData\\a.dll is still being written! Please try "
         "again."},
        {112, "The disk of C:\\windows\\SysWOW64\\ is full! The DLL File was not installed."},
        {1234, "The DLL File could not be copied into C:\\windows\\SysWOW64\\ (error 1234)!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CopyFailureText(c.error, dir, source), c.text);
    }
}

}  // namespace
