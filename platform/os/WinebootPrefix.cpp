#include "platform/os/private/WinebootPrefix.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "platform/os/private/ChildProcess.h"
#include "platform/os/private/ProgramPath.h"

namespace {

constexpr const char* kLogName = "wineboot.log";
constexpr const char* kRegistryHeader = "WINE REGISTRY Version 2";

// A Wine command in `prefix`. The menu builder is left out, so that a prefix of our making
// adds nothing to the user's desktop menus; Wine's debug channels stay quiet.
ChildProcess::Options WineCommand(const std::string& program, const char* argument,
                                  const std::filesystem::path& prefix,
                                  const std::filesystem::path& log)
{
    return {{program, argument},
            {{"WINEPREFIX", prefix.string()},
             {"WINEDEBUG", "-all"},
             {"WINEDLLOVERRIDES", "winemenubuilder.exe=d"}},
            log};
}

std::string Seconds(std::chrono::milliseconds duration)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) +
           " s";
}

// The last few lines that Wine wrote, each indented on a line of its own.
std::string LastLines(const std::filesystem::path& log)
{
    constexpr std::size_t kLines = 3;
    std::ifstream file(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    std::string text;
    for (std::size_t i = lines.size() > kLines ? lines.size() - kLines : 0; i < lines.size(); ++i) {
        text += "\n    " + lines[i];
    }
    return text;
}

bool HasRegistry(const std::filesystem::path& prefix)
{
    std::ifstream registry(prefix / "system.reg", std::ios::binary);
    std::string header;
    std::getline(registry, header);
    return header == kRegistryHeader;
}

// Runs one Wine command to its end; empty when it ended well, else what went wrong.
std::string Run(const ChildProcess::Options& options, std::chrono::milliseconds timeout,
                const std::string& what)
{
    ChildProcess child(options);
    if (!child.Started()) {
        return what + " could not be started";
    }
    const auto status = child.Wait(timeout);
    if (!status) {
        return what + " did not finish within " + Seconds(timeout);
    }
    return *status == 0 ? std::string() : what + " ended with status " + std::to_string(*status);
}

}  // namespace

std::optional<WineCommands> FindWine()
{
    auto wineboot = FindOnPath("wineboot");
    auto wineserver = FindOnPath("wineserver");
    if (!wineboot || !wineserver) {
        return std::nullopt;
    }
    return WineCommands{std::move(*wineboot), std::move(*wineserver)};
}

std::string MakeWithWineboot(const WineCommands& wine, const std::filesystem::path& prefix,
                             const WinebootLimits& limits)
{
    const auto log = prefix / kLogName;
    // wineboot returns while the wineserver still holds the registry; it saves it as it ends.
    std::string failure =
        Run(WineCommand(wine.wineboot, "-i", prefix, log), limits.wineboot, "wineboot -i");
    if (failure.empty()) {
        failure = Run(WineCommand(wine.wineserver, "-w", prefix, log), limits.wineserver,
                      "the wineserver");
    }
    if (failure.empty() && !HasRegistry(prefix)) {
        failure = "Wine saved no registry";
    }
    if (!failure.empty()) {
        EndWineIn(wine, prefix, limits.wineserver);
        return failure + LastLines(log);
    }
    std::error_code error;
    std::filesystem::remove(log, error);
    return {};
}

void EndWineIn(const WineCommands& wine, const std::filesystem::path& prefix,
               std::chrono::milliseconds timeout)
{
    ChildProcess(WineCommand(wine.wineserver, "-k", prefix, {})).Wait(timeout);
}
