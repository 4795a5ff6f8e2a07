#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The texts of a list's cells, packed: every text lives once in large blocks, and a
// cell is a 32-bit reference to it. A million rows of eight short texts cost little
// more than the texts themselves.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class ListTextStore
{
public:
    int RowCount() const { return m_rowCount; }

    // Column 0, the item text, exists even before any column is inserted.
    void InsertColumn(int position);
    // A row of empty cells at index (0 to RowCount()); false when the store is full.
    bool InsertRow(int index);
    bool SetText(int row, int column, std::string_view text);
    // Empty for a cell that does not exist.
    std::string_view Text(int row, int column) const;
    void Clear();

private:
    static constexpr uint32_t kNoText = UINT32_MAX;
    static constexpr uint32_t kBlockBits = 20;
    static constexpr uint32_t kBlockSize = 1u << kBlockBits;

    uint32_t& Cell(int row, int column) { return m_cells[Index(row, column)]; }
    size_t Index(int row, int column) const;
    int Stride() const { return m_columnCount > 0 ? m_columnCount : 1; }
    // Where a new text of this many bytes, with its length in front, goes.
    bool Reserve(size_t bytes, uint32_t* reference);

    int m_rowCount = 0;
    int m_columnCount = 0;
    std::vector<uint32_t> m_cells;  // row by row, Stride() cells a row
    // Block i holds references i << kBlockBits onwards; a text longer than a block gets
    // several consecutive references, the first of which holds the whole allocation.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    uint32_t m_usedInLastBlock = kBlockSize;
};
