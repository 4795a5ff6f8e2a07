#include "download/DownloadWorker.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "download/DownloadDlg.h"
#include "download/DownloadFigures.h"
#include "download/DownloadFlags.h"
#include "download/FileName.h"
#include "platform/net/Internet.h"
#include "platform/os/File.h"
#include "platform/ui/Thread.h"

namespace {

constexpr unsigned kBlockSize = 512;
constexpr unsigned kErrorMessageSize = 255;

constexpr const char* kVerifying = "Verifing the download address...";
constexpr const char* kDownloading = "Downloading...";
constexpr const char* kCanceled = "Canceled!";
constexpr const char* kCompleted =
    "Download Completed! Click \"Install DLL\" Button Installing DLL File Now! Click \"Cancel\" "
    "Button Cancel Install!";
constexpr const char* kDownloadError = "Download Error! Click \"Exit\" Button Cancel Install!";
constexpr const char* kExitHint = " Click \"Exit\" Button Cancel Install!";

std::string Printed(int value, const char* unit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%s", value, unit);
    return text;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The local file is no internet matter, but when it cannot be made or written the user
// leaves the same way as after an internet error, told what happened.
void ReportFileFailure(DialogTie& tie, const std::string& what)
{
    g_bDownloadOk = 0;
    if (auto dlg = tie.Take()) {
        dlg->GetDlgItem(IDCANCEL)->SetWindowText("Exit");
        dlg->SetDlgItemText(IDC_STATUS, what + kExitHint);
    }
}

std::string Described(const CFileException& error)
{
    char text[kErrorMessageSize] = {};
    error.GetErrorMessage(text, kErrorMessageSize);
    return text;
}

// After every block: the figures in the order the dialog's readers expect them.
void ShowBlock(CDownloadDlg& dlg, const DownloadFigures& figures)
{
    dlg.m_progress.SetPos(figures.progressPosition);
    dlg.SetDlgItemText(IDC_SIZE, Printed(figures.sizeKb, " KB"));
    dlg.SetDlgItemText(IDC_DOWNLOADED, Printed(figures.downloadedKb, " KB"));
    dlg.SetDlgItemText(IDC_RATE, Printed(figures.kbPerSecond, " KB/Second"));
    dlg.SetDlgItemText(IDC_PERCENT, Printed(figures.percent, "%"));
    dlg.SetDlgItemText(IDC_DOWNLOAD, "Install DLL");
}

}  // namespace

unsigned DownloadWorker(void* param)
{
    auto* share = static_cast<std::shared_ptr<DialogTie>*>(param);
    const std::shared_ptr<DialogTie> tie = std::move(*share);
    delete share;

    CInternetSession session;
    std::unique_ptr<CHttpFile> remote;
    CFile local;
    bool completed = false;
    try {
        std::string url;
        std::string stageDir;
        if (auto dlg = tie->Take()) {
            url = dlg->GetDlgItemText(IDC_URL);
            stageDir = dlg->m_strStageDir;
            dlg->SetDlgItemText(IDC_STATUS, kVerifying);
        } else {
            tie->DoneWriting();
            return 0;
        }

        remote.reset(
            session.OpenURL(url.c_str(), 1, INTERNET_FLAG_RELOAD | INTERNET_FLAG_TRANSFER_BINARY));
        g_bDownloadOk = 1;
        const LONGLONG total = remote->Seek(0, CHttpFile::end);
        remote->Seek(0, CHttpFile::begin);

        // Staged under the name the install step derives from the same address.
        const std::string name = FileNameOfUrl(url);
        CFileException openError;
        if (!IsPlainFileName(name)) {
            ReportFileFailure(*tie, "The DLL File name \"" + name + "\" cannot be saved!");
        } else if (!local.Open((stageDir + name).c_str(),
                               CFile::modeCreate | CFile::modeWrite | CFile::typeBinary,
                               &openError)) {
            ReportFileFailure(*tie, Described(openError));
        } else {
            LONGLONG downloaded = 0;
            if (auto dlg = tie->Take()) {
                dlg->SetDlgItemText(IDC_STATUS, kDownloading);
                dlg->m_progress.SetRange32(0, FiguresOf(total, 0, 0).progressUpper);
            }
            const auto start = std::chrono::steady_clock::now();
            char buffer[kBlockSize];
            while (const unsigned got = remote->Read(buffer, kBlockSize)) {
                // Never held across a read: the dialog may close while the server is slow.
                auto dlg = tie->Take();
                if (!dlg || g_bCancel == 1) {
                    local.Close();
                    tie->DoneWriting();
                    remote.reset();
                    if (dlg) {
                        dlg->SetDlgItemText(IDC_STATUS, kCanceled);
                    }
                    AfxEndThread(0);
                }
                local.Write(buffer, got);
                downloaded += got;
                ShowBlock(*dlg, FiguresOf(total, downloaded, SecondsSince(start)));
            }
            completed = true;
        }
    } catch (CInternetException* error) {
        char description[kErrorMessageSize] = {};
        error->GetErrorMessage(description, kErrorMessageSize);
        if (auto dlg = tie->Take()) {
            dlg->SetDlgItemText(IDC_STATUS, description);
            dlg->GetDlgItem(IDCANCEL)->SetWindowText("Exit");
            dlg->SetDlgItemText(IDC_STATUS, kDownloadError);
        }
        g_bDownloadOk = 0;
        error->Delete();
    } catch (CFileException* error) {
        ReportFileFailure(*tie, Described(*error));
        error->Delete();
    }
    // Every ending but the cancel path closes both files here, before the completion.
    remote.reset();
    local.Close();
    tie->DoneWriting();

    // This run's own outcome decides: another worker's error may have cleared the flag.
    if (completed) {
        if (auto dlg = tie->Take()) {
            dlg->SetDlgItemText(IDC_STATUS, kCompleted);
            dlg->GetDlgItem(IDC_DOWNLOAD)->EnableWindow(true);
        }
    }
    session.Close();
    return 0;
}
