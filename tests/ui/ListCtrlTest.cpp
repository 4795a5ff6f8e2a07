// The list control as the result list uses it: report view, columns, rows of texts,
// selection by program and by user.

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QTableView>

#include "TestDialog.h"
#include "tests/support/GuiTest.h"

namespace {

// Sets up the form dialog's list as a three-column report view with grid lines and full-row
// selection, then checks it through both the list API and the QTableView that draws it. AddRows
// fills the name and size columns, Text reads a cell back through a buffer of a chosen capacity,
// and SelectedRows walks GetNextItem from -1 until it returns -1. The cases cover column titles
// and widths, text cutting and missing cells, selection by program and by mouse and keys, how
// selection and clipped header titles are drawn, and header clicks that change nothing.
struct ColumnSpec
{
    const char* title;
    int width;
};
// The second title keeps its trailing space, and titles are compared byte for byte, so the space
// must come back from GetColumn and from the header.
constexpr ColumnSpec kColumns[] = {{"DLL Name", 100}, {"Copyright ", 60}, {"Size", 50}};

class ListCtrlTest : public GuiTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(IDD_PROBE_FORM));
        ASSERT_TRUE(WaitActive(m_dlg));
        CListCtrl& list = m_dlg.m_list;
        // The report bit is added to the existing style rather than replacing it.
        list.SetStyle(list.GetStyle() | LVS_REPORT);
        list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
            LVCOLUMN column;
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
            column.cx = kColumns[i].width;
            column.pszText = kColumns[i].title;
            column.iSubItem = i;
            column.iOrder = i;
            list.InsertColumn(i, column);
        }
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        GuiTest::TearDown();
    }
    void AddRows(int count)
    {
        for (int row = 0; row < count; ++row) {
            const std::string name = "lib" + std::to_string(row) + ".dll";
            LVITEM item;
            item.mask = LVIF_TEXT;
            // Rows are appended in order, so InsertItem must return the row index; column 2 gets
            // texts such as 3KB, column 1 stays empty.
            item.iItem = row;
            item.pszText = const_cast<char*>(name.c_str());
            EXPECT_EQ(m_dlg.m_list.InsertItem(item), row);
            m_dlg.m_list.SetItemText(row, 2, std::to_string(row) + "KB");
        }
    }
    std::string Text(int row, int column, int capacity = 1024)
    {
        // The buffer starts as 'x' bytes, so the empty results expected for missing cells show
        // that GetItem writes an empty string rather than leaving the buffer as it was.
        std::vector<char> buffer(capacity, 'x');
        LVITEM item;
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = capacity;
        m_dlg.m_list.GetItem(&item);
        return buffer.data();
    }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int row = m_dlg.m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
             row = m_dlg.m_list.GetNextItem(row, LVNI_SELECTED)) {
            rows.push_back(row);
        }
        return rows;
    }
    QTableView* View() { return static_cast<QTableView*>(m_dlg.m_list.Widget()); }

    TestDialog m_dlg{IDD_PROBE_FORM};
};

