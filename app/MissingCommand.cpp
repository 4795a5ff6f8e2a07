/*
 * Runs the scan behind --missing without a window. It prints each missing library on standard
 * output, sends an unreadable file or a cut scan to standard error, and turns the result into the
 * exit code.
 */
#include "app/MissingCommand.h"

#include <cstdio>

#include "app/MissingReport.h"
#include "platform/os/AppName.h"
#include "platform/os/CodePage.h"

int RunMissingCommand(const std::string& program)
{
    // Names compare by the locale's code page, as in the window.
    SelectAnsiCodePage();
    const char* name = AfxGetAppName().c_str();
    const LibraryScan scan = ScanMissingLibraries(program);
    if (scan.outcome != LibraryScanOutcome::scanned) {
        std::fprintf(stderr, "%s: %s\n", name, NotAnImageText(program, scan.outcome).c_str());
        return 2;
    }
    for (const auto& library : scan.missing) {
        std::printf("%s\n", MissingLine(library).c_str());
    }
    // A cut scan still exits by what it found, 0 or 1, and only adds the warning.
    if (scan.cut) {
        std::fprintf(stderr, "%s: %s", name, kScanCutText);
    }
    return scan.missing.empty() ? 0 : 1;
}
