#include "app/InstallApp.h"

#include "app/MainDlg.h"

bool CInstallApp::InitInstance()
{
    CMainDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog object ends with this function; nothing may reach it afterwards.
    m_pMainWnd = nullptr;
    // No message loop of the application's own: the program ends here.
    return false;
}
