/*
 * Builds a folder under a scratch name beside its final place and moves it in with one rename that
 * never replaces, so the place either lacks the folder or holds it whole. A failed fill or a taken
 * place removes the scratch folder. ScratchFoldersOf lists folders beside the place whose names
 * follow the same scratch pattern.
 */
#include "platform/os/private/WholeFolder.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <system_error>

namespace {

std::string ScratchStem(const std::filesystem::path& place)
{
    return place.filename().string() + ".making-";
}

constexpr std::size_t kRandomCharacters = 6;  // mkdtemp's XXXXXX

}  // namespace

bool MakeFolderWhole(const std::filesystem::path& place,
                     const std::function<bool(const std::filesystem::path& scratch)>& fill)
{
    std::error_code error;
    // Errors are ignored here: with no parent folder, mkdtemp fails next.
    std::filesystem::create_directories(place.parent_path(), error);
    std::string scratch =
        (place.parent_path() / (ScratchStem(place) + std::string(kRandomCharacters, 'X'))).string();
    if (!mkdtemp(scratch.data())) {
        return false;
    }
    // RENAME_NOREPLACE: a plain rename would put the folder over an empty one standing there.
    if (fill(scratch) &&
        renameat2(AT_FDCWD, scratch.c_str(), AT_FDCWD, place.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Also reached when the place already exists: the scratch folder is removed and the existing
    // one is left alone.
    std::filesystem::remove_all(scratch, error);
    return false;
}

std::vector<std::filesystem::path> ScratchFoldersOf(const std::filesystem::path& place)
{
    const std::string stem = ScratchStem(place);
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(place.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // A link of that name is not ours: never followed, never removed.
        if (name.size() == stem.size() + kRandomCharacters && name.starts_with(stem) &&
            entry.is_directory(error) && !entry.is_symlink(error)) {
            found.push_back(entry.path());
        }
    }
    return found;
}
