#pragma once
// The download dialog: shows the library's name and size, checks the Internet Explorer
// version, starts the download worker, and ends with OK once the user presses
// "Install DLL".

#include <memory>
#include <span>
#include <string>

#include "app/Resource.h"
#include "download/DialogTie.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ProgressCtrl.h"

class CDownloadDlg : public CDialog
{
public:
    static constexpr int IDD = IDD_DOWNLOAD;

    explicit CDownloadDlg(CWnd* parent = nullptr);
    ~CDownloadDlg() override;

    CProgressCtrl m_progress;
    std::string m_strDllName;
    std::string m_strSize;
    std::string m_strUrl;
    std::string m_strStageDir;
    // The SHA-256 that the catalogue lists for the library, as listed (see
    // download/ListedDigest.h); empty when it lists none.
    std::string m_strSha256;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    std::span<const MessageEntry> GetMessageMap() const override;

    void OnDownload();
    void OnDestroy();

private:
    // Starts DownloadWorker on a thread of its own, holding its share of the tie.
    void StartWorker();

    std::shared_ptr<DialogTie> m_tie;  // to the worker last started; none before
};

// Refuses an Internet Explorer whose version begins with 6; passes when the version
// cannot be read.
bool InternetExplorerTooOld();
