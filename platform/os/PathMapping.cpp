/*
 * Turns a Windows path into a file-system path in three steps: a drive letter, a leading separator
 * or the current directory picks the starting folder; the rest is split at separators into names,
 * with "." and empty names dropped and ".." undone; then each name is matched case aside against
 * the disk until the first one that is missing. WindowsPathOf goes the other way, only lexically,
 * and always under Z:.
 */
#include "platform/os/PathMapping.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/os/AsciiCase.h"
#include "platform/os/CodePage.h"
#include "platform/os/private/Prefix.h"
#include "platform/os/private/Wow64Redirection.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Compared as characters: in a double-byte code page a trailing byte may equal '|' or '\\'.
constexpr std::string_view kSeparators = "\\/";

// Control characters below 32 and the reserved characters make the whole path map nowhere; ':'
// counts too, since a drive's colon is removed before names are split.
bool IsForbiddenInName(std::string_view name)
{
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 32; }) ||
           FindFirstOfCp(name, "<>:\"|?*") != std::string_view::npos;
}

std::optional<std::filesystem::path> DriveRoot(char letter)
{
    // Drive letters count in either case. Z: is the root whatever the prefix; C: needs a prefix
    // but is not checked to exist; any other letter needs its dosdevices entry to reach a
    // directory.
    const char drive = AsciiLowerCase(letter);
    if (drive == 'z') {
        return std::filesystem::path("/");
    }
    const auto prefix = CurrentPrefix();
    if (prefix.empty()) {
        return std::nullopt;
    }
    if (drive == 'c') {
        return prefix / "drive_c";
    }
    auto link = prefix / "dosdevices" / std::string{drive, ':'};
    std::error_code error;
    if (!std::filesystem::is_directory(link, error)) {
        return std::nullopt;
    }
    return link;
}

// The name in `directory` that equals `name` case aside: `name` itself when it exists
// as written, otherwise the first such name in byte order, so the choice does not hang
// on the order of the directory.
std::optional<std::string> FindOnDisk(const std::filesystem::path& directory,
                                      const std::string& name)
{
    // symlink_status keeps a dangling link at the exact spelling from being passed over for
    // another name.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(directory / name, error))) {
        return name;
    }
    const auto folded = FoldCase(Utf16FromAnsi(name));
    std::optional<std::string> found;
    // On an unreadable directory the iterator starts at its end and nothing is found. Example: for
    // "readme.txt" among "ReadMe.txt" and "README.TXT", the latter wins, since 'E' sorts before
    // 'e'.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::string candidate = entry.path().filename().string();
        if (FoldCase(Utf16FromAnsi(candidate)) == folded && (!found || candidate < *found)) {
            found = std::move(candidate);
        }
    }
    return found;
}

}  // namespace

std::optional<std::filesystem::path> UnixPathOf(std::string_view windowsPath)
{
    std::filesystem::path path;
    bool relative = false;
    bool driveC = false;
    if (windowsPath.size() >= 2 && windowsPath[1] == ':' && IsAsciiLetter(windowsPath[0])) {
        auto root = DriveRoot(windowsPath[0]);
        if (!root) {
            return std::nullopt;
        }
        path = std::move(*root);
        driveC = windowsPath[0] == 'c' || windowsPath[0] == 'C';
        windowsPath.remove_prefix(2);
    } else if (windowsPath.size() >= 2 && IsSeparator(windowsPath[0]) &&
               IsSeparator(windowsPath[1])) {
        return std::nullopt;  // \\server\share and the device namespaces
    } else if (!windowsPath.empty() && IsSeparator(windowsPath[0])) {
        path = "/";  // the root of the current drive, which is Z:
    } else {
        // A path with no drive and no leading separator starts at the current directory, and only
        // there may ".." climb above the start.
        std::error_code error;
        path = std::filesystem::current_path(error);
        if (error) {
            return std::nullopt;
        }
        relative = true;
    }

    std::vector<std::string> names;
    while (!windowsPath.empty()) {
        const auto end = std::min(FindFirstOfCp(windowsPath, kSeparators), windowsPath.size());
        const std::string name(windowsPath.substr(0, end));
        windowsPath.remove_prefix(std::min(end + 1, windowsPath.size()));
        if (IsForbiddenInName(name)) {
            return std::nullopt;
        }
        if (name.empty() || name == ".") {
            continue;
        }
        if (name == "..") {
            // Above a drive's root is its root; above the current directory, its parent.
            if (!names.empty()) {
                names.pop_back();
            } else if (relative) {
                path = path.parent_path();
            }
            continue;
        }
        names.push_back(name);
    }
    // Redirection works on the cleaned names of a C: path, before any of them is matched on disk.
    if (driveC) {
        RedirectForWow64(names);
    }

    // Once a name is missing, nothing under it can exist, so the rest are appended as written
    // without reading directories.
    bool onDisk = true;
    for (const auto& name : names) {
        if (onDisk) {
            if (auto found = FindOnDisk(path, name)) {
                path /= *found;
                continue;
            }
            onDisk = false;
        }
        path /= name;
    }
    return path;
}

std::string WindowsPathOf(const std::filesystem::path& unixPath)
{
    // Only lexical, with no check that the path exists: "/home/a/../b" gives "Z:\home\b".
    std::string path = "Z:" + unixPath.lexically_normal().string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
