#pragma once
// The test programs' own resources: small templates that exercise what the layer does
// with a template (fonts, styles, hidden and disabled controls, tab order), strings and
// an icon group. A test program registers them with AfxSetResourceTable.

#include "platform/ui/ResourceTable.h"

// Templates.
constexpr int IDD_PROBE_ABOUT = 200;     // caption, system menu, an icon and prefix texts
constexpr int IDD_PROBE_FORM = 201;      // visible application window with a list and an edit
constexpr int IDD_PROBE_NOTE = 202;      // hidden, no caption, no system menu, centred
constexpr int IDD_PROBE_PROGRESS = 203;  // hidden and disabled controls, a progress bar

// Controls of the form.
constexpr int IDC_FIND = 10;
constexpr int IDC_ITEMS = 11;
constexpr int IDC_SAVE = 12;
constexpr int IDC_NAME = 13;

// Controls of the progress window.
constexpr int IDC_START = 20;
constexpr int IDC_PAUSE = 21;
constexpr int IDC_SOURCE = 22;
constexpr int IDC_TOTAL = 23;
constexpr int IDC_DONE = 24;
constexpr int IDC_SPEED = 25;
constexpr int IDC_SHARE = 26;
constexpr int IDC_BAR = 27;
constexpr int IDC_STATUS = 28;
constexpr int IDC_ITEM = 29;

// Controls of the note.
constexpr int IDC_NOTE = 30;

// Icon groups and strings.
constexpr int IDI_PROBE = 300;
constexpr int IDI_PROBE_SMALL = 301;
constexpr int IDS_PROBE_ABOUT = 400;

const ResourceTable& TestResources();
