// The Search command on catalogue rows the seed does not hold: names with pattern,
// quote, backslash and multibyte characters, NULL values, rows of fewer values, and
// statements the server rejects.

#include <thread>

#include "catalog/CatalogAccount.h"
#include "tests/catalog/CatalogueGuiTest.h"

namespace {

// Nine values as the program reads them, and a tenth that it never shows.
const std::string kNamesTable = R"(
    CREATE TABLE fixture_rows (
        id INT PRIMARY KEY AUTO_INCREMENT, dllname VARCHAR(255), description VARCHAR(255),
        company VARCHAR(255), copyright VARCHAR(255), version VARCHAR(64),
        language VARCHAR(64), size INT, release_date DATE, unused VARCHAR(20));
    INSERT INTO fixture_rows (dllname, description, company, copyright, version, language,
                              size, release_date, unused) VALUES
        ('100%.dll', 'percent', 'P', '(c) P', '1.0', 'English', 10, '2001-01-01', 'x'),
        ('100x.dll', 'x', 'X', '(c) X', '1.0', 'English', 11, '2001-01-02', 'x'),
        ('a_b.dll', 'underscore', 'U', '(c) U', '2.0', 'German', 12, '2001-01-03', 'x'),
        ('axb.dll', 'axb', 'A', '(c) A', '2.0', 'German', 13, '2001-01-04', 'x'),
        ('it''s.dll', 'quote', 'Q', '(c) Q', '3.0', 'French', 14, '2001-01-05', 'x'),
        ('back\\slash.dll', 'backslash', 'B', '(c) B', '3.0', 'French', 15, '2001-01-06', 'x'),
        ('Été.dll', 'été', 'É', '©', '4.0', 'French', 16, '2001-01-07', 'x'),
        ('nulls.dll', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
    CREATE VIEW fdb_dlls AS SELECT * FROM fixture_rows;
)";

// What is typed, the dllname of each listed row in list order, and the number of statements the
// catalogue account sent: 1 when the exact-name statement already found rows, 2 when the
// containing-name statement had to follow.
struct NameCase
{
    std::string typed;
    std::vector<std::string> names;  // listed, in order
    std::size_t statements;
};

// Names a failing case by its typed term in gtest's output.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << '"' << c.typed << '"';
}

class UnusualNamesTest : public CatalogueGuiTest, public testing::WithParamInterface<NameCase>
{
};

// The table guard is made before the dialog and outlives it, so the seeded table comes back only
// after the window has gone.
TEST_P(UnusualNamesTest, AreFoundByTheirOwnCharacters)
{
    const NameCase& c = GetParam();
    LocalCatalogue& catalogue = SharedCatalogue();
    ReplacedCatalogueTable table(catalogue, kNamesTable);
    const auto logStart = catalogue.LogPosition();
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, c.typed);
        std::vector<std::string> names;
        for (const auto& row : ListedRows(dlg)) {
            names.push_back(row[0]);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(catalogue.AccountStatementsSince(logStart).size(), c.statements);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnusualNamesTest,
    testing::Values(NameCase{"100%.dll", {"100%.dll"}, 1},
                    NameCase{"100%", {"100%.dll", "100x.dll"}, 2},
                    NameCase{"a_b.dll", {"a_b.dll"}, 1}, NameCase{"A_B", {"a_b.dll", "axb.dll"}, 2},
                    NameCase{"it's.dll", {"it's.dll"}, 1}, NameCase{"T'S", {"it's.dll"}, 2},
                    NameCase{"back\\slash.dll", {"back\\slash.dll"}, 1},
                    NameCase{"été.DLL", {"Été.dll"}, 1}, NameCase{"éTÉ", {"Été.dll"}, 2}));

using UnusualRowsTest = CatalogueGuiTest;

// nulls.dll holds NULL in every shown column. Each one appears as the text "(null)", and the size
// column keeps its KB suffix after it. The listed columns begin at dllname, so id is not among
// them.
TEST_F(UnusualRowsTest, ValuesShowAsTheServerSendsThemAndNullAsNullText)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    ReplacedCatalogueTable table(catalogue, kNamesTable);
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "nulls.dll");
        EXPECT_EQ(ListedRows(dlg), (ListRows{{"nulls.dll", "(null)", "(null)", "(null)", "(null)",
                                              "(null)", "(null)KB", "(null)"}}));
        Search(dlg, "été.dll");
        EXPECT_EQ(ListedRows(dlg),
                  (ListRows{{"Été.dll", "été", "É", "©", "4.0", "French", "16KB", "2001-01-07"}}));
    });
}

// The select list of the view over a nine-column table, and the single row the list is expected to
// show.
struct ShortRowCase
{
    std::string columns;  // of the catalogue's, in position order
    std::vector<std::string> listed;
};

class ShortRowsTest : public CatalogueGuiTest, public testing::WithParamInterface<ShortRowCase>
{
};

TEST_P(ShortRowsTest, LeaveTheColumnsTheyLackEmpty)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    // The view hands the program only the given columns, so its rows carry fewer values than the
    // nine it reads. For example, "id, dllname" yields the name and seven empty cells, and
    // m_bFound is still set.
    ReplacedCatalogueTable table(
        catalogue,
        "CREATE TABLE fixture_rows (id INT, dllname VARCHAR(20), description VARCHAR(20), "
        "company VARCHAR(20), copyright VARCHAR(20), version VARCHAR(20), language VARCHAR(20), "
        "size INT, release_date DATE);"
        "INSERT INTO fixture_rows VALUES "
        "(1, 'short.dll', 'desc', 'co', '(c)', '1.0', 'English', 12, '2001-02-03');"
        "CREATE VIEW fdb_dlls AS SELECT " +
            GetParam().columns + " FROM fixture_rows");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "short.dll");
        EXPECT_EQ(ListedRows(dlg), ListRows{GetParam().listed});
        EXPECT_TRUE(dlg.m_bFound);
    });
}

