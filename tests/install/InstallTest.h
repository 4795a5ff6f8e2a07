#pragma once
// The whole job on the local stack, as the user does it: search the catalogue, choose a
// row, Download & Install, Download, Install DLL; then the system directory, the
// registration trace and the success windows of a Windows installation of the test's own.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/MainDlg.h"
#include "install/FixedDlg.h"
#include "tests/catalog/LocalCatalogue.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/GuiTest.h"
#include "tests/support/LocalDownloadServer.h"
#include "tests/support/WineTestPrefix.h"

class InstallTest : public GuiTest
{
protected:
    static LocalCatalogue& Catalogue();
    static LocalDownloadServer& DownloadServer();

    // Runs the main dialog aimed at the test's servers; `script` acts in it, then the
    // window is closed with its close box.
    static void RunMainDialog(CMainDlg& dlg, const std::function<void()>& script);
    // Replaces the search box's text with `term` and presses "Search DLL File".
    static void Search(CMainDlg& dlg, const std::string& term);
    // Types `name`, presses "Search DLL File" and clicks the first row listed.
    static void SearchAndChoose(CMainDlg& dlg, const std::string& name);
    // Presses "Download && Install", then in the download dialog "Download" and, once the
    // download has completed, "Install DLL".
    static void DownloadAndInstall(CMainDlg& dlg);

    // The success windows open now, oldest first.
    static std::vector<CFixedDlg*> SuccessWindows();

    // The lines the registering sample has written into the installation at `prefix`.
    static std::vector<std::string> Registrations(const std::filesystem::path& prefix);
    // Every file below the folder, by its path relative to it, in order.
    static std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);

private:
    // Every main dialog of these tests, made in the test's body, speaks to its servers.
    ScopedCatalogueServer m_catalogue{Catalogue().Address()};
    ScopedDownloadBase m_downloadBase{DownloadServer()};
};
