/*
 * Serves the list's texts to Qt's views from a ListTextStore and tells the view of appended rows
 * in batches. m_rowsShown counts the rows the view has been told of, and RowCount() counts every
 * row in the store. Appending a row only queues one Flush on the event loop, which then announces
 * every pending row as a single insertion, so a loop that adds many rows costs one notification.
 * Rows inserted in the middle, column changes and clearing are announced at once.
 */
#include "platform/ui/private/ListModel.h"

#include <algorithm>

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListModel::rowCount(const QModelIndex& parent) const
{
    // The view sees only announced rows; rows still waiting for Flush stay hidden from it.
    return parent.isValid() ? 0 : m_rowsShown;
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole: {
            const std::string_view text = m_texts.Text(index.row(), index.column());
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount()) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(m_columns[section].title);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int ListModel::InsertColumn(int position, const Column& column)
{
    // Pending rows are announced first, so the view and the store agree on the row count when the
    // new column is announced.
    Flush();
    position = std::clamp(position, 0, ColumnCount());
    beginInsertColumns(QModelIndex(), position, position);
    m_columns.insert(m_columns.begin() + position, column);
    m_texts.InsertColumn(position);
    endInsertColumns();
    return position;
}

const ListModel::Column* ListModel::ColumnAt(int position) const
{
    return position >= 0 && position < ColumnCount() ? &m_columns[position] : nullptr;
}

int ListModel::InsertRow(int index, std::string_view text)
{
    index = std::clamp(index, 0, RowCount());
    if (index < m_rowsShown) {
        // A row in the middle: the view must hear of it on its own.
        Flush();
        beginInsertRows(QModelIndex(), index, index);
        const bool inserted = m_texts.InsertRow(index);
        m_rowsShown += inserted ? 1 : 0;
        endInsertRows();
        if (!inserted) {
            return -1;
        }
    } else {
        if (!m_texts.InsertRow(index)) {
            return -1;
        }
        // Only one Flush is queued at a time, however many rows are appended before it runs.
        if (!m_flushQueued) {
            m_flushQueued = true;
            QMetaObject::invokeMethod(this, &ListModel::Flush, Qt::QueuedConnection);
        }
    }
    m_texts.SetText(index, 0, text);
    return index;
}

bool ListModel::SetText(int row, int column, std::string_view text)
{
    if (!m_texts.SetText(row, column, text)) {
        return false;
    }
    // Rows not yet shown need no signal: the view reads their text when Flush announces them.
    if (row < m_rowsShown) {
        const QModelIndex changed = this->index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    return true;
}

void ListModel::Clear()
{
    beginResetModel();
    m_texts.Clear();
    m_rowsShown = 0;
    endResetModel();
}

void ListModel::Flush()
{
    m_flushQueued = false;
    const int rows = RowCount();
    if (rows == m_rowsShown) {
        return;
    }
    // Example: with 3 rows shown and 10 in the store, rows 3 to 9 are announced as one insertion.
    beginInsertRows(QModelIndex(), m_rowsShown, rows - 1);
    m_rowsShown = rows;
    endInsertRows();
}
