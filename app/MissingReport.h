#pragma once
// What the user is told of a program's missing libraries, in the window and on the
// command line alike.

#include <string>

#include "platform/os/MissingLibraries.h"

// One line: the name, the chain of libraries that needs it (left out in the middle past
// `longestChain` characters) and, for a delay-loaded one, that it may be needed.
std::string MissingLine(const MissingLibrary& library, std::size_t longestChain = 4096);

// The message box's text: the missing names of `program`, at most `mostLines` of them,
// with how many more there are.
std::string MissingBoxText(const std::string& program, const LibraryScan& scan,
                           std::size_t mostLines = 15);

// Said when the scan met one of its bounds.
inline constexpr const char* kScanCutText =
    "The program has more libraries than Quenmar reads: more may be missing.\n";

// The message box's text when nothing is missing.
std::string NothingMissingText(const std::string& program);

// The message box's text for a file that is no Windows image, or cannot be read.
std::string NotAnImageText(const std::string& path, LibraryScanOutcome outcome);
