/*
 * Helpers that drive the main dialog as a user would and read back what it lists. Search types
 * into the search box and presses Search; ListedRows reads the list's eight columns. RowsAsListed
 * formats the server's own rows the same way, so a test can compare the two directly.
 */
#include "tests/catalog/CatalogueGuiTest.h"

#include "catalog/CatalogAccount.h"

#include <QLineEdit>

#include "app/Resource.h"

// Rows past id 2000 call GET_LOCK with a 600-second wait, so while the test holds 'stream gate'
// the scan stalls there.
const std::string CatalogueGuiTest::kGatedStreamTable = R"(
    CREATE TABLE fixture_rows LIKE fdb_dlls_seed;
    INSERT INTO fixture_rows (dllname, description, company, copyright, version, language,
                              size, release_date)
        SELECT 'stream.dll', CONCAT('row ', seq), 'Stream Co.', '(c) Stream Co.', '1.0',
               'English', seq, '2001-01-01'
        FROM seq_1_to_3000;
    CREATE VIEW fdb_dlls AS
        SELECT * FROM fixture_rows WHERE id <= 2000 OR GET_LOCK(IF(id > 0, 'stream gate', ''), 600);
)";

void CatalogueGuiTest::RunMainDialog(CMainDlg& dlg, const CatalogServer& server,
                                     const std::function<void()>& script)
{
    // The address stays set for the whole modal run, so every search in `script` connects to
    // `server`.
    const ScopedCatalogueServer aimed(server);
    RunModal(dlg, [&] {
        script();
        CloseBox(dlg);
    });
}

void CatalogueGuiTest::Search(CMainDlg& dlg, const std::string& typed)
{
    QWidget* box = Control(dlg, IDC_SEARCH_TEXT);
    // Ctrl+A then Delete empties the box, so `typed` replaces an earlier search's text instead of
    // adding to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Type(dlg, IDC_SEARCH_TEXT, typed);
    ASSERT_EQ(qobject_cast<QLineEdit*>(box)->text().toStdString(), typed);
    Click(dlg, IDC_SEARCH);
}

ListRows CatalogueGuiTest::ListedRows(const CMainDlg& dlg)
{
    ListRows rows(static_cast<std::size_t>(dlg.m_listResult.GetItemCount()));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 8; ++column) {
            rows[row].push_back(dlg.GetResultText(static_cast<int>(row), column));
        }
    }
    return rows;
}

void CatalogueGuiTest::ExpectTheStreamSoFarListed(const CMainDlg& dlg)
{
    const ListRows listed = ListedRows(dlg);
    ASSERT_GT(listed.size(), 0u);
    ASSERT_LE(listed.size(), 2000u);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Column 1 is the description, so the fifth listed row must read "row 5".
        ASSERT_EQ(listed[i][1], "row " + std::to_string(i + 1));
    }
    EXPECT_TRUE(dlg.m_bFound);
    // Only the last listed row is selected: with 2000 rows, index 1999.
    EXPECT_EQ(SelectedRows(dlg.m_listResult),
              std::vector<int>{static_cast<int>(listed.size()) - 1});
}

ListRows CatalogueGuiTest::RowsAsListed(LocalCatalogue& catalogue, const std::string& statement)
{
    ListRows rows;
    for (const auto& values : catalogue.Query(statement)) {
        auto& row = rows.emplace_back();
        for (std::size_t position = 1; position <= 8; ++position) {
            // Position 0 is skipped, and position 7, the size, gets "KB", so "10" becomes "10KB".
            row.push_back(values.at(position).value_or("(null)") + (position == 7 ? "KB" : ""));
        }
    }
    return rows;
}

std::string CatalogueGuiTest::ConnectFailureText(const CatalogServer& server)
{
    MYSQL mysql;
    mysql_init(&mysql);
    EXPECT_EQ(mysql_real_connect(&mysql, server.host.c_str(), kCatalogUser, kCatalogPassword,
                                 kCatalogDatabase, server.port, nullptr, 0),
              nullptr)
        << "the server answered";
    // The error text is copied before mysql_close ends the handle that holds it.
    std::string text = mysql_error(&mysql);
    mysql_close(&mysql);
    return text;
}
