#pragma once
// The list-view control. Rows hold texts only and live in a model, not in widgets, so
// a list of a million rows stays fast and lean.

#include <string>

#include "platform/ui/Wnd.h"

class CListCtrl : public CWnd
{
public:
    uint32_t GetExtendedStyle() const;
    // Every bit takes the new value (a mask of 0).
    void SetExtendedStyle(uint32_t exStyle);

    int InsertColumn(int position, const LVCOLUMN& column);
    int GetColumnCount() const;
    bool GetColumn(int position, LVCOLUMN* column, std::string* title) const;

    // Returns the index of the new row, or -1.
    int InsertItem(const LVITEM& item);
    bool SetItemText(int row, int subItem, const std::string& text);
    // Copies at most cchTextMax - 1 bytes of the cell's text into pszText and ends it
    // with a zero; a row or column that does not exist gives an empty text.
    bool GetItem(LVITEM* item) const;
    int GetItemCount() const;
    bool DeleteAllItems();

    bool EnsureVisible(int row, bool partialOK);
    bool SetItemState(int row, unsigned state, unsigned mask);
    unsigned GetItemState(int row, unsigned mask) const;
    // The next row after start (-1: from the beginning) that has the flags, or -1.
    int GetNextItem(int start, unsigned flags) const;
};
