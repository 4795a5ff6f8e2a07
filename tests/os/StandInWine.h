#pragma once
// Wine's commands as stand-ins along PATH, for tests of what the program does with Wine's
// answers: PATH names only the stand-ins' folder for as long as the object lives, so
// that the machine's own Wine is never found.

#include <filesystem>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace stand_in {
// A wineboot that makes what the layer takes for a whole prefix.
inline constexpr const char* kWholePrefix =
    "mkdir -p \"$WINEPREFIX/drive_c/windows/system32\"\n"
    "printf 'WINE REGISTRY Version 2\\n#arch=win64\\n' > \"$WINEPREFIX/system.reg\"\n";
}  // namespace stand_in

class StandInWine
{
public:
    // `wineboot` is the body of the wineboot stand-in, a shell script with the system's
    // commands along its PATH. Each run appends a line to WinebootRuns(); the wineserver
    // stand-in appends its argument and WINEPREFIX to WineserverCalls() and ends at once.
    explicit StandInWine(const std::string& wineboot);

    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    int WinebootRuns() const;
    std::string WineserverCalls() const;

private:
    TemporaryFolder m_folder{"quenmar-wine"};
    ScopedEnvironment m_path;
};
