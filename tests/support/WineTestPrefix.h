#pragma once
// Windows installations that Wine itself made, for tests that run Windows code in Wine:
// a fresh copy for each object, made the current one through WINEPREFIX for as long as
// the object lives (as TestPrefix does for prefixes of our own making).
//
// `wineboot -i` takes ten seconds or more and 1.3 GB, so each build directory keeps one
// prefix per width and Wine version, made once (under a lock: tests run side by side),
// and each object copies it: Wine's images are hard links to that prefix's files, and
// every other file is a copy of its own. Wine never writes into its images in a prefix
// it has set up; a test that changes a file of the copy must replace it (remove it, or
// write another and rename it over), never write into it.

#include <filesystem>

#include "tests/support/ScopedEnvironment.h"

enum class WineArch
{
    win32,  // 32-bit Windows: system32 holds the 32-bit libraries
    win64,  // 64-bit Windows: syswow64 holds them, as the program sees System32
};

class WineTestPrefix
{
public:
    explicit WineTestPrefix(WineArch arch = WineArch::win64);
    // Ends the Wine processes of the copy, then removes it.
    ~WineTestPrefix();
    WineTestPrefix(const WineTestPrefix&) = delete;
    WineTestPrefix& operator=(const WineTestPrefix&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The folder of its 32-bit libraries: drive_c/windows/syswow64 or system32.
    std::filesystem::path LibraryFolder() const;

private:
    WineArch m_arch;
    std::filesystem::path m_path;
    ScopedEnvironment m_winePrefix;
};
