#include "download/DownloadDlg.h"

#include "download/DownloadFlags.h"
#include "download/DownloadWorker.h"
#include "platform/os/Registry.h"
#include "platform/os/Sleep.h"
#include "platform/ui/Thread.h"

namespace {

constexpr const char* kUpgradeInternetExplorer =
    "Please upgrade You IE to IE7! Click \"Exit\" Button Cancel Install!";

}  // namespace

bool InternetExplorerTooOld()
{
    HKEY key = nullptr;
    char version[50] = {};
    DWORD size = sizeof version;
    const bool opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer",
                                      0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS;
    const bool read =
        opened && RegQueryValueExA(key, "Version", nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(version), &size) == ERROR_SUCCESS;
    if (opened) {
        RegCloseKey(key);
    }
    return read && std::string(1, version[0]) == "6";
}

CDownloadDlg::CDownloadDlg(CWnd* parent) : CDialog(IDD, parent) {}

CDownloadDlg::~CDownloadDlg() = default;

std::span<const MessageEntry> CDownloadDlg::GetMessageMap() const
{
    static const MessageEntry entries[] = {
        OnCommandEntry(IDC_DOWNLOAD, &CDownloadDlg::OnDownload),
        OnDestroyEntry(&CDownloadDlg::OnDestroy),
    };
    return entries;
}

void CDownloadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Text(pDX, IDC_URL, m_strUrl);
    DDX_Text(pDX, IDC_DLL_NAME, m_strDllName);
    DDX_Text(pDX, IDC_SIZE, m_strSize);
}

void CDownloadDlg::OnDownload()
{
    if (InternetExplorerTooOld()) {
        SetDlgItemText(IDC_STATUS, kUpgradeInternetExplorer);
        GetDlgItem(IDCANCEL)->SetWindowText("Exit");
        return;
    }

    const std::string caption = GetDlgItem(IDC_DOWNLOAD)->GetWindowText();
    // One worker at a time writes the staged file, and nothing installs it meanwhile.
    const bool writing = m_tie && m_tie->Writing();
    if (caption == "Download" && !writing) {
        GetDlgItem(IDC_DOWNLOAD)->EnableWindow(false);
        g_bCancel = 0;
        StartWorker();
        // g_bDownloadOk may still hold what an earlier download left; it says nothing
        // of this one, so the button stays disabled until this worker completes.
    } else if (caption == "Install DLL" && !writing) {
        CDialog::OnOK();
    }
}

void CDownloadDlg::StartWorker()
{
    if (m_tie) {
        m_tie->Cut();
    }
    m_tie = std::make_shared<DialogTie>(*this);
    auto* workersShare = new std::shared_ptr<DialogTie>(m_tie);
    if (!AfxBeginThread(DownloadWorker, workersShare, THREAD_PRIORITY_NORMAL, 0, 0, nullptr)) {
        delete workersShare;
        m_tie->DoneWriting();
    }
}

void CDownloadDlg::OnOK()
{
    // Enter does not end the dialog: only "Install DLL" does.
}

void CDownloadDlg::OnCancel()
{
    const std::string caption = GetDlgItem(IDCANCEL)->GetWindowText();
    g_bCancel = 1;
    // A worker waiting for the server lets go of it now, not when the server goes on.
    if (m_tie) {
        m_tie->Stop();
    }
    // The pause gives a running worker time to see the flag.
    if (caption == "Exit") {
        Sleep(500);
        EndDialog(IDCANCEL);
    } else if (caption == "Cancel") {
        Sleep(2000);
        EndDialog(IDCANCEL);
    }
}

void CDownloadDlg::OnDestroy()
{
    if (m_tie) {
        m_tie->Cut();
    }
    CDialog::OnDestroy();
}
