#pragma once
// Which libraries a Windows program lacks in the Windows installation: its imports and
// those of every library it would load, resolved as the loader of its width resolves
// them here, without running anything of it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MissingLibrary
{
    // The importer's spelling of the name; the first entry of `chain` is the program's
    // file name, each next one a library that the one before imports, and the last one
    // is `name` itself. A chain longer than kLongestChain keeps its ends, with "..." for
    // the libraries left out between them.
    std::string name;
    std::vector<std::string> chain;
    // Only the delay-load table asks for it, or for a library on its chain: the program
    // may start without it and fail when it first calls into it.
    bool delayLoaded = false;
};

enum class LibraryScanOutcome
{
    scanned,
    unreadable,  // no such file, no regular file, or a link (never followed)
    notAnImage,  // no Windows image, or one whose tables contradict themselves
};

struct LibraryScan
{
    LibraryScanOutcome outcome = LibraryScanOutcome::scanned;
    // Each name once, by its shortest chain; those that the program cannot start without
    // first, then the delay-loaded ones, each part in the order the scan met them.
    std::vector<MissingLibrary> missing;
    // The scan met one of its bounds: the libraries past it were not read, or the names
    // past it not told.
    bool cut = false;
};

// No program's closure comes near these; they keep the scan's time and memory within
// reach whatever the files say: libraries read, bytes read from their files, names held
// from their import tables, missing names told, and the entries of a chain.
constexpr std::size_t kMostScannedLibraries = 2048;
constexpr uint64_t kMostBytesRead = uint64_t{2} << 30;
constexpr std::size_t kMostHeldNames = 1u << 17;
constexpr std::size_t kMostMissingLibraries = 1024;
constexpr std::size_t kLongestChain = 24;

// Scans the program or library at `path`, a Windows path or a path of this file system.
// Its folder, the system directory of its width, the Windows directory and Wine's own
// libraries of that width are searched, in that order, with names compared case aside.
LibraryScan ScanMissingLibraries(std::string_view path);

// "game.exe -> physics.dll -> cudart32.dll", with the middle left out as "..." when the
// whole would pass `longest` characters.
std::string ChainText(const MissingLibrary& library, std::size_t longest = 4096);