// "12KB" appears only once size is among the columns: a value the row lacks gets neither text nor
// suffix.
INSTANTIATE_TEST_SUITE_P(
    Widths, ShortRowsTest,
    testing::Values(ShortRowCase{"id, dllname", {"short.dll", "", "", "", "", "", "", ""}},
                    ShortRowCase{"id, dllname, description, company, copyright",
                                 {"short.dll", "desc", "co", "(c)", "", "", "", ""}},
                    ShortRowCase{"id, dllname, description, company, copyright, version, "
                                 "language, size",
                                 {"short.dll", "desc", "co", "(c)", "1.0", "English", "12KB", ""}},
                    ShortRowCase{"*",
                                 {"short.dll", "desc", "co", "(c)", "1.0", "English", "12KB",
                                  "2001-02-03"}}));

TEST_F(UnusualRowsTest, RejectedFirstStatementShowsReadErrorAndEmptiesTheList)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "zlib1.dll");
        ASSERT_TRUE(dlg.m_bFound);
        // "DO 0" creates nothing in place of the kept-aside table, so fdb_dlls does not exist
        // while noTable lives. The guard is made after the first search and puts the table back as
        // the lambda ends.
        ReplacedCatalogueTable noTable(catalogue, "DO 0");
        const auto logStart = catalogue.LogPosition();
        auto box = AnswerNextMessageBox(IDOK);

        Search(dlg, "zlib1.dll");

        EXPECT_EQ(box->text, "Read Error");
        // Only the rejected exact statement is sent, and the list left by the first search is
        // emptied.
        EXPECT_EQ(
            catalogue.AccountStatementsSince(logStart),
            std::vector<std::string>{"select * from fdb_dlls where UPPER(dllname)='ZLIB1.DLL'"});
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
        EXPECT_FALSE(dlg.m_bFound);
    });
}

// The program's connection is ended from the server's side while its first statement
// waits at a lock the test holds (named through the row, so that the server takes it row
// by row): nothing of the result has arrived, so the first statement fails.
TEST_F(UnusualRowsTest, ConnectionLostDuringTheFirstStatementShowsReadError)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    // The search blocks on its first row because the admin connection takes 'gate' first. The 600
    // s wait outlasts the test, so only the kill ends the statement.
    ReplacedCatalogueTable gated(catalogue,
                                 "CREATE VIEW fdb_dlls AS SELECT * FROM fdb_dlls_seed WHERE "
                                 "GET_LOCK(IF(id > 0, 'gate', ''), 600)");
    catalogue.Execute("DO GET_LOCK('gate', 0)");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        // Runs beside the blocked Search: it waits for the account's connection to stand at the
        // lock, then kills it through the admin connection. The join after Search lets the
        // thread's checks finish before the list is inspected.
        std::thread killer([&] {
            const std::string connection = catalogue.AccountConnectionAtLock();
            ASSERT_NE(connection, "") << "the search never reached the lock";
            catalogue.Execute("KILL CONNECTION " + connection);
        });
        auto box = AnswerNextMessageBox(IDOK);

        Search(dlg, "zlib1.dll");
        killer.join();

        EXPECT_EQ(box->text, "Read Error");
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
        EXPECT_FALSE(dlg.m_bFound);
    });
    // The admin connection still holds 'gate'; releasing it leaves the shared catalogue without
    // that lock for later tests.
    catalogue.Execute("DO RELEASE_LOCK('gate')");
}

// The account may send one statement an hour: the first is answered, the second arrives
// and is refused.
TEST_F(UnusualRowsTest, RejectedSecondStatementShowsCellErrorThenReadDataError)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    // FLUSH USER_RESOURCES resets the account's hourly count, so the limit of 1 lets the exact
    // statement through and refuses the LIKE one. "no-such-library" is typed because its exact
    // statement finds nothing, which makes the second statement certain.
    catalogue.Execute(std::string("GRANT USAGE ON *.* TO '") + kCatalogUser +
                      "'@'%' WITH MAX_QUERIES_PER_HOUR 1; FLUSH USER_RESOURCES");
    const auto logStart = catalogue.LogPosition();
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        auto cellError = AnswerNextMessageBox(IDOK);
        auto readDataError = AnswerNextMessageBox(IDOK);

        Search(dlg, "no-such-library");

        EXPECT_EQ(cellError->text, "Cell Error");
        EXPECT_EQ(readDataError->text, "Read Data Error");
        EXPECT_EQ(catalogue.AccountStatementsSince(logStart).size(), 2u);
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
        EXPECT_FALSE(dlg.m_bFound);
    });
    // A limit of 0 means no limit, so later tests on the shared catalogue can query freely again.
    catalogue.Execute(std::string("GRANT USAGE ON *.* TO '") + kCatalogUser +
                      "'@'%' WITH MAX_QUERIES_PER_HOUR 0; FLUSH USER_RESOURCES");
}

}  // namespace
