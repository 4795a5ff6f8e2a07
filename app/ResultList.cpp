// The result list: eight text columns in report view, rows in the order added.

#include "app/MainDlg.h"

#include <algorithm>

namespace {

// A column's header and starting width. kColumns must keep the order of kDllRecordColumns, and the
// static_assert checks only that the counts match.
struct ColumnSpec
{
    const char* title;
    int width;  // pixels
};

constexpr ColumnSpec kColumns[] = {
    {"DLL Name", 100},
    {"Function Introduce", 100},
    {"Development co.", 100},
    {"Copyright ", 100},
    {"Version", 50},
    {"Language", 60},
    {"Size", 50},
    {"Release Date", 80},
};
static_assert(std::size(kColumns) == kDllRecordColumns.size());

// Cell texts come back cut to what this buffer holds, its terminating zero included.
constexpr int kCellTextCapacity = 1024;

}  // namespace

void CMainDlg::InitResultList()
{
    // Report view shows the columns. Grid lines and full-row select make each row one selectable
    // unit, and checkboxes are turned off.
    m_listResult.SetStyle(m_listResult.GetStyle() | LVS_REPORT);

    uint32_t exStyle = m_listResult.GetExtendedStyle();
    exStyle &= ~LVS_EX_CHECKBOXES;
    exStyle |= LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
    m_listResult.SetExtendedStyle(exStyle);

    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
        LVCOLUMN column;
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM | LVCF_ORDER;
        column.fmt = LVCFMT_LEFT;
        column.cx = kColumns[i].width;
        column.pszText = kColumns[i].title;
        column.iSubItem = i;
        // The subitem and the display order both equal the index, so column i shows the field
        // kDllRecordColumns[i].
        column.iOrder = i;
        m_listResult.InsertColumn(i, column);
    }
}

void CMainDlg::ClearResults()
{
    m_listResult.DeleteAllItems();
    // The digests are cleared together with the rows, so the two stay aligned by index.
    m_resultSha256.Clear();
}

void CMainDlg::AddResultRow(int row, const DllRecord& record, const std::string& sha256)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(record.name.c_str());
    // The digest goes at the index the list returns for the new item; when the insert fails with
    // -1, none is stored.
    const int inserted = m_listResult.InsertItem(item);
    if (inserted >= 0) {
        m_resultSha256.Insert(static_cast<std::size_t>(inserted), sha256);
    }
    // Column 0 was set by the item itself, so the loop fills columns 1 to 7 through the member
    // pointers.
    for (int column = 1; column < static_cast<int>(kDllRecordColumns.size()); ++column) {
        m_listResult.SetItemText(row, column, record.*kDllRecordColumns[column]);
    }
}

void CMainDlg::SelectLastResult()
{
    const int count = m_listResult.GetItemCount();
    if (count > 0) {
        m_listResult.EnsureVisible(count - 1, false);
        m_listResult.SetItemState(count - 1, LVIS_SELECTED, LVIS_SELECTED);
        // Selecting the new last row unselects the one before it.
        if (count >= 2) {
            m_listResult.SetItemState(count - 2, 0, LVIS_SELECTED);
        }
    }
    m_listResult.SetFocus();
}

int CMainDlg::GetSelectedResult() const
{
    // A search from -1 finds the first selected row, or gives -1 when none is selected.
    return m_listResult.GetNextItem(-1, LVNI_SELECTED);
}

std::string CMainDlg::GetResultSha256(int row) const
{
    // A negative row, such as -1 from no selection, gives an empty digest.
    return row < 0 ? std::string() : m_resultSha256.Text(static_cast<std::size_t>(row));
}

std::string CMainDlg::GetResultText(int row, int column) const
{
    char text[kCellTextCapacity] = {};
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = text;
    // Longer texts come back cut to 1023 characters plus the terminating zero.
    item.cchTextMax = kCellTextCapacity;
    m_listResult.GetItem(&item);
    return text;
}