TEST_F(ListCtrlTest, ReportViewShowsTheColumnsWithTheirTitlesAndWidths)
{
    CListCtrl& list = m_dlg.m_list;
    EXPECT_EQ(list.GetStyle() & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    EXPECT_TRUE(View()->horizontalHeader()->isVisible());
    EXPECT_TRUE(View()->showGrid());
    EXPECT_FALSE(View()->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(View()->selectionMode(), QAbstractItemView::ExtendedSelection);
    ASSERT_EQ(list.GetColumnCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        LVCOLUMN column;
        std::string title;
        ASSERT_TRUE(list.GetColumn(i, &column, &title));
        EXPECT_EQ(title, kColumns[i].title);
        EXPECT_EQ(column.cx, kColumns[i].width);
        EXPECT_EQ(View()->model()->headerData(i, Qt::Horizontal).toString().toStdString(),
                  kColumns[i].title);
    }
    list.SetExtendedStyle(0);
    EXPECT_FALSE(View()->showGrid()) << "every bit takes the new value";
}

TEST_F(ListCtrlTest, TextsComeBackCutToTheBufferAndMissingCellsAreEmpty)
{
    AddRows(2);
    const std::string longText(2000, 'a');
    const std::string chinese = "中文说明";  // 12 bytes
    m_dlg.m_list.SetItemText(1, 1, longText);
    m_dlg.m_list.SetItemText(0, 1, chinese);
    struct Case
    {
        int row, column, capacity;
        std::string expected;
    };
    // Capacity counts the terminator: 1024 holds 1023 bytes of the 2000-byte text, 5 holds 4 bytes
    // of the 12-byte text, cut inside its second character, and 1 holds nothing. Rows 5 and -1 and
    // column 7 lie outside the two rows and three columns.
    const Case cases[] = {
        {0, 0, 1024, "lib0.dll"},
        {1, 2, 1024, "1KB"},
        {1, 1, 1024, std::string(1023, 'a')},
        {0, 1, 1024, chinese},
        {0, 1, 5, "\xE4\xB8\xAD\xE6"},  // cut byte-wise, as the buffer holds
        {0, 0, 1, ""},
        {5, 0, 1024, ""},  // no such row
        {0, 7, 1024, ""},  // no such column
        {-1, 0, 1024, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << "," << c.capacity);
        EXPECT_EQ(Text(c.row, c.column, c.capacity), c.expected);
    }
    EXPECT_EQ(m_dlg.m_list.GetItemCount(), 2);
    EXPECT_TRUE(m_dlg.m_list.DeleteAllItems());
    EXPECT_EQ(m_dlg.m_list.GetItemCount(), 0);
    EXPECT_EQ(Text(0, 0), "");
    EXPECT_EQ(m_dlg.m_list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(ListCtrlTest, ProgramSelectionScrollsIntoViewAndNextItemFindsTheLowest)
{
    AddRows(300);
    CListCtrl& list = m_dlg.m_list;
    // With false the row must come fully into view, as the check below requires; row 300, past the
    // last, makes EnsureVisible return false.
    EXPECT_TRUE(list.EnsureVisible(299, false));
    EXPECT_TRUE(list.SetItemState(299, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_TRUE(list.SetItemState(298, 0, LVIS_SELECTED));
    EXPECT_TRUE(
        View()->viewport()->rect().contains(View()->visualRect(View()->model()->index(299, 0))))
        << "the last row is entirely in view";
    // Asking for both bits shows SetItemState changed only the selected one.
    EXPECT_EQ(list.GetItemState(299, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED)
        << "the focused state is not touched";
    EXPECT_TRUE(list.SetItemState(7, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(SelectedRows(), (std::vector<int>{7, 299}));
    // GetNextItem finds the lowest selected row after the given one: from 7 it gives 299, and from
    // 299 it gives -1.
    EXPECT_EQ(list.GetNextItem(7, LVNI_SELECTED), 299);
    EXPECT_EQ(list.GetNextItem(299, LVNI_SELECTED), -1);
    EXPECT_FALSE(list.EnsureVisible(300, false));
}

TEST_F(ListCtrlTest, UserSelectsSeveralRowsWithShiftAndCtrl)
{
    AddRows(10);
    ClickRow(m_dlg.m_list, 6);
    EXPECT_EQ(SelectedRows(), std::vector<int>{6});
    ClickRow(m_dlg.m_list, 2, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 6}));
    ClickRow(m_dlg.m_list, 4, Qt::ShiftModifier);
    // The Shift-click extends from row 2, the last clicked, to 4 and drops 6; Shift+Down then
    // extends the range to 5.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3, 4}));
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(ListCtrlTest, SelectionIsDrawnOnlyWhileTheListHasTheFocus)
{
    AddRows(3);
    CListCtrl& list = m_dlg.m_list;
    list.EnsureVisible(1, false);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    auto rowShowsHighlight = [&](int row, int column) {
        const QRect cell = View()->visualRect(View()->model()->index(row, column));
        const QImage image = View()->viewport()->grab().toImage();
        // The sample point lies three quarters of the way across the cell and must match the
        // active highlight colour exactly.
        return image.pixelColor(cell.center() + QPoint(cell.width() / 4, 0)) == highlight;
    };
    list.SetFocus();
    ASSERT_TRUE(WaitFor([&] { return FocusedControlId() == IDC_ITEMS; }));
    EXPECT_TRUE(rowShowsHighlight(1, 0));
    // Column 2 lit on row 1 shows the highlight spans the whole row.
    EXPECT_TRUE(rowShowsHighlight(1, 2)) << "full-row selection";
    EXPECT_FALSE(rowShowsHighlight(0, 0));

    Control(m_dlg, IDC_SAVE)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(FocusedControlId(), IDC_SAVE);
    // Once the focus moves to IDC_SAVE the row is no longer drawn highlighted, though GetNextItem
    // still finds it selected.
    EXPECT_FALSE(rowShowsHighlight(1, 0));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1) << "the selection is still there";
}

TEST_F(ListCtrlTest, ATitleTooWideForItsColumnEndsInAnEllipsisInsteadOfAtTheEdge)
{
    LVCOLUMN column;
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = 60;
    column.pszText = const_cast<char*>("Development company");
    ASSERT_EQ(m_dlg.m_list.InsertColumn(3, column), 3);
    QHeaderView* header = View()->horizontalHeader();
    const QImage image = header->grab().toImage();
    // right is the added column's right edge in header coordinates.
    const int right = header->sectionViewportPosition(3) + header->sectionSize(3);
    // Ink: the title's dark pixels in the middle band of the header, where the letters are.
    auto inkBetween = [&](int fromX, int toX) {
        for (int x = fromX; x < toX; ++x) {
            for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
                if (image.pixelColor(x, y).lightness() < 100) {
                    return true;
                }
            }
        }
        return false;
    };
    // Dark pixels from 40 to 6 pixels left of the edge show the shortened title, while the last 4
    // pixels must stay clear.
    EXPECT_TRUE(inkBetween(right - 40, right - 6)) << "the title's first letters and dots";
    // A clipped title runs into the column's edge; one cut short stops at the text margin.
    EXPECT_FALSE(inkBetween(right - 4, right - 1));
}

TEST_F(ListCtrlTest, HeaderClicksAndDoubleClicksChangeNothing)
{
    AddRows(3);
    m_dlg.m_list.SetItemText(0, 2, "9KB");
    ClickRow(m_dlg.m_list, 1);
    ClickHeader(m_dlg.m_list, 2);
    ClickHeader(m_dlg.m_list, 0);
    const QRect cell = View()->visualRect(View()->model()->index(1, 0));
    // A double click on a cell must start no editor, as the focus check below confirms.
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // The header clicks sorted nothing: row 0 keeps 9KB, row 2 keeps lib2.dll, and row 1 stays the
    // only selection.
    EXPECT_EQ(Text(0, 2), "9KB");
    EXPECT_EQ(Text(2, 0), "lib2.dll");
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(FocusedControlId(), IDC_ITEMS) << "no editor took the focus";
    EXPECT_TRUE(m_dlg.IsWindowVisible());
}

}  // namespace
