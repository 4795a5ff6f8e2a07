#pragma once
// Windows paths over the prefix, the way Wine maps them: C: is <prefix>/drive_c, Z: is
// the root of the file system, any other drive is <prefix>/dosdevices/<letter>: where
// that link is present. A 32-bit program in a 64-bit prefix sees C:\windows\System32
// through the WOW64 file system redirector (Wow64Redirection.h).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file-system path of a Windows path. Each name that exists is matched case aside
// against what is on disk; the first one that does not exist, and everything after it,
// is kept as written. A path that maps nowhere (no such drive, a network path, a name
// that Windows forbids) gives none.
std::optional<std::filesystem::path> UnixPathOf(std::string_view windowsPath);

// The Z:\ path of an absolute file-system path.
std::string WindowsPathOf(const std::filesystem::path& unixPath);
