#pragma once
// The main dialog's small rules that need no window.

#include <string>

class CMenu;

// The directory of a program path: everything up to and including its last backslash
// (a trailing byte of a double-byte character is no backslash); empty without one.
std::string DirectoryOf(const std::string& path);

// Where a minimised window draws its icon along one axis: centred, rounding toward zero.
constexpr int MinimisedIconOffset(int clientExtent, int iconExtent)
{
    return (clientExtent - iconExtent + 1) / 2;
}

// Appends the About item to a system menu: a separator and the item, or nothing when the
// item's text is empty.
void AppendAboutItem(CMenu& menu, const std::string& text);
