#pragma once
// The catalogue's SHA-256 text of each listed row, in list order, as the row gave it.
// A search may list a million rows: a digest in the usual form (64 lower-case hex
// digits) is kept as its 32 bytes, not as a string of its own; any other text (upper
// case, malformed) is kept as it came, so that what is handed on is exactly what the
// catalogue listed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ListedDigests
{
public:
    // Puts `text` at `row`, moving later rows down; a row past the end is appended.
    void Insert(std::size_t row, std::string_view text);
    void Clear();
    // The text listed for `row`; empty for none, or for a row not listed.
    std::string Text(std::size_t row) const;

private:
    enum class Kind : std::uint8_t
    {
        none,
        digest,  // bytes: the digest
        text     // bytes: the index of the text in m_texts
    };
    struct Entry
    {
        Kind kind = Kind::none;
        std::array<std::uint8_t, 32> bytes{};
    };

    std::vector<Entry> m_entries;
    std::vector<std::string> m_texts;
};
