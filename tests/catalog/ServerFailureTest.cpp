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
        dlg.m_conn.m_server = catalogue.Address();
        Search(dlg, "msvcr71.dll");
        EXPECT_EQ(ListedRows(dlg), rows);
        EXPECT_TRUE(dlg.m_bFound);
    });
}

// Rows after the first 2000 wait at a lock the test holds; once the server stands there,
// it is killed. Rows the program already received stay listed.
TEST_F(ServerFailureTest, ServerKilledWhileRowsStreamKeepsTheRowsSoFar)
{
    LocalCatalogue catalogue;
    ReplacedCatalogueTable table(catalogue, R"(
        CREATE TABLE fixture_rows LIKE fdb_dlls_seed;
        INSERT INTO fixture_rows (dllname, description, company, copyright, version, language,
                                  size, release_date)
            SELECT 'stream.dll', CONCAT('row ', seq), 'Stream Co.', '(c) Stream Co.', '1.0',
                   'English', seq, '2001-01-01'
            FROM seq_1_to_3000;
        CREATE VIEW fdb_dlls AS
            SELECT * FROM fixture_rows WHERE id <= 2000 OR GET_LOCK(IF(id > 0, 'stream gate', ''), 600);
    )");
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

        const ListRows listed = ListedRows(dlg);
        ASSERT_GT(listed.size(), 0u);
        ASSERT_LE(listed.size(), 2000u);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            ASSERT_EQ(listed[i][1], "row " + std::to_string(i + 1));
        }
        EXPECT_TRUE(dlg.m_bFound);
        EXPECT_EQ(SelectedRows(dlg.m_listResult),
                  std::vector<int>{static_cast<int>(listed.size()) - 1});
    });
    catalogue.Restart();  // the catalogue table is put back on a running server
}

}  // namespace
