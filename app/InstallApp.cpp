#include "app/InstallApp.h"

#include "app/MainDlg.h"
#include "app/QuenmarCommandLine.h"

bool CInstallApp::InitInstance()
{
    // main has answered every other request; the window's is PROGRAM alone.
    CQuenmarCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    CMainDlg dlg;
    dlg.m_strProgramToScan = cmdInfo.m_strFileName;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog object ends with this function; nothing may reach it afterwards.
    m_pMainWnd = nullptr;
    // No message loop of the application's own: the program ends here.
    return false;
}
