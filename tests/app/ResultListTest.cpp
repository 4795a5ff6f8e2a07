// The result list of the main window: its columns, the rows a search adds, the row the
// user picks and the texts read back.

#include <QAbstractItemView>
#include <QWidget>

#include "app/MainDlg.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/GuiTest.h"

namespace {

// Drives the main window's result list through CMainDlg's calls for clearing, adding, selecting
// and reading rows, and through simulated clicks. Each test runs inside WithMainWindow, which
// shows the dialog modally and closes it with Escape after the script. Record(i) fills every field
// from i; for example, Record(3) gives lib3.dll, version 1.0.3 and size 3KB, so a cell read back
// shows which row it came from. ListRows empties the list and then adds k such rows in order, so
// row indices always start at 0.
DllRecord Record(int i)
{
    const std::string n = std::to_string(i);
    return {"lib" + n + ".dll", "lib" + n + " library",
            "Quenmar Test",     "(c) test",
            "1.0." + n,         "English",
            n + "KB",           "2020-01-01"};
}

// Whether the whole of a row lies inside the list's visible area.
bool RowFullyVisible(CListCtrl& list, int row)
{
    // visualRect and the viewport's rect are both in viewport coordinates. contains() needs the
    // whole rectangle, so a row that is partly scrolled out counts as not visible.
    auto* view = qobject_cast<QAbstractItemView*>(list.Widget());
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return view->viewport()->rect().contains(rect);
}

class ResultList : public GuiTest
{
protected:
    TestPrefix m_prefix{releases::kWindows7x64};
    CMainDlg m_dlg;

    // Runs the main window, with the script acting on it, then closes it.
    void WithMainWindow(const std::function<void()>& script)
    {
        RunModal(m_dlg, [&] {
            script();
            // Escape ends the modal run, so RunModal returns once the script is done.
            Press(Qt::Key_Escape);
        });
    }

    void ListRows(int count)
    {
        m_dlg.ClearResults();
        for (int i = 0; i < count; ++i) {
            m_dlg.AddResultRow(i, Record(i));
        }
    }
};

TEST_F(ResultList, HasEightColumnsInReportViewWithGridAndFullRowSelection)
{
    WithMainWindow([&] {
        CListCtrl& list = m_dlg.m_listResult;
        EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, LVS_REPORT);
        // Neither style bit is set, so the list allows several rows to be selected, which the
        // selection tests rely on.
        EXPECT_EQ(list.GetStyle() & (LVS_SINGLESEL | LVS_SHOWSELALWAYS), 0u);
        EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        const std::pair<const char*, int> expected[] = {
            {"DLL Name", 100},
            {"Function Introduce", 100},
            {"Development co.", 100},
            {"Copyright ", 100},
            {"Version", 50},
            {"Language", 60},
            {"Size", 50},
            {"Release Date", 80},
        };
        ASSERT_EQ(list.GetColumnCount(), 8);
        for (int i = 0; i < 8; ++i) {
            LVCOLUMN column;
            std::string title;
            ASSERT_TRUE(list.GetColumn(i, &column, &title));
            EXPECT_EQ(title, expected[i].first);
            EXPECT_EQ(column.cx, expected[i].second);
            EXPECT_EQ(column.fmt, LVCFMT_LEFT);
            EXPECT_EQ(column.iSubItem, i);
            EXPECT_EQ(column.iOrder, i);
        }
    });
}

TEST_F(ResultList, ShowsEachFieldInItsColumn)
{
    WithMainWindow([&] {
        const DllRecord record{"msvcr71.dll",
                               "Microsoft C Runtime Library",
                               "Microsoft Corporation",
                               "Copyright (C) Microsoft Corp.",
                               "7.10.3052.4",
                               "English",
                               "340KB",
                               "2003-02-21"};
        m_dlg.ClearResults();
        m_dlg.AddResultRow(0, record);
        for (int column = 0; column < 8; ++column) {
            // kDllRecordColumns maps each column index to a DllRecord field, so column i must read
            // back exactly that field.
            EXPECT_EQ(m_dlg.GetResultText(0, column), record.*kDllRecordColumns[column]);
        }
        // Adding a row selects nothing.
        EXPECT_EQ(SelectedRows(m_dlg.m_listResult), std::vector<int>{});
    });
}

TEST_F(ResultList, AfterKRowsOnlyTheLastIsSelectedInViewAndFocused)
{
    WithMainWindow([&] {
        // 500 rows are far more than the 452-pixel-high dialog shows, so the last row is fully
        // visible only if the list scrolled to it.
        for (int k : {1, 2, 7, 500}) {
            SCOPED_TRACE(k);
            // The focus is moved away first, so the later focus check shows that SelectLastResult
            // moved it to the list.
            Control(m_dlg, IDOK)->setFocus();
            ListRows(k);
            m_dlg.SelectLastResult();
            EXPECT_EQ(SelectedRows(m_dlg.m_listResult), std::vector<int>{k - 1});
            EXPECT_EQ(m_dlg.GetSelectedResult(), k - 1);
            EXPECT_EQ(FocusedControlId(), IDC_RESULT_LIST);
            EXPECT_TRUE(RowFullyVisible(m_dlg.m_listResult, k - 1));
        }
    });
}

