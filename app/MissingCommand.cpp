#include "app/MissingCommand.h"

#include <cstdio>
#include <string_view>

#include "app/MissingReport.h"
#include "platform/os/CodePage.h"

bool IsMissingCommand(int argc, char** argv)
{
    return argc >= 2 && std::string_view(argv[1]) == "--missing";
}

int RunMissingCommand(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: Quenmar --missing PROGRAM\n", stderr);
        return 2;
    }
    // Names compare by the locale's code page, as in the window.
    SelectAnsiCodePage();
    const LibraryScan scan = ScanMissingLibraries(argv[2]);
    if (scan.outcome != LibraryScanOutcome::scanned) {
        std::fprintf(stderr, "Quenmar: %s\n", NotAnImageText(argv[2], scan.outcome).c_str());
        return 2;
    }
    for (const auto& library : scan.missing) {
        std::printf("%s\n", MissingLine(library).c_str());
    }
    if (scan.cut) {
        std::fprintf(stderr, "Quenmar: %s", kScanCutText);
    }
    return scan.missing.empty() ? 0 : 1;
}
