#pragma once
// Handles, constants and records of the dialog framework, as product code uses them.

#include <cstdint>

#include "platform/ui/WindowStyles.h"

struct IconHandle;
using HICON = IconHandle*;  // null: no icon

// Dialog results and command ids.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message box types.
constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_YESNO = 0x00000004;
constexpr unsigned MB_ICONERROR = 0x00000010;
constexpr unsigned MB_ICONQUESTION = 0x00000020;
constexpr unsigned MB_ICONINFORMATION = 0x00000040;
constexpr unsigned MB_ICONMASK = 0x000000F0;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Messages that a window posts to itself.
constexpr unsigned WM_COMMAND = 0x0111;

// System commands.
constexpr unsigned SC_MOVE = 0xF010;
constexpr unsigned SC_CLOSE = 0xF060;

// Menu item flags.
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;

// System metrics.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// List-view column record.
constexpr unsigned LVCF_FMT = 0x0001;
constexpr unsigned LVCF_WIDTH = 0x0002;
constexpr unsigned LVCF_TEXT = 0x0004;
constexpr unsigned LVCF_SUBITEM = 0x0008;
constexpr unsigned LVCF_ORDER = 0x0020;
constexpr int LVCFMT_LEFT = 0;

struct LVCOLUMN
{
    unsigned mask = 0;
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    const char* pszText = nullptr;
    int iSubItem = 0;
    int iOrder = 0;
};

// List-view item record.
constexpr unsigned LVIF_TEXT = 0x0001;
constexpr unsigned LVIF_STATE = 0x0008;
constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;
constexpr unsigned LVNI_SELECTED = 0x0002;

struct LVITEM
{
    unsigned mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    unsigned state = 0;
    unsigned stateMask = 0;
    char* pszText = nullptr;  // in: the text to set; out: buffer receiving the text
    int cchTextMax = 0;       // capacity of pszText in bytes, terminating zero included
};

struct CRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};
