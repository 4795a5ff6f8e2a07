/*
 * Keeps every cell's text for a list in one flat table of 32-bit references into large character
 * blocks, instead of a string per cell. Cells are laid out row by row, Stride() cells per row. A
 * text is written once into the last block, after its length, and the cell gets its reference: the
 * block number above kBlockBits and the offset below. Setting a cell again writes a new copy, and
 * the old bytes stay until Clear.
 */
#include "platform/ui/private/ListTextStore.h"

#include <algorithm>
#include <cstring>

namespace {

// A length is stored seven bits a byte, low bits first.
size_t LengthBytes(uint32_t length)
{
    size_t n = 1;
    while (length >>= 7) {
        ++n;
    }
    return n;
}

size_t PutLength(char* out, uint32_t length)
{
    size_t n = 0;
    do {
        // Example: 300 is stored as 0xAC, its low seven bits 0x2C with the continuation bit, and
        // then 0x02; LengthBytes(300) also gives 2.
        uint8_t byte = length & 0x7F;
        length >>= 7;
        if (length) {
            byte |= 0x80;
        }
        out[n++] = static_cast<char>(byte);
    } while (length);
    return n;
}

uint32_t GetLength(const char*& in)
{
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<uint8_t>(*in++);
        length |= static_cast<uint32_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) {
            return length;
        }
    }
}

}  // namespace

size_t ListTextStore::Index(int row, int column) const
{
    // The product is computed in size_t, so row times stride does not overflow int for large
    // lists.
    return static_cast<size_t>(row) * Stride() + column;
}

void ListTextStore::InsertColumn(int position)
{
    position = std::clamp(position, 0, m_columnCount);
    const int oldStride = Stride();
    ++m_columnCount;
    // With no rows there is nothing to move; and when the old stride already held one cell for a
    // list with no columns, the first column simply takes that cell.
    if (m_rowCount == 0 || (oldStride == 1 && m_columnCount == 1)) {
        return;
    }
    std::vector<uint32_t> cells(static_cast<size_t>(m_rowCount) * Stride(), kNoText);
    for (int row = 0; row < m_rowCount; ++row) {
        const uint32_t* from = &m_cells[static_cast<size_t>(row) * oldStride];
        uint32_t* to = &cells[Index(row, 0)];
        std::copy(from, from + position, to);
        // Example: inserting at 1 into a row a, b gives a, empty, b.
        std::copy(from + position, from + m_columnCount - 1, to + position + 1);
    }
    m_cells = std::move(cells);
}

bool ListTextStore::InsertRow(int index)
{
    if (m_rowCount == INT32_MAX) {
        return false;
    }
    index = std::clamp(index, 0, m_rowCount);
    m_cells.insert(m_cells.begin() + static_cast<ptrdiff_t>(Index(index, 0)), Stride(), kNoText);
    ++m_rowCount;
    return true;
}

bool ListTextStore::Reserve(size_t bytes, uint32_t* reference)
{
    if (bytes <= kBlockSize - m_usedInLastBlock) {
        *reference =
            static_cast<uint32_t>(((m_blocks.size() - 1) << kBlockBits) + m_usedInLastBlock);
        m_usedInLastBlock += static_cast<uint32_t>(bytes);
        return true;
    }
    const size_t blocks = (bytes + kBlockSize - 1) / kBlockSize;
    // References are 32 bits and kNoText must stay free.
    if (m_blocks.size() + blocks >= (size_t{1} << (32 - kBlockBits))) {
        return false;
    }
    *reference = static_cast<uint32_t>(m_blocks.size() << kBlockBits);
    // A text longer than a block gets several blocks in one allocation, kept in the first slot.
    // The empty slots after it keep the block numbers in line with the offsets inside that
    // allocation, and marking the last block as full sends the next text to a fresh block.
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(blocks * kBlockSize));
    m_blocks.resize(m_blocks.size() + blocks - 1);
    m_usedInLastBlock = blocks == 1 ? static_cast<uint32_t>(bytes) : kBlockSize;
    return true;
}

bool ListTextStore::SetText(int row, int column, std::string_view text)
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= Stride() ||
        text.size() > UINT32_MAX) {
        return false;
    }
    if (text.empty()) {
        Cell(row, column) = kNoText;
        return true;
    }
    const auto length = static_cast<uint32_t>(text.size());
    uint32_t reference;
    if (!Reserve(LengthBytes(length) + text.size(), &reference)) {
        return false;
    }
    char* out = m_blocks[reference >> kBlockBits].get() + (reference & (kBlockSize - 1));
    const size_t lengthBytes = PutLength(out, length);
    std::memcpy(out + lengthBytes, text.data(), text.size());
    Cell(row, column) = reference;
    return true;
}

std::string_view ListTextStore::Text(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || column >= Stride()) {
        return {};
    }
    const uint32_t reference = m_cells[Index(row, column)];
    if (reference == kNoText) {
        return {};
    }
    const char* in = m_blocks[reference >> kBlockBits].get() + (reference & (kBlockSize - 1));
    const uint32_t length = GetLength(in);
    return {in, length};
}

void ListTextStore::Clear()
{
    m_rowCount = 0;
    std::vector<uint32_t>().swap(m_cells);
    std::vector<std::unique_ptr<char[]>>().swap(m_blocks);
    m_usedInLastBlock = kBlockSize;
}
