/*
 * Four dialog templates held as constant data, each listing its controls with id, class, text,
 * rectangle in dialog units and one style word; FindDialogTemplate hands one out by its dialog id.
 * Controls keep the order they are written in, and the shared constants below build the style
 * words so that window bits and control-class bits sit side by side. Statics that nothing looks up
 * by id share the id -1.
 */
#include <array>

#include "res/Resources.h"

namespace res {

namespace {

using enum ControlClass;

// Window and class bits mix in one style word.
constexpr uint32_t kVisible = WS_VISIBLE;
constexpr uint32_t kDisabled = WS_DISABLED;
constexpr uint32_t kBorder = WS_BORDER;
constexpr uint32_t kGroup = WS_GROUP;
constexpr uint32_t kTabStop = WS_TABSTOP;

// Push buttons built without this carry no WS_VISIBLE bit, like Cancel in the success window,
// which has the tab stop alone.
constexpr uint32_t kButton = kVisible | kTabStop;
// No WS_VISIBLE here, so each data edit of the download dialog adds kVisible itself; edits 1012
// and 1016 leave it out.
constexpr uint32_t kDataEdit = kBorder | kTabStop | ES_AUTOHSCROLL;

// About box.
constexpr ControlTemplate kAboutControls[] = {
    {-1, StaticIcon, "128", {11, 17, 20, 20}, kVisible | SS_ICON},
    {-1, Static, "Quenmar 1.0", {40, 10, 119, 8}, kVisible | kGroup | SS_LEFT | SS_NOPREFIX},
    {-1, Static, "Copyright (C) 2026 Quenmar", {40, 25, 119, 8}, kVisible | kGroup | SS_LEFT},
    {1, PushButton, "OK", {178, 7, 50, 14}, kButton | kGroup | BS_DEFPUSHBUTTON},
};

// Main dialog.
constexpr ControlTemplate kMainControls[] = {
    {1, PushButton, "Close", {175, 198, 73, 30}, kButton | BS_DEFPUSHBUTTON},
    {1000, PushButton, "Search DLL File", {237, 13, 87, 29}, kButton},
    {1001, ListView, "List1", {7, 49, 318, 141}, kVisible | kBorder | kTabStop},
    {1005, PushButton, "Download && Install", {69, 197, 85, 31}, kButton},
    {1007, Edit, "", {71, 15, 162, 28}, kVisible | kBorder | kTabStop | ES_AUTOHSCROLL},
    {-1,
     Static,
     "Search DLL File - Supports 31434 DLLs Files:",
     {13, 16, 56, 27},
     kVisible | kGroup | SS_LEFT},
};

// Success window.
constexpr ControlTemplate kFixedControls[] = {
    {1, PushButton, "OK", {65, 58, 50, 14}, kButton | BS_DEFPUSHBUTTON},
    {2, PushButton, "Cancel", {123, 59, 50, 14}, kTabStop},
    {1006, Static, "", {8, 29, 179, 23}, kVisible | kGroup | SS_LEFT},
};

// Download dialog.
constexpr ControlTemplate kDownloadControls[] = {
    {2, PushButton, "Cancel", {118, 118, 50, 19}, kButton},
    {-1, Static, "DLL Name:", {14, 19, 44, 12}, kVisible | SS_LEFT},
    {-1, Static, "File Size:", {14, 36, 43, 14}, kVisible | SS_LEFT},
    {-1, Static, "Downloaded:", {14, 54, 45, 13}, kVisible | SS_LEFT},
    {-1, Static, "KB/Second:", {14, 73, 43, 14}, kVisible | SS_LEFT},
    {1010, PushButton, "Download", {57, 119, 49, 18}, kButton},
    {1011, PushButton, "Stop", {150, 41, 49, 18}, kTabStop},
    {1012, Edit, "", {94, 16, 105, 12}, kDataEdit | kDisabled},
    {1013, Edit, "", {60, 35, 105, 12}, kDataEdit | kVisible | kDisabled},
    {1014, Edit, "", {60, 51, 105, 12}, kDataEdit | kVisible | kDisabled},
    {1015, Edit, "", {60, 71, 105, 12}, kDataEdit | kVisible | kDisabled},
    {1016, Edit, "", {180, 14, 19, 15}, kDataEdit | kDisabled},
    {1017, ProgressBar, "Progress1", {113, 14, 86, 15}, kBorder},
    {1018,
     Static,
     "Click \"Download\" Button to Start Download Now! Click \"Cancel\"  Button  Cancel Download!",
     {59, 88, 122, 26},
     kVisible | SS_LEFT},
    {1019, Edit, "", {61, 16, 105, 12}, kDataEdit | kVisible | kDisabled},
};

// DS_SETFONT is in every template's style, so each one names its own face and point size.
constexpr uint32_t kModalFrame = WS_POPUP | DS_MODALFRAME | DS_SETFONT;

// Dialog ids 100, 102, 129 and 130. Only the main dialog (102) has WS_VISIBLE and WS_EX_APPWINDOW
// in its own style; the two System-face dialogs add DS_CENTER, and the success dialog (129) alone
// has neither WS_CAPTION nor WS_SYSMENU, and an empty caption.
constexpr std::array<DialogTemplate, 4> kDialogTemplates = {{
    {100, 235, 55, 0, 0, "\xE5\xAE\x8B\xE4\xBD\x93", 9, kModalFrame | WS_CAPTION | WS_SYSMENU, 0,
     "\xE5\x85\xB3\xE4\xBA\x8E Quenmar", kAboutControls},
    {102, 335, 241, 0, 0, "Verdana", 9, kModalFrame | kVisible | WS_CAPTION | WS_SYSMENU,
     WS_EX_APPWINDOW, "FREE Kestrin - www.quenmar.localhost", kMainControls},
    {129, 204, 86, 0, 0, "System", 10, kModalFrame | DS_CENTER, 0, "", kFixedControls},
    {130, 206, 150, 0, 0, "System", 10, kModalFrame | WS_CAPTION | WS_SYSMENU | DS_CENTER, 0, "",
     kDownloadControls},
}};

}  // namespace

// A linear search over four entries; the pointer returned points into the constant array and stays
// valid for the life of the process. An unknown id gives null, and with a repeated id the first
// one listed would win.
const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& dialog : kDialogTemplates) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

}  // namespace res
