#include "download/DownloadWorker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "download/DownloadBound.h"
#include "download/DownloadDlg.h"
#include "download/DownloadFigures.h"
#include "download/DownloadFlags.h"
#include "download/DownloadHash.h"
#include "download/FileName.h"
#include "download/ListedDigest.h"
#include "platform/net/Internet.h"
#include "platform/os/File.h"
#include "platform/os/WindowsImage.h"
#include "platform/ui/Thread.h"

namespace {

constexpr unsigned kBlockSize = 512;
constexpr unsigned kErrorMessageSize = 255;
// A Windows image's headers begin within its first page.
constexpr std::size_t kImageHeadSize = 4096;
// Blocks are written to the staged file in pieces of this size: a system call for each
// 512-byte block was the larger part of what a download costs beyond the transfer.
constexpr std::size_t kWriteSize = 64 * 1024;

constexpr const char* kVerifying = "Verifing the download address...";
constexpr const char* kDownloading = "Downloading...";
constexpr const char* kCanceled = "Canceled!";
constexpr const char* kCompleted =
    "Download Completed! Click \"Install DLL\" Button Installing DLL File Now! Click \"Cancel\" "
    "Button Cancel Install!";
constexpr const char* kDownloadError = "Download Error! Click \"Exit\" Button Cancel Install!";
constexpr const char* kExitHint = " Click \"Exit\" Button Cancel Install!";
constexpr const char* kNotALibrary = "The file that the server sent is not a Windows library!";
constexpr const char* kNotTheListedFile =
    "The file that the server sent is not the one the catalogue lists!";
constexpr const char* kUnusableDigest =
    "The catalogue lists a SHA-256 for the DLL File that is not a valid one!";

// How a run ends, apart from the cancel between blocks, which ends the thread at once.
enum class Ending
{
    completed,
    failed,   // the dialog says why
    stopped,  // the user stopped it while it waited for the server, or the dialog went
};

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

// The internet-error ending: the description shows for an instant, then the error text.
void ReportDownloadError(DialogTie& tie, const std::string& description)
{
    if (auto dlg = tie.Take()) {
        dlg->SetDlgItemText(IDC_STATUS, description);
        dlg->GetDlgItem(IDCANCEL)->SetWindowText("Exit");
        dlg->SetDlgItemText(IDC_STATUS, kDownloadError);
    }
    g_bDownloadOk = 0;
}

// The local file is no internet matter, but when it cannot be made or written, or what
// arrived is no library, the user leaves the same way as after an internet error, told
// what happened.
void ReportFileFailure(DialogTie& tie, const std::string& what)
{
    g_bDownloadOk = 0;
    if (auto dlg = tie.Take()) {
        dlg->GetDlgItem(IDCANCEL)->SetWindowText("Exit");
        dlg->SetDlgItemText(IDC_STATUS, what + kExitHint);
    }
}

template <class Exception>
std::string Described(const Exception& error)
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

// Writes what arrived since the last write to the staged file and adds it to the digest
// as it goes: no second pass over the file.
void WriteAndHash(std::string& unwritten, CFile& local, std::optional<DownloadHash>& hash)
{
    local.Write(unwritten.data(), static_cast<unsigned>(unwritten.size()));
    if (hash) {
        hash->Add(unwritten.data(), static_cast<unsigned>(unwritten.size()));
    }
    unwritten.clear();
}

// What the worker takes from its dialog when it starts.
struct Request
{
    std::string url;
    std::string stageDir;
    std::string listedSize;
    ListedDigest digest;
};

// Reads the body into the staged file, whole or not at all: only a complete download of
// a Windows library takes the library's name, and only while the dialog still holds the
// tie, so that a worker cut off from its dialog never replaces a later one's file.
Ending Download(DialogTie& tie, CHttpFile& remote, LONGLONG total, const Request& request,
                CFile& local)
{
    const int64_t bound = DownloadBound(total, request.listedSize);
    LONGLONG downloaded = 0;
    std::string head;
    if (auto dlg = tie.Take()) {
        dlg->SetDlgItemText(IDC_STATUS, kDownloading);
        dlg->m_progress.SetRange32(0, FiguresOf(total, 0, 0).progressUpper);
    }
    std::optional<DownloadHash> hash;
    if (request.digest.kind == ListedDigest::Kind::sha256) {
        hash.emplace();
    }
    std::string unwritten;
    unwritten.reserve(kWriteSize);
    const auto start = std::chrono::steady_clock::now();
    char buffer[kBlockSize];
    while (const unsigned got = remote.Read(buffer, kBlockSize)) {
        if (downloaded + got > bound) {
            ReportDownloadError(tie, "The server sent more than the file can hold.");
            return Ending::failed;
        }
        // Never held across a read: the dialog may close while the server is slow.
        auto dlg = tie.Take();
        if (!dlg || g_bCancel == 1) {
            local.Abort();
            tie.DoneWriting();
            if (dlg) {
                dlg->SetDlgItemText(IDC_STATUS, kCanceled);
            }
            AfxEndThread(0);
        }
        head.append(buffer, std::min<std::size_t>(got, kImageHeadSize - head.size()));
        unwritten.append(buffer, got);
        if (unwritten.size() >= kWriteSize) {
            WriteAndHash(unwritten, local, hash);
        }
        downloaded += got;
        ShowBlock(*dlg, FiguresOf(total, downloaded, SecondsSince(start)));
    }
    WriteAndHash(unwritten, local, hash);
    // Whatever else the file is, it is not what the catalogue vouches for.
    if (hash && !hash->Matches(request.digest.bytes)) {
        ReportFileFailure(tie, kNotTheListedFile);
        return Ending::failed;
    }
    if (!LooksLikeWindowsImage(head)) {
        ReportFileFailure(tie, kNotALibrary);
        return Ending::failed;
    }
    auto dlg = tie.Take();
    if (!dlg) {
        return Ending::stopped;
    }
    local.Close();
    return Ending::completed;
}

}  // namespace

