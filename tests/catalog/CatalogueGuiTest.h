#pragma once
// Searching the catalogue through the main dialog as the user does, and reading back
// what the list shows.

#include <functional>
#include <string>
#include <vector>

#include "app/MainDlg.h"
#include "tests/catalog/LocalCatalogue.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/GuiTest.h"

using ListRows = std::vector<std::vector<std::string>>;

class CatalogueGuiTest : public GuiTest
{
protected:
    // Statements that replace the catalogue table (see ReplacedCatalogueTable) with 3000
    // rows for "stream.dll", described "row 1" to "row 3000", of which those after the
    // 2000th wait at the user lock 'stream gate'. While the test holds that lock, a search
    // lists the first rows and then stands still, its connection at the lock.
    static const std::string kGatedStreamTable;

    // Runs the main dialog aimed at `server`; `script` acts in it, then the window is
    // closed with its close box.
    static void RunMainDialog(CMainDlg& dlg, const CatalogServer& server,
                              const std::function<void()>& script);
    // Replaces the search box's text with `typed` and presses "Search DLL File".
    static void Search(CMainDlg& dlg, const std::string& typed);

    static ListRows ListedRows(const CMainDlg& dlg);
    // After a search through the gated stream that ended early: what arrived of the first
    // 2000 rows stays listed, in order, the last of them selected.
    static void ExpectTheStreamSoFarListed(const CMainDlg& dlg);
    // The rows a statement yields, asked of the server directly and put the way the
    // list shows them: positions 1 to 8, NULL as "(null)", the size with "KB".
    static ListRows RowsAsListed(LocalCatalogue& catalogue, const std::string& statement);
    // The text the client library gives for a connection attempt that fails at `server`.
    static std::string ConnectFailureText(const CatalogServer& server);

private:
    // The main dialog picks its folders in the Windows installation it finds; this one
    // keeps it away from the user's own.
    TestPrefix m_prefix{releases::kWindows7x64};
};
