/*
 * Sets up the main dialog and handles its window-level messages. Construction fixes the program's
 * folder, the download base and the icon. OnInitDialog adds the About item, picks the staging and
 * system folders, builds the result list and the folder table, and queues the scan of a program
 * named on the command line. The message map routes each message or command id to its handler.
 */
#include "app/MainDlg.h"

#include "app/AboutDlg.h"
#include "app/MainDlgRules.h"
#include "download/DownloadServer.h"
#include "platform/os/Module.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"

namespace {

std::string ProgramDirectory()
{
    char path[MAX_PATH] = {};
    // A null module handle names this executable, so the result is its folder with a trailing
    // backslash, or empty.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return DirectoryOf(path);
}

}  // namespace

// Members initialise in declaration order, and m_strExeDir comes before m_strStageDir, so the
// stage folder starts as the program's folder until ChooseStageDir runs.
CMainDlg::CMainDlg(CWnd* parent)
    : CDialog(IDD, parent),
      m_strExeDir(ProgramDirectory()),
      m_strBaseUrl(DownloadBaseUrl()),
      m_strStageDir(m_strExeDir),
      m_hIcon(AfxGetApp()->LoadIcon(IDI_MAINICON))
{
}

CMainDlg::~CMainDlg() = default;

std::span<const MessageEntry> CMainDlg::GetMessageMap() const
{
    // Built once and returned as a span over the static array.
    static const MessageEntry entries[] = {
        OnSysCommandEntry(&CMainDlg::OnSysCommand),
        OnPaintEntry(&CMainDlg::OnPaint),
        OnQueryDragIconEntry(&CMainDlg::OnQueryDragIcon),
        OnCommandEntry(IDC_SEARCH, &CMainDlg::OnSearch),
        OnCommandEntry(IDC_DOWNLOAD_INSTALL, &CMainDlg::OnDownloadInstall),
        OnDestroyEntry(&CMainDlg::OnDestroy),
        OnDropFilesEntry(&CMainDlg::OnDropFiles),
        OnCommandEntry(ID_SCAN_PROGRAM, &CMainDlg::OnScanProgram),
    };
    return entries;
}

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds the list control and moves the search text between its edit box and m_strSearch.
    DDX_Control(pDX, IDC_RESULT_LIST, m_listResult);
    DDX_Text(pDX, IDC_SEARCH_TEXT, m_strSearch);
}

bool CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* sysMenu = GetSystemMenu(false)) {
        // An empty string from AfxLoadString makes AppendAboutItem add nothing.
        AppendAboutItem(*sysMenu, AfxLoadString(IDS_ABOUTBOX));
    }

    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    ChooseStageDir();
    m_strSystemDir = ChooseSystemDir();
    InitResultList();
    BuildFolderTable();

    DragAcceptFiles();
    if (!m_strProgramToScan.empty()) {
        // Posting instead of calling defers the scan until the message loop runs, so it happens
        // once the window is up.
        PostMessage(WM_COMMAND, ID_SCAN_PROGRAM);
    }

    // The platform puts the focus on the first tab stop: the "Close" button.
    return true;
}

void CMainDlg::OnSysCommand(unsigned id, long param)
{
    // The low four bits of a system command are masked off, so any id from 0x10 to 0x1F opens the
    // About box.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(id, param);
    }
}

void CMainDlg::OnPaint()
{
    // Only a minimised window draws its icon itself; otherwise the base class paints.
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendIconEraseBackground(dc);
    CRect client;
    GetClientRect(&client);
    // Example: a 36-pixel client and a 32-pixel icon give (36 - 32 + 1) / 2 = 2.
    const int x = MinimisedIconOffset(client.Width(), GetSystemMetrics(SM_CXICON));
    const int y = MinimisedIconOffset(client.Height(), GetSystemMetrics(SM_CYICON));
    dc.DrawIcon(x, y, m_hIcon);
}

HICON CMainDlg::OnQueryDragIcon()
{
    return m_hIcon;
}

void CMainDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The catalogue connection is closed when the window goes, not when the dialog object is
    // destroyed.
    m_conn.Close();
}