unsigned DownloadWorker(void* param)
{
    auto* share = static_cast<std::shared_ptr<DialogTie>*>(param);
    const std::shared_ptr<DialogTie> tie = std::move(*share);
    delete share;

    CInternetSession session;
    // Cancel and the dialog's closing end the session, which ends any wait for the server.
    const DialogTie::Waker waker(*tie, [&session] { session.Close(); });
    std::unique_ptr<CHttpFile> remote;
    CFile local;
    Ending ending = Ending::failed;
    try {
        Request request;
        if (auto dlg = tie->Take()) {
            request = {dlg->GetDlgItemText(IDC_URL), dlg->m_strStageDir, dlg->m_strSize,
                       ReadListedDigest(dlg->m_strSha256)};
            dlg->SetDlgItemText(IDC_STATUS, kVerifying);
        } else {
            tie->DoneWriting();
            return 0;
        }
        // Nothing is fetched for a row that claims a check which cannot be made.
        if (request.digest.kind == ListedDigest::Kind::malformed) {
            ReportFileFailure(*tie, kUnusableDigest);
            tie->DoneWriting();
            return 0;
        }

        remote.reset(session.OpenURL(request.url.c_str(), 1,
                                     INTERNET_FLAG_RELOAD | INTERNET_FLAG_TRANSFER_BINARY));
        g_bDownloadOk = 1;
        const LONGLONG total = remote->Seek(0, CHttpFile::end);
        remote->Seek(0, CHttpFile::begin);

        // Staged under the name the install step derives from the same address.
        const std::string name = FileNameOfUrl(request.url);
        CFileException openError;
        if (!IsPlainFileName(name)) {
            ReportFileFailure(*tie, "The DLL File name \"" + name + "\" cannot be saved!");
        } else if (!local.Open((request.stageDir + name).c_str(),
                               CFile::modeCreate | CFile::modeWrite | CFile::typeBinary,
                               &openError)) {
            ReportFileFailure(*tie, Described(openError));
        } else {
            ending = Download(*tie, *remote, total, request, local);
        }
    } catch (CInternetException* error) {
        if (tie->Stopped()) {
            ending = Ending::stopped;
        } else {
            ReportDownloadError(*tie, Described(*error));
        }
        error->Delete();
    } catch (CFileException* error) {
        ReportFileFailure(*tie, Described(*error));
        error->Delete();
    }
    // Whatever did not complete leaves nothing under the library's name.
    local.Abort();
    remote.reset();
    tie->DoneWriting();

    // This run's own outcome decides: another worker's error may have cleared the flag.
    if (auto dlg = tie->Take(); dlg && ending != Ending::failed) {
        if (ending == Ending::completed) {
            dlg->SetDlgItemText(IDC_STATUS, kCompleted);
            dlg->GetDlgItem(IDC_DOWNLOAD)->EnableWindow(true);
        } else {
            dlg->SetDlgItemText(IDC_STATUS, kCanceled);
        }
    }
    session.Close();
    return 0;
}
