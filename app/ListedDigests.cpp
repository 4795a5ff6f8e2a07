/*
 * Keeps each listed row's digest text in a compact form. Text of 64 lower-case hex digits becomes
 * 32 bytes inside a fixed-size entry. Any other non-empty text goes into m_texts, and the entry
 * holds its index there. Text reverses Insert row by row. Clear empties both vectors together,
 * because text entries point into m_texts.
 */
#include "app/ListedDigests.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Only lower case counts: 'A' gives -1, so an upper-case digest is kept as text and handed back
// unchanged.
int LowerHexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

void ListedDigests::Insert(std::size_t row, std::string_view text)
{
    Entry entry;
    // The usual form needs exactly 64 characters. The loop stops at the first pair with a non-hex
    // digit.
    bool usual = text.size() == 2 * entry.bytes.size();
    for (std::size_t i = 0; usual && i < entry.bytes.size(); ++i) {
        const int high = LowerHexValue(text[2 * i]);
        const int low = LowerHexValue(text[2 * i + 1]);
        usual = high >= 0 && low >= 0;
        // A bad pair still writes a byte, but usual turns false, so these bytes are never read
        // back as a digest.
        entry.bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    if (usual) {
        entry.kind = Kind::digest;
    } else if (!text.empty()) {
        entry.kind = Kind::text;
        // The index goes into the first four bytes of the entry.
        const auto index = static_cast<std::uint32_t>(m_texts.size());
        std::memcpy(entry.bytes.data(), &index, sizeof index);
        m_texts.emplace_back(text);
    }
    // Example: with three rows, Insert(7, ...) lands at index 3.
    m_entries.insert(m_entries.begin() + std::min(row, m_entries.size()), entry);
}

void ListedDigests::Clear()
{
    m_entries.clear();
    m_texts.clear();
}

std::string ListedDigests::Text(std::size_t row) const
{
    if (row >= m_entries.size()) {
        return {};
    }
    const Entry& entry = m_entries[row];
    switch (entry.kind) {
        case Kind::none:
            return {};
        case Kind::digest: {
            std::string text;
            text.reserve(2 * entry.bytes.size());
            for (const std::uint8_t byte : entry.bytes) {
                text += kHexDigits[byte >> 4];
                text += kHexDigits[byte & 0xF];
            }
            return text;
        }
        case Kind::text: {
            std::uint32_t index = 0;
            std::memcpy(&index, entry.bytes.data(), sizeof index);
            return m_texts[index];
        }
    }
    return {};
}
