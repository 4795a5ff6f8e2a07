#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Prefixes that Wine itself makes, with `wineboot -i`, as it does on its first run.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

struct WineCommands
{
    std::string wineboot;
    std::string wineserver;
};

// Wine's commands as PATH names them; none unless both are there.
std::optional<WineCommands> FindWine();

// How long each step may take. Wine makes a prefix in about 11 s on a small machine; a
// slow disk may take a few times that.
struct WinebootLimits
{
    std::chrono::milliseconds wineboot = std::chrono::minutes(3);
    // For the wineserver to save the registry and end, after the last Wine program.
    std::chrono::milliseconds wineserver = std::chrono::seconds(30);
};

// Has Wine make a prefix in the empty folder `prefix` and waits until it has saved the
// registry. Empty when the prefix is whole; otherwise what went wrong, in a sentence for
// the user that may go on with the last lines Wine wrote.
std::string MakeWithWineboot(const WineCommands& wine, const std::filesystem::path& prefix,
                             const WinebootLimits& limits);

// Ends every Wine program that runs in `prefix`, waiting at most `timeout`.
void EndWineIn(const WineCommands& wine, const std::filesystem::path& prefix,
               std::chrono::milliseconds timeout);
