#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The rows of a list control as a table model. Rows added at the end are told to the
// view in one batch, when control returns to the event loop or when someone needs the
// view's state: a view does work for every notification, so one per row would make a
// million rows slow.

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "platform/ui/private/ListTextStore.h"

class ListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        std::string title;
        int width = 0;  // pixels
        int format = 0;
        int subItem = 0;
        int order = 0;
    };

    explicit ListModel(QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int InsertColumn(int position, const Column& column);
    const Column* ColumnAt(int position) const;
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }

    // Returns the index of the new row, or -1.
    int InsertRow(int index, std::string_view text);
    bool SetText(int row, int column, std::string_view text);
    std::string_view Text(int row, int column) const { return m_texts.Text(row, column); }
    int RowCount() const { return m_texts.RowCount(); }
    void Clear();

    // Tells the view about rows added since the last time.
    void Flush();

private:
    std::vector<Column> m_columns;
    ListTextStore m_texts;
    int m_rowsShown = 0;  // the rows the view knows about
    bool m_flushQueued = false;
};
