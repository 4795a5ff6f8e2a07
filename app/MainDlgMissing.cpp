// The main dialog's answer to "which libraries does this program miss?": a program
// dropped on the window or named on the command line is scanned, the user is told what
// it lacks, and the catalogue is searched for the first missing name.

#include "app/MainDlg.h"
#include "app/MissingReport.h"
#include "platform/ui/WinApp.h"

namespace {

// The file's name, after the last separator of a Windows or a file-system path.
std::string FileNameOf(const std::string& path)
{
    return path.substr(path.find_last_of("\\/") + 1);
}

}  // namespace

void CMainDlg::OnDropFiles(HDROP hDropInfo)
{
    std::string path(DragQueryFileA(hDropInfo, 0, nullptr, 0), '\0');
    DragQueryFileA(hDropInfo, 0, path.data(), static_cast<unsigned>(path.size() + 1));
    DragFinish(hDropInfo);
    if (!path.empty()) {
        FindMissingLibraries(path);
    }
}

void CMainDlg::OnScanProgram()
{
    FindMissingLibraries(m_strProgramToScan);
}

void CMainDlg::FindMissingLibraries(const std::string& path)
{
    const LibraryScan scan = ScanMissingLibraries(path);
    if (scan.outcome != LibraryScanOutcome::scanned) {
        AfxMessageBox(NotAnImageText(path, scan.outcome));
        return;
    }
    if (scan.missing.empty()) {
        AfxMessageBox(NothingMissingText(FileNameOf(path)), MB_ICONINFORMATION);
        return;
    }
    AfxMessageBox(MissingBoxText(FileNameOf(path), scan));
    // As if the user had typed the name and pressed "Search DLL File".
    SetDlgItemText(IDC_SEARCH_TEXT, scan.missing.front().name);
    OnSearch();
}
