/*
 * Forwards the list-view control's calls to a ListView widget and its ListModel. Each method first
 * finds the ListView behind the window and, when there is none, returns a neutral result: -1, 0,
 * false or nothing done. Row and column data go to the model, and selection and focus go to the
 * view's selection model, which sees rows only after the model flushes them.
 */
#include "platform/ui/ListCtrl.h"

#include <QItemSelectionModel>
#include <algorithm>

#include "platform/ui/private/ListView.h"

namespace {

ListView* ViewOf(const CListCtrl& list)
{
    return qobject_cast<ListView*>(list.Widget());
}

}  // namespace

uint32_t CListCtrl::GetExtendedStyle() const
{
    ListView* view = ViewOf(*this);
    return view ? view->ExtendedStyle() : 0;
}

void CListCtrl::SetExtendedStyle(uint32_t exStyle)
{
    if (ListView* view = ViewOf(*this)) {
        view->ApplyExtendedStyle(exStyle);
    }
}

int CListCtrl::InsertColumn(int position, const LVCOLUMN& column)
{
    ListView* view = ViewOf(*this);
    if (!view || position < 0) {
        return -1;
    }
    // Each field the mask leaves out gets a default: no title, width 0, left aligned, sub-item 0,
    // and the requested position as its order.
    ListModel::Column added;
    if ((column.mask & LVCF_TEXT) && column.pszText) {
        added.title = column.pszText;
    }
    added.width = (column.mask & LVCF_WIDTH) ? column.cx : 0;
    added.format = (column.mask & LVCF_FMT) ? column.fmt : LVCFMT_LEFT;
    added.subItem = (column.mask & LVCF_SUBITEM) ? column.iSubItem : 0;
    added.order = (column.mask & LVCF_ORDER) ? column.iOrder : position;
    // The model clamps the position, so the width goes to the column actually inserted; position 9
    // with 2 columns becomes 2.
    const int inserted = view->Model()->InsertColumn(position, added);
    view->setColumnWidth(inserted, added.width);
    return inserted;
}

int CListCtrl::GetColumnCount() const
{
    ListView* view = ViewOf(*this);
    return view ? view->Model()->ColumnCount() : 0;
}

bool CListCtrl::GetColumn(int position, LVCOLUMN* column, std::string* title) const
{
    ListView* view = ViewOf(*this);
    const ListModel::Column* found = view ? view->Model()->ColumnAt(position) : nullptr;
    if (!found) {
        return false;
    }
    if (column) {
        column->fmt = found->format;
        // The width is read from the view, so a width the user dragged is what gets reported.
        column->cx = view->columnWidth(position);
        column->iSubItem = found->subItem;
        column->iOrder = found->order;
    }
    if (title) {
        *title = found->title;
    }
    return true;
}

int CListCtrl::InsertItem(const LVITEM& item)
{
    ListView* view = ViewOf(*this);
    if (!view || item.iItem < 0) {
        return -1;
    }
    const bool hasText = (item.mask & LVIF_TEXT) && item.pszText;
    // Missing or null text becomes an empty first cell.
    const int row = view->Model()->InsertRow(item.iItem, hasText ? item.pszText : "");
    // State is applied only when some bit is both set and masked in, so a plain insert leaves the
    // selection alone.
    if (row >= 0 && (item.mask & LVIF_STATE) && (item.state & item.stateMask)) {
        SetItemState(row, item.state, item.stateMask);
    }
    return row;
}

bool CListCtrl::SetItemText(int row, int subItem, const std::string& text)
{
    ListView* view = ViewOf(*this);
    return view && view->Model()->SetText(row, subItem, text);
}

bool CListCtrl::GetItem(LVITEM* item) const
{
    ListView* view = ViewOf(*this);
    if (!item) {
        return false;
    }
    const bool exists = view && item->iItem >= 0 && item->iItem < view->Model()->RowCount();
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        const std::string_view text =
            exists ? view->Model()->Text(item->iItem, item->iSubItem) : std::string_view();
        // Example: cchTextMax 4 and the text "hello" copy "hel" and put the zero at pszText[3].
        const size_t copied = std::min(text.size(), static_cast<size_t>(item->cchTextMax - 1));
        std::copy_n(text.data(), copied, item->pszText);
        item->pszText[copied] = '\0';
    }
    if (exists && (item->mask & LVIF_STATE)) {
        item->state = GetItemState(item->iItem, item->stateMask);
    }
    return exists;
}

int CListCtrl::GetItemCount() const
{
    ListView* view = ViewOf(*this);
    return view ? view->Model()->RowCount() : 0;
}

bool CListCtrl::DeleteAllItems()
{
    ListView* view = ViewOf(*this);
    if (!view) {
        return false;
    }
    view->Model()->Clear();
    return true;
}

bool CListCtrl::EnsureVisible(int row, bool partialOK)
{
    ListView* view = ViewOf(*this);
    return view && view->EnsureRowVisible(row, partialOK);
}

bool CListCtrl::SetItemState(int row, unsigned state, unsigned mask)
{
    ListView* view = ViewOf(*this);
    if (!view) {
        return false;
    }
    ListModel* model = view->Model();
    // Without this, rows appended since the last flush would get invalid indices below.
    model->Flush();
    const int rows = model->RowCount();
    // Row -1 stands for every row.
    if (row < -1 || row >= rows || rows == 0) {
        return false;
    }
    const QModelIndex first = model->index(row < 0 ? 0 : row, 0);
    const QModelIndex last = model->index(row < 0 ? rows - 1 : row, 0);
    QItemSelectionModel* selection = view->selectionModel();
    if (mask & LVIS_SELECTED) {
        const auto command =
            (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        selection->select(QItemSelection(first, last), command | QItemSelectionModel::Rows);
    }
    // Focus goes to a single row only, so with row -1 the focus bit is ignored; NoUpdate moves the
    // current row without changing the selection.
    if ((mask & LVIS_FOCUSED) && row >= 0) {
        selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    }
    return true;
}

unsigned CListCtrl::GetItemState(int row, unsigned mask) const
{
    ListView* view = ViewOf(*this);
    if (!view) {
        return 0;
    }
    view->Model()->Flush();
    const QModelIndex index = view->Model()->index(row, 0);
    if (!index.isValid()) {
        return 0;
    }
    unsigned state = 0;
    if (view->selectionModel()->isSelected(index)) {
        state |= LVIS_SELECTED;
    }
    // Focus means the selection model's current row, whichever column it is in.
    if (view->selectionModel()->currentIndex().row() == row) {
        state |= LVIS_FOCUSED;
    }
    return state & mask;
}

int CListCtrl::GetNextItem(int start, unsigned flags) const
{
    ListView* view = ViewOf(*this);
    if (!view) {
        return -1;
    }
    view->Model()->Flush();
    const int rows = view->Model()->RowCount();
    // Any start below 0 begins the search at row 0.
    const int from = std::max(start + 1, 0);
    if (!(flags & LVNI_SELECTED)) {
        return from < rows ? from : -1;
    }
    int next = -1;
    // The selection can be several ranges in any order, so each gives its first row at or after
    // from, and the lowest wins; from 0 with ranges 3-5 then 1-1 yields 3, then 1.
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        const int candidate = std::max(range.top(), from);
        if (candidate <= range.bottom() && (next < 0 || candidate < next)) {
            next = candidate;
        }
    }
    return next;
}
