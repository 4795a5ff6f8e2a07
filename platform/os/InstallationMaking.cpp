/*
 * Makes the current prefix's Windows installation when nothing stands at its path. MissingPrefix
 * decides whether there is work, a folder lock in the prefix's parent lets one making run at a
 * time across processes, and the check is repeated under the lock. Scratch folders of earlier
 * makings are cleared, ending Wine in them first when Wine is found. MakeFolderWhole then builds
 * the installation through a callback, either wineboot or the default profile. Failures go to
 * standard error and the program carries on.
 */
#include "platform/os/InstallationMaking.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/os/private/DefaultProfile.h"
#include "platform/os/private/FolderLock.h"
#include "platform/os/private/MissingInstallation.h"
#include "platform/os/private/Prefix.h"
#include "platform/os/private/WholeFolder.h"

namespace {

// The current prefix when nothing stands at its name, not even a link. Wine refuses a
// relative WINEPREFIX, and so do we.
std::optional<std::filesystem::path> MissingPrefix()
{
    auto prefix = CurrentPrefix();
    std::error_code error;
    if (prefix.empty() || !prefix.is_absolute() ||
        std::filesystem::exists(std::filesystem::symlink_status(prefix, error))) {
        return std::nullopt;
    }
    return prefix;
}

void Say(const std::string& line)
{
    std::fprintf(stderr, "Quenmar: %s\n", line.c_str());
}

// Scratch folders of makings that were killed: their Wine programs may still run in them.
void RemoveScratchFolders(const std::filesystem::path& prefix,
                          const std::optional<WineCommands>& wine, const WinebootLimits& limits)
{
    for (const auto& scratch : ScratchFoldersOf(prefix)) {
        if (wine) {
            EndWineIn(*wine, scratch, limits.wineserver);
        }
        std::error_code error;
        std::filesystem::remove_all(scratch, error);
    }
}

void MakeWithWine(const std::filesystem::path& prefix, const WineCommands& wine,
                  const WinebootLimits& limits)
{
    std::string failure;
    // The lambda keeps wineboot's message, so an empty failure with made false means the folder
    // step failed, not Wine.
    const bool made = MakeFolderWhole(prefix, [&](const std::filesystem::path& scratch) {
        failure = MakeWithWineboot(wine, scratch, limits);
        return failure.empty();
    });
    if (!made) {
        Say("Wine could not make the Windows installation in " + prefix.string() + ": " +
            (failure.empty() ? "its folder could not be made or put in place" : failure));
        Say("going on without it: installing a library fails until it is there; the next start "
            "tries again");
    }
}

}  // namespace

std::optional<std::string> InstallationThatWineMakes()
{
    const auto prefix = MissingPrefix();
    if (!prefix || !FindWine()) {
        return std::nullopt;
    }
    return prefix->string();
}

void MakeMissingInstallation()
{
    MakeMissingInstallation(WinebootLimits{});
}

void MakeMissingInstallation(const WinebootLimits& limits)
{
    const auto prefix = MissingPrefix();
    if (!prefix) {
        return;
    }
    // Whether Wine is found here decides between wineboot and the default profile below.
    const auto wine = FindWine();
    if (wine) {
        Say("Wine is making the Windows installation in " + prefix->string() +
            " (wineboot -i); this happens once and takes a minute or less");
    }
    std::error_code error;
    // The lock lives in the parent, so the parent must exist first; an error here is left for Take
    // to report.
    std::filesystem::create_directories(prefix->parent_path(), error);
    // Another start may be making it: its making ends within these limits.
    const auto lock =
        FolderLock::Take(prefix->parent_path(), limits.wineboot + 3 * limits.wineserver);
    if (!lock) {
        Say("the Windows installation in " + prefix->string() +
            " could not be made: its folder cannot be locked, or another start has been making "
            "it too long; going on without it");
        return;
    }
    // Checked again under the lock, since a start that held the lock before may have finished the
    // installation.
    if (!MissingPrefix()) {
        return;  // another start made it meanwhile
    }
    // Runs only while this process holds the lock.
    RemoveScratchFolders(*prefix, wine, limits);
    if (wine) {
        MakeWithWine(*prefix, *wine, limits);
    } else if (MakeFolderWhole(*prefix, WriteDefaultProfile)) {
        Say("Wine is not installed: a minimal Windows installation was written in " +
            prefix->string());
    } else {
        Say("the Windows installation in " + prefix->string() +
            " could not be written; going on without it");
    }
}
