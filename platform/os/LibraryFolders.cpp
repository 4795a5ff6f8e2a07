#include "platform/os/private/LibraryFolders.h"

#include <array>
#include <system_error>

#include "platform/os/CodePage.h"
#include "platform/os/private/Prefix.h"
#include "platform/os/private/Wow64.h"

namespace {

// Where Wine installs its libraries, by distribution: the upstream layout, Debian's
// multiarch folders and a build installed by hand.
constexpr std::array kWineLibraryRoots = {
    "/usr/lib/wine",
    "/usr/lib/i386-linux-gnu/wine",
    "/usr/lib/x86_64-linux-gnu/wine",
    "/usr/lib32/wine",
    "/usr/lib64/wine",
    "/usr/local/lib/wine",
};

// A folder's entries are names from the disk, which anyone may have filled: past this
// many the rest are not looked at.
constexpr std::size_t kMostFolderEntries = 1u << 16;

std::map<std::u16string, std::string> FilesIn(const std::filesystem::path& folder)
{
    std::map<std::u16string, std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    std::size_t seen = 0;
    for (auto entry = entries; !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        if (++seen > kMostFolderEntries) {
            break;
        }
        std::string name = entry->path().filename().string();
        auto key = FoldCase(Utf16FromAnsi(name));
        // Two spellings of one name: the first in byte order, whatever the folder's order.
        auto [at, added] = files.try_emplace(std::move(key), name);
        if (!added && name < at->second) {
            at->second = std::move(name);
        }
    }
    return files;
}

}  // namespace

std::u16string LibraryKey(std::string_view name)
{
    std::string file(name);
    if (file.find('.') == std::string::npos) {
        file += ".dll";
    } else if (file.back() == '.') {
        file.pop_back();
    }
    return FoldCase(Utf16FromAnsi(file));
}

LibraryFolders::LibraryFolders(const std::filesystem::path& programFolder, bool wide)
{
    const auto windows = CurrentPrefix() / "drive_c" / "windows";
    const char* system = !wide && IsWow64Installation() ? "syswow64" : "system32";
    for (const auto& folder : {programFolder, windows / system, windows}) {
        m_folders.push_back({folder, FilesIn(folder), false});
    }
    const char* wineFolder = wide ? "x86_64-windows" : "i386-windows";
    for (const char* root : kWineLibraryRoots) {
        const auto folder = std::filesystem::path(root) / wineFolder;
        m_folders.push_back({folder, FilesIn(folder), true});
    }
}

std::vector<FoundLibrary> LibraryFolders::Candidates(std::string_view name) const
{
    std::vector<FoundLibrary> candidates;
    if (name.find_first_of("/\\") != std::string_view::npos) {
        return candidates;
    }
    const auto key = LibraryKey(name);
    for (const auto& folder : m_folders) {
        const auto found = folder.files.find(key);
        if (found != folder.files.end()) {
            candidates.push_back({folder.path / found->second, folder.wineOwn});
        }
    }
    return candidates;
}
