// One search through the main dialog, timed from the Search command to the list filled
// and drawn: bench_search TERM, against the catalogue server that QUENMAR_CATALOG_SERVER
// names. The dialog has made the same search once before, so the connection is open and
// the server's pages are warm, as for a user's second search; the statements the timed
// search sends are the second half of what the connection sent. Prints: milliseconds,
// rows listed, bytes of the listed texts, the first search's peak memory growth in bytes
// (what a user's first search costs: the connection, the rows and their texts) and the
// timed search's (whose memory the first one has mostly left in place).

#include <QAbstractButton>
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/MainDlg.h"
#include "app/Resource.h"
#include "bench/ProcessMemory.h"
#include "platform/ui/WinApp.h"

namespace {

void Search(CMainDlg& dlg, const std::string& term)
{
    dlg.SetDlgItemText(IDC_SEARCH_TEXT, term);
    static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_SEARCH)->Widget())->click();
    QApplication::processEvents();
}

}  // namespace

CWinApp benchApp;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_search TERM\n");
        return 2;
    }
    QApplication qt(argc, argv);
    CMainDlg dlg;
    dlg.Create(CMainDlg::IDD);
    QApplication::processEvents();

    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long rssBeforeFirst = StatusKiB("VmRSS:");
    Search(dlg, argv[1]);
    const long long firstGrowth = (StatusKiB("VmHWM:") - rssBeforeFirst) * 1024LL;

    std::ofstream("/proc/self/clear_refs") << "5";
    const long rssBefore = StatusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    Search(dlg, argv[1]);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long long growth = (StatusKiB("VmHWM:") - rssBefore) * 1024LL;

    const int rows = dlg.m_listResult.GetItemCount();
    long long textBytes = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < static_cast<int>(kDllRecordColumns.size()); ++column) {
            textBytes += static_cast<long long>(dlg.GetResultText(row, column).size());
        }
    }
    std::printf("%.1f %d %lld %lld %lld\n", ms, rows, textBytes, firstGrowth, growth);
    dlg.DestroyWindow();
    return 0;
}