TEST_F(ResultList, SelectLastDeselectsOnlyTheRowBeforeIt)
{
    WithMainWindow([&] {
        ListRows(5);
        // With rows 0 and 3 selected, SelectLastResult on 5 rows clears row 3, which is the row
        // before the last, and selects row 4. Row 0 keeps its selection, giving {0, 4}.
        m_dlg.m_listResult.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        m_dlg.m_listResult.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        m_dlg.SelectLastResult();
        EXPECT_EQ(SelectedRows(m_dlg.m_listResult), (std::vector<int>{0, 4}));
    });
}

TEST_F(ResultList, TheLowestOfTheUsersSelectedRowsIsChosen)
{
    WithMainWindow([&] {
        ListRows(10);
        // A plain click on 7 replaces the selection, and the Ctrl-clicks add 5 and 2. Whatever
        // range the Shift-click then adds, 2 stays the lowest selected row.
        m_dlg.SelectLastResult();
        ClickRow(m_dlg.m_listResult, 7);
        ClickRow(m_dlg.m_listResult, 5, Qt::ControlModifier);
        ClickRow(m_dlg.m_listResult, 2, Qt::ControlModifier);
        EXPECT_EQ(SelectedRows(m_dlg.m_listResult), (std::vector<int>{2, 5, 7}));
        EXPECT_EQ(m_dlg.GetSelectedResult(), 2);
        ClickRow(m_dlg.m_listResult, 4, Qt::ShiftModifier);
        EXPECT_EQ(m_dlg.GetSelectedResult(), 2);
        // The focus moves on to a button: the selection is still there.
        Control(m_dlg, IDC_DOWNLOAD_INSTALL)->setFocus();
        EXPECT_EQ(m_dlg.GetSelectedResult(), 2);
        m_dlg.ClearResults();
        // After clearing, no row is selected and the result is -1.
        EXPECT_EQ(m_dlg.GetSelectedResult(), -1);
    });
}

TEST_F(ResultList, RowsKeepTheirOrderWhenAColumnTitleIsClicked)
{
    WithMainWindow([&] {
        m_dlg.ClearResults();
        const char* names[] = {"zlib1.dll", "advapi32.dll", "msvcr71.dll"};
        for (int i = 0; i < 3; ++i) {
            DllRecord record = Record(i);
            record.name = names[i];
            m_dlg.AddResultRow(i, record);
        }
        // The title is clicked twice, as a toggling sort would order the rows once each way. The
        // names are out of alphabetical order, so either ordering would show.
        ClickHeader(m_dlg.m_listResult, 0);
        ClickHeader(m_dlg.m_listResult, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(m_dlg.GetResultText(i, 0), names[i]);
        }
    });
}

TEST_F(ResultList, CellTextsComeBackCutTo1023Bytes)
{
    WithMainWindow([&] {
        struct Case
        {
            size_t length;
            size_t readBack;
        };
        m_dlg.ClearResults();
        // Texts of up to 1023 bytes come back whole. Both 1024 and 5000 come back as their first
        // 1023 bytes, and 0 comes back empty.
        const Case cases[] = {{0, 0}, {1022, 1022}, {1023, 1023}, {1024, 1023}, {5000, 1023}};
        int row = 0;
        for (const auto& c : cases) {
            DllRecord record = Record(row);
            record.description = std::string(c.length, 'd');
            m_dlg.AddResultRow(row, record);
            EXPECT_EQ(m_dlg.GetResultText(row, 1), std::string(c.readBack, 'd')) << c.length;
            ++row;
        }
        // Row 0 came from Record(0), so its size column still reads 0KB after the empty
        // description.
        EXPECT_EQ(m_dlg.GetResultText(0, 6), "0KB");
        // Row 5 equals the row count and is past the end; like row -1 and column 8, it reads back
        // empty.
        EXPECT_EQ(m_dlg.GetResultText(row, 0), "");  // no such row
        EXPECT_EQ(m_dlg.GetResultText(-1, 0), "");
        EXPECT_EQ(m_dlg.GetResultText(0, 8), "");  // no such column
    });
}

TEST_F(ResultList, DoubleClickingARowStartsNothing)
{
    WithMainWindow([&] {
        ListRows(3);
        auto* view = qobject_cast<QAbstractItemView*>(m_dlg.m_listResult.Widget());
        const QRect rect = view->visualRect(view->model()->index(1, 0));
        // The double click lands on the centre of row 1, in viewport coordinates as QTest expects.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        // A window opened here would fail the test as unexpected.
        EXPECT_TRUE(m_dlg.IsWindowEnabled());
        // The row count is unchanged, so the double click neither added nor removed rows.
        EXPECT_EQ(m_dlg.m_listResult.GetItemCount(), 3);
    });
}

}  // namespace
