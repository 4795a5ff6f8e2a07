/*
 * Helpers that drive the main dialog through its controls, the way a user would, for the install
 * tests. Every script runs inside RunMainDialog, which closes the window after the script so the
 * modal loop always ends. Search, SearchAndChoose and DownloadAndInstall chain in that order: type
 * a term, pick the first row, then answer the download dialog, whose handler must be armed before
 * the click that opens it. SuccessWindows, Registrations and FilesBelow read back the visible
 * windows, the registration log and the prefix's files.
 */
#include "tests/install/InstallTest.h"

#include <QApplication>
#include <QLineEdit>
#include <fstream>

#include "app/Resource.h"

namespace {

// The download dialog's status once the file is in; DownloadAndInstall waits for exactly this
// text, so any change to the dialog's wording must be made here too.
constexpr const char* kCompleted =
    "Download Completed! Click \"Install DLL\" Button Installing DLL File Now! Click \"Cancel\" "
    "Button Cancel Install!";

}  // namespace

LocalCatalogue& InstallTest::Catalogue()
{
    return SharedCatalogue();
}

LocalDownloadServer& InstallTest::DownloadServer()
{
    // A function-local static: one server is started on first use and shared by every test in the
    // process, so tests compare its access log against a count taken beforehand.
    static LocalDownloadServer server;
    return server;
}

void InstallTest::RunMainDialog(CMainDlg& dlg, const std::function<void()>& script)
{
    RunModal(dlg, [&] {
        script();
        // CloseBox runs after the script even when an ASSERT inside it has returned early, so
        // RunModal still ends.
        CloseBox(dlg);
    });
}

void InstallTest::Search(CMainDlg& dlg, const std::string& term)
{
    QWidget* box = Control(dlg, IDC_SEARCH_TEXT);
    // Ctrl+A then Delete clears the term of an earlier search, so Type does not append to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Type(dlg, IDC_SEARCH_TEXT, term);
    Click(dlg, IDC_SEARCH);
}

void InstallTest::SearchAndChoose(CMainDlg& dlg, const std::string& name)
{
    Search(dlg, name);
    ASSERT_GT(dlg.m_listResult.GetItemCount(), 0) << "nothing listed for " << name;
    ClickRow(dlg.m_listResult, 0);
}

void InstallTest::DownloadAndInstall(CMainDlg& dlg)
{
    // Registered before the click because the download dialog is modal: the first click on
    // IDC_DOWNLOAD starts the download, the wait of up to 30 s needs both the completed text and
    // the re-enabled button, and the second click on the same button installs.
    WhenModalOpens([](CDialog& download) {
        Click(download, IDC_DOWNLOAD);
        ASSERT_TRUE(WaitFor(
            [&] {
                return download.GetDlgItemText(IDC_STATUS) == kCompleted &&
                       Control(download, IDC_DOWNLOAD)->isEnabled();
            },
            30000))
            << download.GetDlgItemText(IDC_STATUS);
        Click(download, IDC_DOWNLOAD);
    });
    Click(dlg, IDC_DOWNLOAD_INSTALL);
}

std::vector<CFixedDlg*> InstallTest::SuccessWindows()
{
    std::vector<CFixedDlg*> windows;
    // Only visible top-level CFixedDlg windows count, so one created but never shown is left out.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* fixed = dynamic_cast<CFixedDlg*>(CWnd::FromWidget(window));
            fixed && window->isVisible()) {
            windows.push_back(fixed);
        }
    }
    return windows;
}

std::vector<std::string> InstallTest::Registrations(const std::filesystem::path& prefix)
{
    std::ifstream log(prefix / "drive_c" / "windows" / "quenmar-registered.log");
    std::vector<std::string> lines;
    // One line per registration; a missing log reads as an empty list.
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::filesystem::path> InstallTest::FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    // Paths are made relative and sorted, so two snapshots of the same tree compare equal whatever
    // order the directory walk takes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.push_back(std::filesystem::relative(entry.path(), folder));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
