#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The list-view control's widget: a table over a ListModel, drawn like a report-view
// list: uniform rows, a header that resizes but neither sorts nor moves, no editing.

#include <QTableView>

#include "platform/ui/private/ListModel.h"

class ListView : public QTableView
{
    Q_OBJECT

public:
    ListView(QWidget* parent, uint32_t style);

    ListModel* Model() const { return m_model; }

    uint32_t Style() const { return m_style; }
    void ApplyStyle(uint32_t style);
    uint32_t ExtendedStyle() const { return m_exStyle; }
    void ApplyExtendedStyle(uint32_t exStyle);

    // The selection is there whether or not it is drawn; it is drawn only while the
    // list has the focus, unless the style says always.
    bool SelectionDrawn(int column) const;

    // Scrolls so that the row is in view: entirely, or at least partly when partialOK.
    bool EnsureRowVisible(int row, bool partialOK);

protected:
    void updateGeometries() override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Shift without Ctrl selects the range alone, dropping rows selected before.
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;

private:
    void ShowSelectionColours();

    ListModel* m_model;
    uint32_t m_style = 0;
    uint32_t m_exStyle = 0;
};
