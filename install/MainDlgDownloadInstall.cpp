// The main dialog's "Download && Install" command: the selected row's library is
// downloaded, copied into the system directory, registered, and reported.

#include "app/MainDlg.h"
#include "download/DownloadDlg.h"
#include "download/FileName.h"
#include "install/CopyFailure.h"
#include "install/FixedDlg.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Library.h"
#include "platform/os/Module.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const char* kUnsupportedWindows =
    "This Windows version is not supported! The DLL File can not be installed.";

std::string UninstallableName(const std::string& name)
{
    return "The DLL File name \"" + name + "\" can not be installed!";
}

}  // namespace

void CMainDlg::OnDownloadInstall()
{
    if (!m_bFound) {
        return;
    }
    const int row = GetSelectedResult();
    if (row != -1) {
        m_strDllName = GetResultText(row, 0);
        m_strUrl = GetDownloadUrl(m_strDllName);
        m_strSize = GetResultText(row, 6);
        m_strSha256 = GetResultSha256(row);
    }
    // Nothing the catalogue holds may lead outside the staging and system directories,
    // and without a system directory the copy would land in the current one.
    if (!IsPlainFileName(m_strDllName)) {
        AfxMessageBox(UninstallableName(m_strDllName));
        return;
    }
    if (m_strSystemDir.empty()) {
        AfxMessageBox(kUnsupportedWindows);
        return;
    }

    CDownloadDlg dlg;
    dlg.m_strUrl = m_strUrl;
    dlg.m_strDllName = m_strDllName;
    dlg.m_strSize = m_strSize;
    dlg.m_strStageDir = m_strStageDir;
    dlg.m_strSha256 = m_strSha256;
    if (dlg.DoModal() != IDOK) {
        return;
    }

    const std::string fileName = FileNameOfUrl(m_strUrl);
    const std::string destination = m_strSystemDir + fileName;
    const std::string source = m_strStageDir + fileName;
    const bool copied = CopyFileA(source.c_str(), destination.c_str(), TRUE);
    const DWORD copyError = GetLastError();
    // Registered whether or not the copy was made: a library already there is registered
    // again.
    RegisterServer(destination);
    if (copied) {
        auto* fixed = new CFixedDlg;
        fixed->Create(CFixedDlg::IDD, this);
        fixed->m_strFileName = fileName;
        fixed->SetSuccessText();
        fixed->ShowWindow(SW_SHOW);
        DeleteFileA(source.c_str());
    } else {
        AfxMessageBox(CopyFailureText(copyError, m_strSystemDir, source));
    }
}

bool CMainDlg::RegisterServer(const std::string& path)
{
    if (!PathFileExistsA(path.c_str()) || PathIsDirectoryA(path.c_str())) {
        return false;
    }
    const HMODULE module = LoadLibraryA(path.c_str());
    if (reinterpret_cast<uintptr_t>(module) < 32) {
        return false;
    }
    using RegisterFunction = int32_t (*)();
    const auto registerServer =
        reinterpret_cast<RegisterFunction>(GetProcAddress(module, "DllRegisterServer"));
    if (!registerServer) {
        FreeLibrary(module);
        return false;
    }
    const int32_t status = registerServer();
    FreeLibrary(module);
    return status >= 0;
}
