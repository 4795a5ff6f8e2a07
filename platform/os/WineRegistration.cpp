#include "platform/os/private/WineRegistration.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/os/AppName.h"
#include "platform/os/PathMapping.h"
#include "platform/os/private/ChildProcess.h"
#include "platform/os/private/ProgramPath.h"

namespace {

// The path under which Wine finds the file: a C:\ path for a file of the installation's
// drive C, as it lies on disk (syswow64 stays syswow64, which regsvr32 reaches in either
// width, where System32 would be redirected away from a 32-bit library), and a Z:\ path
// for any other file.
std::string WinePathOf(const std::filesystem::path& library, const std::filesystem::path& prefix)
{
    const auto file = library.lexically_normal();
    const auto driveC = (prefix / "drive_c").lexically_normal();
    const auto [driveEnd, below] =
        std::mismatch(driveC.begin(), driveC.end(), file.begin(), file.end());
    if (driveEnd != driveC.end()) {
        return WindowsPathOf(file);
    }
    std::string path = "C:";
    for (auto name = below; name != file.end(); ++name) {
        path += "\\" + name->string();
    }
    return path;
}

// Wine sets a prefix up where it finds none, which it tells by this file: a folder that
// lacks it would become a full installation first.
bool IsSetUpByWine(const std::filesystem::path& prefix)
{
    std::error_code error;
    return std::filesystem::is_regular_file(prefix / ".update-timestamp", error);
}

void SayNotRegistered(const std::filesystem::path& library, const std::string& because)
{
    std::fprintf(stderr, "%s: %s was copied but not registered, because %s\n",
                 AfxGetAppName().c_str(), library.filename().c_str(), because.c_str());
}

// The user's own overrides stay; Wine's menu builder, which would add entries to the
// desktop's menus, is left out.
std::string DllOverrides()
{
    const char* own = std::getenv("WINEDLLOVERRIDES");
    const std::string quiet = "winemenubuilder.exe=d";
    return own && *own ? std::string(own) + ";" + quiet : quiet;
}

int32_t StatusOfExit(int exitStatus)
{
    switch (exitStatus) {
        case 0:
            return registration::kOk;
        case 3:
            return registration::kDidNotLoad;
        case 4:
            return registration::kNoExport;
        case 5:
            return registration::kFailed;
        default:
            return registration::kUnexpected;
    }
}

}  // namespace

int32_t RegisterInWine(const std::filesystem::path& library, const std::filesystem::path& prefix,
                       std::chrono::milliseconds longest)
{
    const auto wine = FindOnPath("wine");
    if (!wine) {
        SayNotRegistered(library,
                         "Wine is not installed; install it with: sudo dpkg --add-architecture "
                         "i386 && sudo apt update && sudo apt install wine wine64 wine32:i386");
        return registration::kNoWine;
    }
    if (!IsSetUpByWine(prefix)) {
        SayNotRegistered(library, "Wine has not set up the Windows installation in " +
                                      prefix.string() + "; set it up with: WINEPREFIX='" +
                                      prefix.string() + "' wineboot -i");
        return registration::kNotWinesPrefix;
    }
    ChildProcess regsvr32({
        {*wine, "regsvr32", "/s", WinePathOf(library, prefix)},
        {{"WINEPREFIX", prefix.string()},
         {"WINEDEBUG", "-all"},
         {"WINEDLLOVERRIDES", DllOverrides()}},
        prefix / "quenmar-wine.log",
    });
    if (!regsvr32.Started()) {
        return registration::kUnexpected;
    }
    const auto exitStatus = regsvr32.Wait(longest);
    if (!exitStatus) {
        regsvr32.Kill();
        return registration::kTimedOut;
    }
    return StatusOfExit(*exitStatus);
}
