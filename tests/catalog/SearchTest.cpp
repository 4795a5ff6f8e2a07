// The Search command against the seeded catalogue: which statements go to the server,
// byte for byte, and what the list then shows.

#include "app/Resource.h"
#include "tests/catalog/CatalogueGuiTest.h"

namespace {

struct SearchCase
{
    std::string typed;
    std::vector<std::string> statements;  // as the server receives them, in order
    int listedBy;  // the statement whose rows the list shows; -1: none lists any
};

void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << '"' << c.typed << '"';
}

class TwoStageSearchTest : public CatalogueGuiTest, public testing::WithParamInterface<SearchCase>
{
};

TEST_P(TwoStageSearchTest, SendsTheStatementsAndListsWhatTheServerReturns)
{
    const SearchCase& c = GetParam();
    LocalCatalogue& catalogue = SharedCatalogue();
    const auto logStart = catalogue.LogPosition();
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, c.typed);

        EXPECT_EQ(catalogue.AccountStatementsSince(logStart), c.statements);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_SEARCH_TEXT), c.typed) << "the box shows what was typed";
        const ListRows listed = ListedRows(dlg);
        if (c.listedBy < 0) {
            EXPECT_TRUE(listed.empty());
            EXPECT_FALSE(dlg.m_bFound);
            EXPECT_EQ(FocusedControlId(), IDC_SEARCH) << "the focus left the button clicked";
            return;
        }
        const ListRows expected = RowsAsListed(catalogue, c.statements.at(c.listedBy));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(listed, expected);
        EXPECT_TRUE(dlg.m_bFound);
        EXPECT_EQ(SelectedRows(dlg.m_listResult),
                  std::vector<int>{static_cast<int>(listed.size()) - 1});
        EXPECT_EQ(FocusedControlId(), IDC_RESULT_LIST);
    });
}

const std::string kExact = "select * from fdb_dlls where UPPER(dllname)=";
const std::string kContains = "select * from fdb_dlls where UPPER(dllname) LIKE ";

INSTANTIATE_TEST_SUITE_P(
    Terms, TwoStageSearchTest,
    testing::Values(SearchCase{"msvcr71.dll", {kExact + "'MSVCR71.DLL'"}, 0},
                    SearchCase{"MsVcR71.dLL", {kExact + "'MSVCR71.DLL'"}, 0},
                    // amsi.dll contains the name too, but a whole name equal to the term wins.
                    SearchCase{"   msi.dll  ", {kExact + "'MSI.DLL'"}, 0},
                    SearchCase{"msi.dl", {kExact + "'MSI.DL'", kContains + "'%MSI.DL%'"}, 1},
                    SearchCase{"d3dx9", {kExact + "'D3DX9'", kContains + "'%D3DX9%'"}, 1},
                    SearchCase{"x", {kExact + "'X'", kContains + "'%X%'"}, 1},
                    SearchCase{"no-such-library",
                               {kExact + "'NO-SUCH-LIBRARY'", kContains + "'%NO-SUCH-LIBRARY%'"},
                               -1},
                    // % and _ are literal in the first statement and patterns in the second: every
                    // row of the catalogue.
                    SearchCase{"%", {kExact + "'%'", kContains + "'%%%'"}, 1},
                    SearchCase{"_", {kExact + "'_'", kContains + "'%_%'"}, 1},
                    SearchCase{"it's", {kExact + "'IT\\'S'", kContains + "'%IT\\'S%'"}, -1},
                    // The backslash stands for itself in the first statement; in the second it is
                    // LIKE's escape character, so A\B there lists the names that contain AB.
                    SearchCase{"a\\b", {kExact + "'A\\\\B'", kContains + "'%A\\\\B%'"}, 1},
                    SearchCase{
                        "\xc3\xa9t\xc3\xa9",
                        {kExact + "'\xc3\x89T\xc3\x89'", kContains + "'%\xc3\x89T\xc3\x89%'"},
                        -1}));

using SearchCommandTest = CatalogueGuiTest;

TEST_F(SearchCommandTest, PercentSignListsTheWholeCatalogue)
{
    CMainDlg dlg;
    RunMainDialog(dlg, SharedCatalogue().Address(), [&] {
        Search(dlg, "%");
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), 31434);
    });
}

TEST_F(SearchCommandTest, BlankTermDoesNothing)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "zlib1.dll");
        const ListRows before = ListedRows(dlg);
        ASSERT_FALSE(before.empty());
        const auto logStart = catalogue.LogPosition();
        const auto connections = catalogue.GlobalStatus("Connections");

        Search(dlg, "     ");

        EXPECT_TRUE(catalogue.AccountStatementsSince(logStart).empty());
        EXPECT_EQ(catalogue.GlobalStatus("Connections"), connections);
        EXPECT_EQ(ListedRows(dlg), before);
        EXPECT_TRUE(dlg.m_bFound);
    });
}

// Before any connection exists: a blank term is no reason to make one. Any attempt at
// a port nothing listens on would fail with a message box, which fails the test.
TEST_F(SearchCommandTest, BlankTermOnAFreshWindowMakesNoConnectAttempt)
{
    CMainDlg dlg;
    RunMainDialog(dlg, {"127.0.0.1", UnusedPort()}, [&] {
        for (const char* blank : {"", "     "}) {
            SCOPED_TRACE(std::string("typed \"") + blank + "\"");
            Search(dlg, blank);
            EXPECT_FALSE(dlg.m_conn.m_bConnected);
            EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
            EXPECT_FALSE(dlg.m_bFound);
        }
    });
}

TEST_F(SearchCommandTest, SearchingAgainReplacesTheList)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    const ListRows expected = RowsAsListed(catalogue, kExact + "'D3DX9_43.DLL'");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "d3dx9_43.dll");
        Search(dlg, "d3dx9_43.dll");
        EXPECT_EQ(ListedRows(dlg), expected);
    });
}

TEST_F(SearchCommandTest, OneConnectionServesEverySearchAndEndsWithTheWindow)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    // Windows of earlier tests may still be leaving.
    ASSERT_TRUE(WaitFor([&] { return catalogue.AccountConnections() == 0; }));
    const auto connections = catalogue.GlobalStatus("Connections");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        EXPECT_EQ(catalogue.GlobalStatus("Connections"), connections)
            << "the catalogue was contacted before any search";
        for (int i = 0; i < 200; ++i) {
            Search(dlg, i % 2 ? "zlib1.dll" : "lz32.dll");
        }
        EXPECT_TRUE(dlg.m_bFound);
        EXPECT_EQ(catalogue.GlobalStatus("Connections"), connections + 1);
        EXPECT_EQ(catalogue.AccountConnections(), 1);
    });
    EXPECT_TRUE(WaitFor([&] { return catalogue.AccountConnections() == 0; }))
        << "the connection outlived the window";
}

}  // namespace
