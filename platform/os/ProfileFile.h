#pragma once
// A program's settings file, read as the profile functions read an INI file: `[section]`
// lines, `key = value` lines under them, `#` and `;` comments and blank lines. Names are
// matched as written; whitespace around names and values does not count. The file comes
// from the user and is checked line by line: a line that cannot be used is said and
// skipped, and the rest of the file still counts.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A key that the program reads, and what it accepts as its value.
struct ProfileKey
{
    std::string_view section;
    std::string_view key;
    // Null when the value is usable; otherwise what is wrong with it, worded to follow the
    // quoted line ("is not HOST:PORT").
    const char* (*reject)(std::string_view value);
};

struct ProfileValue
{
    std::string section;
    std::string key;
    std::string value;
};

struct ProfileRead
{
    // The usable values, in the order of the file; a key appears at most once.
    std::vector<ProfileValue> values;
    // One line each, without a newline, naming the file and the line number where there
    // is one: `FILE:3: "server = localhost" is not HOST:PORT; the line is ignored`.
    std::vector<std::string> complaints;
};

// Larger files are not read at all: a settings file holds a few lines.
inline constexpr std::size_t kProfileFileLimit = 64 * 1024;

// Reads `file` against the keys the program knows. A missing file is no complaint: it
// has no values. One that cannot be read, is no regular file or is larger than
// kProfileFileLimit is one complaint, and no values.
ProfileRead ReadProfileFile(const std::filesystem::path& file, std::span<const ProfileKey> keys);
