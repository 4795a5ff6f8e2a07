/*
 * Keeps the main dialog's path and menu helpers, which need no window.
 */
#include "app/MainDlgRules.h"

#include "app/Resource.h"
#include "platform/os/CodePage.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Types.h"

std::string DirectoryOf(const std::string& path)
{
    const auto backslash = FindLastCharCp(path, '\\');
    // Example: "C:\app\q.exe" gives "C:\app\", and "q.exe" gives empty.
    return backslash == std::string::npos ? std::string() : path.substr(0, backslash + 1);
}

void AppendAboutItem(CMenu& menu, const std::string& text)
{
    if (text.empty()) {
        return;
    }
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IDM_ABOUTBOX, text);
}
