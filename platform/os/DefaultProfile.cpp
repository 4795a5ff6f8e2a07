/*
 * Lays down a fresh prefix: the folders that a Windows installation expects under drive_c, then
 * the system registry file, written from the text above.
 */
#include "platform/os/private/DefaultProfile.h"

#include <fstream>
#include <system_error>

namespace {

// In Wine's own layout and registry format, so that Wine could run in the prefix too.
constexpr const char* kSystemRegistry =
    R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Microsoft\\Internet Explorer] 1765497600
#time=1dc6b1f7b000000
"Version"="8.0.7601.17514"

[Software\\Microsoft\\Windows NT\\CurrentVersion] 1765497600
#time=1dc6b1f7b000000
"CSDVersion"="Service Pack 1"
"CurrentBuildNumber"="7601"
"CurrentVersion"="6.1"
"ProductName"="Microsoft Windows 7"
"SystemRoot"="C:\\windows"

[Software\\Wow6432Node\\Microsoft\\Internet Explorer] 1765497600
#time=1dc6b1f7b000000
"Version"="8.0.7601.17514"
)";

}  // namespace

bool WriteDefaultProfile(const std::filesystem::path& prefix)
{
    std::error_code error;
    for (const char* folder :
         {"drive_c/windows/system32", "drive_c/windows/syswow64", "drive_c/ProgramData"}) {
        // create_directories succeeds on a folder that already exists, so only a real failure
        // stops here, and the registry file is then not written.
        std::filesystem::create_directories(prefix / folder, error);
        if (error) {
            return false;
        }
    }
    // Binary, so the text's line ends are written as they stand. An existing system.reg is cut to
    // nothing first.
    std::ofstream registry(prefix / "system.reg", std::ios::binary);
    registry << kSystemRegistry;
    // Closing flushes the stream, so good() afterwards reports a failed open, write or flush.
    registry.close();
    return registry.good();
}
