#pragma once
// A window's system menu: the items a program appends below the standard ones.

#include <string>
#include <vector>

class CMenu
{
public:
    struct Item
    {
        unsigned flags;  // MF_STRING or MF_SEPARATOR
        unsigned id;
        std::string text;
    };

    bool AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});
    const std::vector<Item>& Items() const { return m_items; }
    // Back to the standard items only.
    void Revert() { m_items.clear(); }

private:
    std::vector<Item> m_items;
};
