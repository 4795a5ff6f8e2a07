// The main dialog's download addresses.

#include "app/MainDlg.h"

void CMainDlg::BuildFolderTable()
{
    ::BuildFolderTable(m_folders, m_strBaseUrl);
}

std::string CMainDlg::GetDownloadUrl(std::string name) const
{
    return ::GetDownloadUrl(m_folders, name);
}
