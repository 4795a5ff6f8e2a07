// A million rows through the result list: AddResultRow for each, then SelectLastResult,
// until the list has drawn. Prints the time and the peak memory growth against the
// bytes of the rows' texts.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/MainDlg.h"
#include "bench/ProcessMemory.h"
#include "platform/ui/WinApp.h"

namespace {

// Rows shaped like the catalogue's: a name, a description, a company, a copyright line...
DllRecord MakeRecord(int i)
{
    const std::string stem = "lib" + std::to_string(i % 30000);
    return {stem + ".dll",
            stem + " library",
            "Microsoft Corporation",
            "Copyright (c) Microsoft Corporation. All rights reserved.",
            "6.1.7601." + std::to_string(17000 + i % 5000),
            i % 3 ? "English" : "Chinese (Simplified)",
            std::to_string(40 + i % 900) + "KB",
            "2011-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10)};
}

}  // namespace

CWinApp benchApp;

int main(int argc, char** argv)
{
    constexpr int kRows = 1'000'000;
    QApplication qt(argc, argv);
    CMainDlg dlg;
    dlg.Create(CMainDlg::IDD);
    qt.processEvents();

    const long rssBefore = StatusKiB("VmRSS:");
    long long textBytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRows; ++i) {
        const DllRecord record = MakeRecord(i);
        for (auto field : kDllRecordColumns) {
            textBytes += (record.*field).size();
        }
        dlg.AddResultRow(i, record);
    }
    dlg.SelectLastResult();
    qt.processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double growth = (StatusKiB("VmHWM:") - rssBefore) * 1024.0;

    std::printf("list: %d rows, %.1f MB of text, %.2f s, peak memory growth %.1f MB\n", kRows,
                textBytes / 1e6, seconds, growth / 1e6);
    std::printf("bench list: %.2f s (target 2)\n", seconds);
    std::printf("bench list_memory: ratio %.2f (target 2.5)\n", growth / textBytes);
    dlg.DestroyWindow();
    return 0;
}
