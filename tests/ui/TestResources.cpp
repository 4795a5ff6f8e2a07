/*
 * Holds the test programs' resources as constant tables: four dialog templates with their
 * controls, two icon groups drawn from one SVG square, and one string. Three lookups scan these
 * tables by id, and a ResourceTable gathers them. An initializer at namespace scope hands that
 * table to AfxSetResourceTable before main, so a program that links this file finds its templates
 * with no setup. An unknown id gives null, or an empty view for strings.
 */
#include "TestResources.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/ui/Types.h"

namespace {

using enum ControlClass;

// None of these groups includes WS_VISIBLE or WS_CAPTION except kButton, which is visible; each
// control or template adds what it needs.
constexpr uint32_t kButton = WS_VISIBLE | WS_TABSTOP;
constexpr uint32_t kDataEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr uint32_t kModalFrame = WS_POPUP | DS_MODALFRAME | DS_SETFONT;

// Controls without an id use -1. The icon control's text 300 equals IDI_PROBE. Each entry holds an
// id, a class, a text, a rectangle and a style.
constexpr ControlTemplate kAboutControls[] = {
    {-1, StaticIcon, "300", {11, 17, 20, 20}, WS_VISIBLE | SS_ICON},
    {-1, Static, "Probe 1.0", {40, 10, 119, 8}, WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX},
    {-1, Static, "A dialog of the tests", {40, 25, 119, 8}, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDOK, PushButton, "OK", {178, 7, 50, 14}, kButton | WS_GROUP | BS_DEFPUSHBUTTON},
};

// The controls are not listed in their on-screen order. "&&" puts a single ampersand on the Save
// button.
constexpr ControlTemplate kFormControls[] = {
    {IDOK, PushButton, "Done", {175, 198, 73, 30}, kButton | BS_DEFPUSHBUTTON},
    {IDC_FIND, PushButton, "Find", {237, 13, 87, 29}, kButton},
    {IDC_ITEMS, ListView, "Items", {7, 49, 318, 141}, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
    {IDC_SAVE, PushButton, "Save && Quit", {69, 197, 85, 31}, kButton},
    {IDC_NAME, Edit, "", {71, 15, 162, 28}, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {-1,
     Static,
     "Name of the thing to look for, on two lines:",
     {13, 16, 56, 27},
     WS_VISIBLE | WS_GROUP | SS_LEFT},
};

// Cancel has no WS_VISIBLE, so it is hidden.
constexpr ControlTemplate kNoteControls[] = {
    {IDOK, PushButton, "OK", {65, 58, 50, 14}, kButton | BS_DEFPUSHBUTTON},
    {IDCANCEL, PushButton, "Cancel", {123, 59, 50, 14}, WS_TABSTOP},
    {IDC_NOTE, Static, "", {8, 29, 179, 23}, WS_VISIBLE | WS_GROUP | SS_LEFT},
};

// Pause, the source and share edits and the bar have no WS_VISIBLE. Every edit carries
// WS_DISABLED.
constexpr ControlTemplate kProgressControls[] = {
    {IDCANCEL, PushButton, "Cancel", {118, 118, 50, 19}, kButton},
    {-1, Static, "Item:", {14, 19, 44, 12}, WS_VISIBLE | SS_LEFT},
    {IDC_START, PushButton, "Start", {57, 119, 49, 18}, kButton},
    {IDC_PAUSE, PushButton, "Pause", {150, 41, 49, 18}, WS_TABSTOP},
    {IDC_SOURCE, Edit, "", {94, 16, 105, 12}, kDataEdit | WS_DISABLED},
    {IDC_TOTAL, Edit, "", {60, 35, 105, 12}, kDataEdit | WS_VISIBLE | WS_DISABLED},
    {IDC_DONE, Edit, "", {60, 51, 105, 12}, kDataEdit | WS_VISIBLE | WS_DISABLED},
    {IDC_SPEED, Edit, "", {60, 71, 105, 12}, kDataEdit | WS_VISIBLE | WS_DISABLED},
    {IDC_SHARE, Edit, "", {180, 14, 19, 15}, kDataEdit | WS_DISABLED},
    {IDC_BAR, ProgressBar, "", {113, 14, 86, 15}, WS_BORDER},
    {IDC_STATUS, Static, "Press \"Start\" to begin.", {59, 88, 122, 26}, WS_VISIBLE | SS_LEFT},
    {IDC_ITEM, Edit, "", {61, 16, 105, 12}, kDataEdit | WS_VISIBLE | WS_DISABLED},
};

// The about template names its font and caption by UTF-8 bytes; the caption starts with the same
// bytes as IDS_PROBE_ABOUT. The form is the only template with WS_VISIBLE and WS_EX_APPWINDOW. The
// note has no caption or system menu.
constexpr std::array<DialogTemplate, 4> kTemplates = {{
    {IDD_PROBE_ABOUT, 235, 55, 0, 0, "\xE5\xAE\x8B\xE4\xBD\x93", 9,  // 宋体
     kModalFrame | WS_CAPTION | WS_SYSMENU, 0, "\xE5\x85\xB3\xE4\xBA\x8E Probe", kAboutControls},
    {IDD_PROBE_FORM, 335, 241, 0, 0, "Verdana", 9,
     kModalFrame | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, WS_EX_APPWINDOW, "Probe form",
     kFormControls},
    {IDD_PROBE_NOTE, 204, 86, 0, 0, "System", 10, kModalFrame | DS_CENTER, 0, "", kNoteControls},
    {IDD_PROBE_PROGRESS, 206, 150, 0, 0, "System", 10,
     kModalFrame | WS_CAPTION | WS_SYSMENU | DS_CENTER, 0, "", kProgressControls},
}};

// A single red 16 by 16 square serves every size in both groups.
constexpr std::string_view kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
    R"(<rect width="16" height="16" fill="#c00000"/></svg>)";
constexpr int kIconSizes[] = {16, 32, 48};
constexpr std::array<IconGroup, 2> kIconGroups = {{
    {IDI_PROBE, kSquareSvg, kIconSizes},
    {IDI_PROBE_SMALL, kSquareSvg, kIconSizes},
}};

constexpr std::array<std::pair<int, std::string_view>, 1> kStrings = {{
    {IDS_PROBE_ABOUT, "\xE5\x85\xB3\xE4\xBA\x8E Probe(&A)..."},  // "关于 Probe(&A)..."
}};

// Scans the templates in order and returns the first whose id matches, or null.
const DialogTemplate* FindTemplate(int id)
{
    for (const DialogTemplate& dialog : kTemplates) {
        if (dialog.id == id) {
            return &dialog;
        }
    }
    return nullptr;
}

// Returns an empty view when no string has the id.
std::string_view FindText(int id)
{
    for (const auto& [stringId, text] : kStrings) {
        if (stringId == id) {
            return text;
        }
    }
    return {};
}

// Returns null when no group has the id.
const IconGroup* FindIcons(int id)
{
    for (const IconGroup& group : kIconGroups) {
        if (group.id == id) {
            return &group;
        }
    }
    return nullptr;
}

}  // namespace

// The table is static constexpr, so the reference stays valid for the life of the program.
const ResourceTable& TestResources()
{
    static constexpr ResourceTable table = {FindTemplate, FindText, FindIcons};
    return table;
}

namespace {

// Handed over before main runs, as a program's own resources come with it.
[[maybe_unused]] const bool kHandedOver = (AfxSetResourceTable(TestResources()), true);

}  // namespace
