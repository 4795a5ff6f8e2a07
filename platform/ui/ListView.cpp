/*
 * Shows a ListModel as a table that behaves like the platform's list-view control. The window
 * style decides whether the header shows, whether several rows can be selected and whether the
 * selection shows without focus; the extended style decides grid lines and whether the selection
 * covers the whole row. SelectionDrawn combines these with the focus. Both the delegate, cell by
 * cell, and the palette, for whole rows, follow it, so the palette is renewed whenever the focus
 * or the window style changes.
 */
#include "platform/ui/private/ListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputEvent>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include "platform/ui/Types.h"

namespace {

class ListItemDelegate : public QStyledItemDelegate
{
public:
    explicit ListItemDelegate(ListView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown(option);
        // Outside column 0 the selection shows only with LVS_EX_FULLROWSELECT, so the other cells
        // are painted as unselected.
        if (!m_view->SelectionDrawn(index.column())) {
            shown.state &= ~QStyle::State_Selected;
        }
        QStyledItemDelegate::paint(painter, shown, index);
    }

private:
    ListView* m_view;
};

// Column titles too wide for their column end in "...", as the platform's header draws
// them. Qt's own styles clip the title whatever the header's elide mode says.
class ElidingHeaderStyle : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element != CE_HeaderLabel || !header) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionHeader elided(*header);
        elided.text =
            header->fontMetrics.elidedText(header->text, Qt::ElideRight, header->rect.width());
        QProxyStyle::drawControl(element, &elided, painter, widget);
    }
};

}  // namespace

ListView::ListView(QWidget* parent, uint32_t style)
    : QTableView(parent), m_model(new ListModel(this))
{
    setModel(m_model);
    setItemDelegate(new ListItemDelegate(this));
    // Cells are never edited in place and the view never sorts, so the model's order is the list's
    // order.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height, a line of text plus 4 pixels, so rows need no measuring
    // one by one.
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    rows->setMinimumSectionSize(0);

    QHeaderView* columns = horizontalHeader();
    columns->setSectionsClickable(true);
    columns->setSectionsMovable(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    columns->setHighlightSections(false);
    columns->setSortIndicatorShown(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* headerStyle = new ElidingHeaderStyle;
    // setStyle does not take ownership; as a child of the header, the style is deleted with it.
    headerStyle->setParent(columns);
    columns->setStyle(headerStyle);

    ApplyStyle(style);
    ApplyExtendedStyle(0);
}

void ListView::updateGeometries()
{
    // While the view is hidden, its scroll and header geometry is not recomputed; showEvent does
    // it once the view appears.
    if (isVisible()) {
        QTableView::updateGeometries();
    }
}

void ListView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    updateGeometries();
}

void ListView::ApplyStyle(uint32_t style)
{
    m_style = style;
    horizontalHeader()->setVisible((style & LVS_TYPEMASK) == LVS_REPORT);
    setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                             : QAbstractItemView::ExtendedSelection);
    ShowSelectionColours();
}

void ListView::ApplyExtendedStyle(uint32_t exStyle)
{
    m_exStyle = exStyle;
    setShowGrid(exStyle & LVS_EX_GRIDLINES);
    // No palette change is needed here: column 0, which the palette follows, ignores the extended
    // style.
    viewport()->update();
}

bool ListView::SelectionDrawn(int column) const
{
    const bool wholeRow = (m_exStyle & LVS_EX_FULLROWSELECT) || column == 0;
    // Column 0 shows the selection whenever any column does; LVS_SHOWSELALWAYS keeps it visible
    // without focus.
    return wholeRow && (hasFocus() || (m_style & LVS_SHOWSELALWAYS));
}

bool ListView::EnsureRowVisible(int row, bool partialOK)
{
    m_model->Flush();
    if (row < 0 || row >= m_model->RowCount()) {
        return false;
    }
    // The scroll range must know of every row before scrolling to one.
    executeDelayedItemsLayout();
    updateGeometries();
    const QModelIndex index = m_model->index(row, 0);
    // With partialOK, a row already partly in the viewport stays where it is.
    if (partialOK && visualRect(index).intersects(viewport()->rect())) {
        return true;
    }
    scrollTo(index, QAbstractItemView::EnsureVisible);
    return true;
}

void ListView::ShowSelectionColours()
{
    // Rows are painted selected before any delegate sees them, so without the focus the
    // selection takes the colours of an unselected row.
    QPalette colours = QApplication::palette(this);
    if (!SelectionDrawn(0)) {
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            colours.setColor(group, QPalette::Highlight, colours.color(group, QPalette::Base));
            colours.setColor(group, QPalette::HighlightedText,
                             colours.color(group, QPalette::Text));
        }
    }
    setPalette(colours);
    viewport()->update();
}

void ListView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    ShowSelectionColours();
}

void ListView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    ShowSelectionColours();
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    const auto* input = dynamic_cast<const QInputEvent*>(event);
    // Shift alone on a row that moves the current item adds Clear, so rows picked earlier with
    // Ctrl are dropped and only the range from the anchor stays selected.
    if (input && selectionMode() == QAbstractItemView::ExtendedSelection &&
        (input->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == Qt::ShiftModifier &&
        (command & QItemSelectionModel::Current)) {
        command |= QItemSelectionModel::Clear;
    }
    return command;
}
