/*
 * Defines the releases the tests install, renders one of them as Wine's system.reg text, and
 * builds prefixes. The constructor points WINEPREFIX at a fresh temporary folder, and the release
 * constructor adds the drive_c folders and the registry. Every file goes through WriteFile, which
 * makes the parent folders and throws when the text cannot be flushed. WriteSystemRegistry writes
 * a sibling file and renames it over system.reg.
 */
#include "tests/os/TestPrefix.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace releases {
// label, win64, CurrentVersion, major and minor numbers, VersionNumber
const WindowsRelease kWindows95{"Windows 95", false, "", {}, {}, "4.0.950"};
// The 9x releases have no NT version; they carry only VersionNumber.
const WindowsRelease kWindows98{"Windows 98", false, "", {}, {}, "4.10.2222"};
const WindowsRelease kWindowsMe{"Windows Me", false, "", {}, {}, "4.90.3000"};
// Among the NT releases, only the two Windows 10 ones have the major and minor number values as
// well as CurrentVersion.
const WindowsRelease kWindowsNt40{"Windows NT 4.0", false, "4.0", {}, {}, ""};
const WindowsRelease kWindows2000{"Windows 2000", false, "5.0", {}, {}, ""};
const WindowsRelease kWindowsXp{"Windows XP", false, "5.1", {}, {}, ""};
const WindowsRelease kWindowsXp64{"Windows XP 64-bit", true, "5.2", {}, {}, ""};
const WindowsRelease kVista{"Windows Vista", false, "6.0", {}, {}, ""};
const WindowsRelease kVista64{"Windows Vista 64-bit", true, "6.0", {}, {}, ""};
const WindowsRelease kWindows7{"Windows 7", false, "6.1", {}, {}, ""};
const WindowsRelease kWindows7x64{"Windows 7 64-bit", true, "6.1", {}, {}, ""};
const WindowsRelease kWindows8{"Windows 8", false, "6.2", {}, {}, ""};
const WindowsRelease kWindows8x64{"Windows 8 64-bit", true, "6.2", {}, {}, ""};
const WindowsRelease kWindows81{"Windows 8.1 64-bit", true, "6.3", {}, {}, ""};
const WindowsRelease kWindows10x64{"Windows 10 64-bit", true, "10.0", 10, 0, ""};
// Here the text and the numbers disagree: 6.3 against 10.0.
const WindowsRelease kWindows10x32{"Windows 10", false, "6.3", 10, 0, ""};
}  // namespace releases

std::string SystemRegistryText(const WindowsRelease& release)
{
    std::ostringstream text;
    text << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch="
         << (release.win64 ? "win64" : "win32") << "\n\n";
    // Every prefix gets this Internet Explorer key, whatever the release; the timestamps are
    // fixed.
    text << "[Software\\\\Microsoft\\\\Internet Explorer] 1765497600\n#time=1dc6b1f7b000000\n"
            "\"Version\"=\"8.0.7601.17514\"\n\n";
    // Only releases with a 9x version get the Windows\CurrentVersion key.
    if (!release.version9x.empty()) {
        text << "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion] 1765497600\n"
             << "#time=1dc6b1f7b000000\n"
             << "\"ProductName\"=\"Microsoft " << release.label << "\"\n"
             << "\"SubVersionNumber\"=\" A\"\n"
             << "\"VersionNumber\"=\"" << release.version9x << "\"\n\n";
    }
    // The Windows NT\CurrentVersion key is always written. For 9x releases it holds only
    // ProductName and SystemRoot.
    text << "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1765497600\n"
         << "#time=1dc6b1f7b000000\n";
    if (!release.ntVersion.empty()) {
        text << "\"CSDVersion\"=\"\"\n\"CurrentBuildNumber\"=\"7601\"\n";
        // Written in hex, so 10 becomes dword:a. std::hex stays set for the rest of the stream.
        if (release.majorNumber) {
            text << "\"CurrentMajorVersionNumber\"=dword:" << std::hex << *release.majorNumber
                 << "\n";
        }
        if (release.minorNumber) {
            text << "\"CurrentMinorVersionNumber\"=dword:" << std::hex << *release.minorNumber
                 << "\n";
        }
        text << "\"CurrentVersion\"=\"" << release.ntVersion << "\"\n";
    }
    text << "\"ProductName\"=\"Microsoft " << release.label << "\"\n"
         << "\"SystemRoot\"=\"C:\\\\windows\"\n";
    return text.str();
}

// m_folder is declared first, so its path exists before WINEPREFIX is set, and it is destroyed
// after WINEPREFIX is put back.
TestPrefix::TestPrefix() : m_winePrefix("WINEPREFIX", m_folder.Path().c_str()) {}

// Delegating first means WINEPREFIX already names the folder when the registry is written.
TestPrefix::TestPrefix(const WindowsRelease& release) : TestPrefix()
{
    std::filesystem::create_directories(Path() / "drive_c" / "windows" / "system32");
    std::filesystem::create_directories(Path() / "drive_c" / "ProgramData");
    // Only 64-bit prefixes get syswow64.
    if (release.win64) {
        std::filesystem::create_directories(Path() / "drive_c" / "windows" / "syswow64");
    }
    WriteSystemRegistry(SystemRegistryText(release));
}

void TestPrefix::WriteSystemRegistry(const std::string& text) const
{
    // Writing a sibling and renaming it replaces system.reg in one step, so a reader sees either
    // the old file or the new one.
    WriteFile("system.reg.new", text);
    std::filesystem::rename(Path() / "system.reg.new", Path() / "system.reg");
}

void TestPrefix::WriteFile(const std::filesystem::path& relative, const std::string& text) const
{
    // For "system.reg.new" the parent is the prefix folder itself.
    std::filesystem::create_directories((Path() / relative).parent_path());
    std::ofstream file(Path() / relative, std::ios::binary);
    file << text;
    // Fails if either the open or the write failed. An empty text still creates an empty file.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + relative.string());
    }
}
