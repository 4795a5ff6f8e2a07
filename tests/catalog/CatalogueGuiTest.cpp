#include "tests/catalog/CatalogueGuiTest.h"

#include <QLineEdit>

#include "app/Resource.h"

void CatalogueGuiTest::RunMainDialog(CMainDlg& dlg, const CatalogServer& server,
                                     const std::function<void()>& script)
{
    dlg.m_conn.m_server = server;
    RunModal(dlg, [&] {
        script();
        CloseBox(dlg);
    });
}

void CatalogueGuiTest::Search(CMainDlg& dlg, const std::string& typed)
{
    QWidget* box = Control(dlg, IDC_SEARCH_TEXT);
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

ListRows CatalogueGuiTest::RowsAsListed(LocalCatalogue& catalogue, const std::string& statement)
{
    ListRows rows;
    for (const auto& values : catalogue.Query(statement)) {
        auto& row = rows.emplace_back();
        for (std::size_t position = 1; position <= 8; ++position) {
            row.push_back(values.at(position).value_or("(null)") + (position == 7 ? "KB" : ""));
        }
    }
    return rows;
}

std::string CatalogueGuiTest::ConnectFailureText(const CatalogServer& server)
{
    MYSQL mysql;
    mysql_init(&mysql);
    EXPECT_EQ(mysql_real_connect(&mysql, server.host.c_str(), "B236658_wnpcgll", "Acct480193",
                                 "E716189_rqc", server.port, nullptr, 0),
              nullptr)
        << "the server answered";
    std::string text = mysql_error(&mysql);
    mysql_close(&mysql);
    return text;
}
