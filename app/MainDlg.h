#pragma once
// The main dialog: search box, result list, "Download && Install" and "Close". It holds
// everything that lives as long as the program.

#include <span>
#include <string>
#include <vector>

#include "app/DllRecord.h"
#include "app/ListedDigests.h"
#include "app/Resource.h"
#include "catalog/CatalogConnection.h"
#include "download/FolderTable.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class CMainDlg : public CDialog
{
public:
    static constexpr int IDD = IDD_MAIN;

    explicit CMainDlg(CWnd* parent = nullptr);
    ~CMainDlg() override;

    // Result list.
    void InitResultList();
    void ClearResults();
    // `sha256` is what the catalogue lists for the row's file (empty: nothing); it is kept
    // beside the row, not shown.
    void AddResultRow(int row, const DllRecord& record, const std::string& sha256 = {});
    void SelectLastResult();
    int GetSelectedResult() const;
    std::string GetResultText(int row, int column) const;
    std::string GetResultSha256(int row) const;  // empty for a row that is not listed

    // Missing libraries of a program dropped on the window or named on the command line.
    void FindMissingLibraries(const std::string& path);

    // Catalogue search.
    void OnSearch();
    bool SearchCatalog(std::string term);

    // Download addresses.
    void BuildFolderTable();
    std::string GetDownloadUrl(std::string name) const;

    // Download & Install.
    void OnDownloadInstall();
    static bool RegisterServer(const std::string& path);

    // Platform profile.
    bool IsNt50() const;
    bool IsNt51() const;
    bool IsNt60() const;
    bool IsNt61() const;
    bool IsNt61Wow64() const;
    bool IsNt62Native() const;
    bool IsNt62Wow64() const;
    bool Is9x40() const;
    bool Is9x4Later() const;
    bool Is9x490() const;
    bool IsWow64() const;
    void ChooseStageDir();
    std::string ChooseSystemDir() const;

    std::string m_strExeDir;
    CatalogConnection m_conn;
    std::string m_strDllName;
    std::string m_strSize;
    std::string m_strSha256;
    std::string m_strUrl;
    std::string m_strBaseUrl;
    std::string m_strStageDir;
    std::string m_strSystemDir;
    FolderTable m_folders;
    bool m_bFound = false;
    CListCtrl m_listResult;
    ListedDigests m_resultSha256;  // for each listed row, in list order
    std::string m_strSearch;
    std::string m_strProgramToScan;  // from the command line; empty: none
    HICON m_hIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    std::span<const MessageEntry> GetMessageMap() const override;

    void OnSysCommand(unsigned id, long param);
    void OnPaint();
    HICON OnQueryDragIcon();
    void OnDestroy();
    void OnDropFiles(HDROP hDropInfo);
    void OnScanProgram();
};
