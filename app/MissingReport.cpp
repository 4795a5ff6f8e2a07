/*
 * Builds the texts that report a scan's result for both the message boxes and the command line.
 * MissingLine is the per-library line both use; the box passes a shorter chain limit, and the
 * command line keeps the long default.
 */
#include "app/MissingReport.h"

namespace {

// A chain in the box fits the box's width; the command line gives it whole.
constexpr std::size_t kLongestChainInBox = 90;

}  // namespace

std::string MissingLine(const MissingLibrary& library, std::size_t longestChain)
{
    std::string line = library.name + ": " + ChainText(library, longestChain);
    if (library.delayLoaded) {
        line += " (delay-loaded: may be needed)";
    }
    return line;
}

std::string MissingBoxText(const std::string& program, const LibraryScan& scan,
                           std::size_t mostLines)
{
    std::string text = program + " needs libraries that this Windows installation lacks:\n\n";
    // Example: with 20 missing names and mostLines 15, the box lists 15 and adds "and 5 more".
    for (std::size_t i = 0; i < scan.missing.size() && i < mostLines; ++i) {
        text += MissingLine(scan.missing[i], kLongestChainInBox) + "\n";
    }
    if (scan.missing.size() > mostLines) {
        text += "and " + std::to_string(scan.missing.size() - mostLines) + " more\n";
    }
    if (scan.cut) {
        text += kScanCutText;
    }
    // Needs at least one missing name, and FindMissingLibraries calls this only after checking for
    // that.
    text += "\nThe catalogue is searched for " + scan.missing.front().name + ".";
    return text;
}

std::string NothingMissingText(const std::string& program)
{
    return program + " finds every library it imports in this Windows installation.";
}

std::string NotAnImageText(const std::string& path, LibraryScanOutcome outcome)
{
    // Every outcome other than unreadable, including scanned, gives the "not a Windows program"
    // text.
    return outcome == LibraryScanOutcome::unreadable
               ? path + " cannot be read."
               : path + " is not a Windows program or library.";
}
