#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Folders that appear whole or not at all. One is made under a name of its own beside the
// place it goes (`place` plus ".making-" and six characters) and renamed into place when
// complete, never over anything that stands there: a program killed half-way leaves a
// scratch folder under that name, which nobody takes for the folder itself.

#include <filesystem>
#include <functional>
#include <vector>

// Makes a scratch folder, has `fill` fill it and renames it into place. False when the
// scratch could not be made, `fill` failed or something took the place meanwhile; the
// scratch folder is gone then.
bool MakeFolderWhole(const std::filesystem::path& place,
                     const std::function<bool(const std::filesystem::path& scratch)>& fill);

// The scratch folders of `place` that are there now: those of makings that were killed
// half-way, unless a making runs at this moment.
std::vector<std::filesystem::path> ScratchFoldersOf(const std::filesystem::path& place);
