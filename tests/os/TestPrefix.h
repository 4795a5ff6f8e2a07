#pragma once
// Windows installations for tests: a Wine-format prefix in a temporary folder, made the
// current one through WINEPREFIX for as long as the object lives.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

// What a prefix says about its release, the way Wine's winecfg writes it.
struct WindowsRelease
{
    std::string label;
    bool win64 = false;
    std::string ntVersion;                // CurrentVersion under Windows NT; empty: none
    std::optional<uint32_t> majorNumber;  // CurrentMajorVersionNumber
    std::optional<uint32_t> minorNumber;  // CurrentMinorVersionNumber
    std::string version9x;                // VersionNumber under Windows; empty: none
};

// The releases that the tests install, as Wine's winecfg sets them.
namespace releases {
extern const WindowsRelease kWindows95, kWindows98, kWindowsMe, kWindowsNt40, kWindows2000,
    kWindowsXp, kWindowsXp64, kVista, kVista64, kWindows7, kWindows7x64, kWindows8, kWindows8x64,
    kWindows81, kWindows10x64, kWindows10x32;
}

// system.reg of a prefix of that release, in Wine's text format.
std::string SystemRegistryText(const WindowsRelease& release);

class TestPrefix
{
public:
    TestPrefix();  // an empty prefix: a folder and nothing in it
    explicit TestPrefix(const WindowsRelease& release);

    const std::filesystem::path& Path() const { return m_folder.Path(); }

    // Replaces system.reg whole, as Wine does when it saves.
    void WriteSystemRegistry(const std::string& text) const;
    void WriteFile(const std::filesystem::path& relative, const std::string& text = {}) const;

private:
    TemporaryFolder m_folder;
    ScopedEnvironment m_winePrefix;
};
