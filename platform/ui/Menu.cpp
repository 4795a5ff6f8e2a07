/*
 * Appends an item to the menu; a separator keeps neither id nor text, and appending always
 * succeeds.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Types.h"

bool CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text)
{
    if (flags & MF_SEPARATOR) {
        m_items.push_back({MF_SEPARATOR, 0, {}});
    } else {
        m_items.push_back({flags, id, text});
    }
    return true;
}
