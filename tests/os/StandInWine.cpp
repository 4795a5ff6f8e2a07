/*
 * Stands in for wineboot and wineserver with shell scripts in a temporary folder that becomes the
 * whole PATH. Each wineboot run logs its arguments to wineboot-runs and then runs the given body,
 * and each wineserver call logs its first argument and WINEPREFIX; the accessors read these logs
 * back.
 */
#include "tests/os/StandInWine.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

void WriteScript(const std::filesystem::path& path, const std::string& body)
{
    // Each script resets PATH for itself, so its own commands come from the system directories and
    // not from the folder.
    std::ofstream(path) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

StandInWine::StandInWine(const std::string& wineboot) : m_path("PATH", m_folder.Path().c_str())
{
    const std::string folder = m_folder.Path().string();
    WriteScript(m_folder.Path() / "wineboot",
                "echo \"$*\" >> '" + folder + "/wineboot-runs'\n" + wineboot);
    WriteScript(m_folder.Path() / "wineserver",
                "echo \"$1 $WINEPREFIX\" >> '" + folder + "/wineserver-calls'\n");
}

int StandInWine::WinebootRuns() const
{
    const std::string runs = ReadFile(Folder() / "wineboot-runs");
    // Each run adds one line; a log that was never written reads as empty and counts zero.
    return static_cast<int>(std::count(runs.begin(), runs.end(), '\n'));
}

std::string StandInWine::WineserverCalls() const
{
    return ReadFile(Folder() / "wineserver-calls");
}
