#pragma once
// Style bits of windows, dialogs and controls, as templates and product code use them.
// Window and class bits share one style word: the window's in the high half, the
// class's in the low half.

#include <cstdint>

// Window styles.
constexpr uint32_t WS_POPUP = 0x80000000;
constexpr uint32_t WS_VISIBLE = 0x10000000;
constexpr uint32_t WS_DISABLED = 0x08000000;
constexpr uint32_t WS_CAPTION = 0x00C00000;
constexpr uint32_t WS_BORDER = 0x00800000;
constexpr uint32_t WS_SYSMENU = 0x00080000;
constexpr uint32_t WS_GROUP = 0x00020000;
constexpr uint32_t WS_TABSTOP = 0x00010000;

// Dialog styles.
constexpr uint32_t DS_SETFONT = 0x00000040;
constexpr uint32_t DS_MODALFRAME = 0x00000080;
constexpr uint32_t DS_CENTER = 0x00000800;

// Extended window styles.
constexpr uint32_t WS_EX_APPWINDOW = 0x00040000;

// Push-button styles.
constexpr uint32_t BS_DEFPUSHBUTTON = 0x00000001;

// Edit styles.
constexpr uint32_t ES_AUTOHSCROLL = 0x00000080;

// Static styles: the low five bits are the type.
constexpr uint32_t SS_LEFT = 0x00000000;
constexpr uint32_t SS_ICON = 0x00000003;
constexpr uint32_t SS_TYPEMASK = 0x0000001F;
constexpr uint32_t SS_NOPREFIX = 0x00000080;

// List-view styles.
constexpr uint32_t LVS_REPORT = 0x0001;
constexpr uint32_t LVS_SINGLESEL = 0x0004;
constexpr uint32_t LVS_SHOWSELALWAYS = 0x0008;
constexpr uint32_t LVS_TYPEMASK = 0x0003;

// List-view extended styles.
constexpr uint32_t LVS_EX_GRIDLINES = 0x00000001;
constexpr uint32_t LVS_EX_CHECKBOXES = 0x00000004;
constexpr uint32_t LVS_EX_FULLROWSELECT = 0x00000020;
