// The Search command when the catalogue server is not there: never reached, gone between
// two searches, or killed while rows stream. Each test has a server of its own.

#include <thread>

#include "tests/catalog/CatalogueGuiTest.h"

namespace {

using ServerFailureTest = CatalogueGuiTest;

TEST_F(ServerFailureTest, UnreachableServerShowsTheLibrarysTextAndChangesNothing)
{
    const CatalogServer nowhere{"127.0.0.1", UnusedPort()};
    const std::string libraryText = ConnectFailureText(nowhere);
    CMainDlg dlg;
    RunMainDialog(dlg, nowhere, [&] {
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto box = AnswerNextMessageBox(IDOK);
            Search(dlg, "msvcr71.dll");
            EXPECT_EQ(box->text, libraryText);
            EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
            EXPECT_FALSE(dlg.m_bFound);
            EXPECT_FALSE(dlg.m_conn.m_bConnected);
        }
    });
}

TEST_F(ServerFailureTest, ServerGoneBetweenSearchesShowsReadErrorThenReconnectsWhenBack)
{
    LocalCatalogue catalogue;
    const ListRows rows =
        RowsAsListed(catalogue, "select * from fdb_dlls where UPPER(dllname)='MSVCR71.DLL'");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "msvcr71.dll");
        ASSERT_EQ(ListedRows(dlg), rows);

        catalogue.Kill();
        auto connectFailure = AnswerNextMessageBox(IDOK);
        auto readError = AnswerNextMessageBox(IDOK);
        Search(dlg, "msvcr71.dll");
        EXPECT_EQ(connectFailure->text, ConnectFailureText(catalogue.Address()));
        EXPECT_EQ(readError->text, "Read Error");
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
        EXPECT_FALSE(dlg.m_bFound);

        // Back on a port of its own, most likely another one (see LocalCatalogue::Start);
        // the program takes its address anew at each connection.
        catalogue.Restart();
        const ScopedCatalogueServer aimedAgain(catalogue.Address());
        Search(dlg, "msvcr71.dll");
        EXPECT_EQ(ListedRows(dlg), rows);
        EXPECT_TRUE(dlg.m_bFound);
    });
}

// The gated stream: once the server stands at the gate, it is killed. Rows the program
// already received stay listed.
TEST_F(ServerFailureTest, ServerKilledWhileRowsStreamKeepsTheRowsSoFar)
{
    LocalCatalogue catalogue;
    ReplacedCatalogueTable table(catalogue, kGatedStreamTable);
    catalogue.Execute("DO GET_LOCK('stream gate', 0)");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        std::thread killer([&] {
            EXPECT_NE(catalogue.AccountConnectionAtLock(), "")
                << "the search never reached the lock";
            catalogue.Kill();
        });
        Search(dlg, "stream.dll");
        killer.join();

        ExpectTheStreamSoFarListed(dlg);
    });
    catalogue.Restart();  // the catalogue table is put back on a running server
}

}  // namespace
