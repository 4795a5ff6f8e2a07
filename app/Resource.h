#pragma once
// Resource and control ids of the application.

// Templates, strings and icons in res/.
constexpr int IDD_ABOUTBOX = 100;
constexpr int IDS_ABOUTBOX = 101;
constexpr int IDD_MAIN = 102;
constexpr int IDR_APPICON = 128;
constexpr int IDD_FIXED = 129;
constexpr int IDD_DOWNLOAD = 130;
constexpr int IDI_MAINICON = 131;

// Controls of the main dialog.
constexpr int IDC_SEARCH = 1000;
constexpr int IDC_RESULT_LIST = 1001;
constexpr int IDC_DOWNLOAD_INSTALL = 1005;
constexpr int IDC_SEARCH_TEXT = 1007;

// Controls of the download dialog.
constexpr int IDC_DOWNLOAD = 1010;
constexpr int IDC_URL = 1012;
constexpr int IDC_SIZE = 1013;
constexpr int IDC_DOWNLOADED = 1014;
constexpr int IDC_RATE = 1015;
constexpr int IDC_PERCENT = 1016;
constexpr int IDC_PROGRESS = 1017;
constexpr int IDC_STATUS = 1018;
constexpr int IDC_DLL_NAME = 1019;

// Controls of the success window.
constexpr int IDC_SUCCESS_TEXT = 1006;

// The command the main dialog posts itself to scan the program named on the command line,
// once its window is up.
constexpr int ID_SCAN_PROGRAM = 32771;

// The About item of the system menu; system commands 16 to 31 all mean it.
constexpr unsigned IDM_ABOUTBOX = 0x0010;
