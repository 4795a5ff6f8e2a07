// bench_download URL STAGEDIR [SHA256]: downloads URL into STAGEDIR (a folder of the file
// system) twice: through the real download dialog, offscreen, every per-block change made,
// checked against SHA256 when it is given, as for a catalogue row that lists it; and
// through a plain loop of 512-byte reads and writes with no dialog. Prints
// "DIALOG_SECONDS LOOP_SECONDS PEAK_GROWTH_BYTES".

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/Resource.h"
#include "bench/ProcessMemory.h"
#include "download/DownloadDlg.h"
#include "platform/net/Internet.h"
#include "platform/os/File.h"
#include "platform/os/PathMapping.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const char* kCompleted =
    "Download Completed! Click \"Install DLL\" Button Installing DLL File Now! Click \"Cancel\" "
    "Button Cancel Install!";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double ThroughTheDialog(const std::string& url, const std::string& stageDir,
                        const std::string& sha256)
{
    CDownloadDlg dlg;
    dlg.m_strSha256 = sha256;
    dlg.m_strUrl = url;
    dlg.m_strDllName = "bench.dll";
    dlg.m_strSize = "65536KB";
    dlg.m_strStageDir = stageDir;
    Clock::time_point start;
    double seconds = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dlg.GetDlgItemText(IDC_STATUS) == kCompleted) {
            seconds = Seconds(start);
            poll.stop();
            dlg.EndDialog(IDOK);
        }
    });
    QTimer::singleShot(0, [&] {
        start = Clock::now();
        qobject_cast<QPushButton*>(dlg.GetDlgItem(IDC_DOWNLOAD)->Widget())->click();
        poll.start(1);
    });
    dlg.DoModal();
    return seconds;
}

double PlainLoop(const std::string& url, const std::string& path)
{
    const auto start = Clock::now();
    CInternetSession session;
    std::unique_ptr<CHttpFile> remote(
        session.OpenURL(url.c_str(), 1, INTERNET_FLAG_RELOAD | INTERNET_FLAG_TRANSFER_BINARY));
    CFile local;
    local.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    char buffer[512];
    while (const unsigned got = remote->Read(buffer, sizeof buffer)) {
        local.Write(buffer, got);
    }
    local.Close();
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: bench_download URL STAGEDIR [SHA256]\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    CWinApp app;
    const std::string url = argv[1];
    const std::string stageDir = WindowsPathOf(std::filesystem::absolute(argv[2])) + "\\";

    const long before = StatusKiB("VmHWM:");
    const double dialog = ThroughTheDialog(url, stageDir, argc == 4 ? argv[3] : "");
    const long growth = StatusKiB("VmHWM:") - before;
    const double loop = PlainLoop(url, stageDir + "loop.dll");
    std::printf("%.4f %.4f %ld\n", dialog, loop, growth * 1024);
    return 0;
}
