// Registration leaves a line naming the file in quenmar-registered.log, in the Windows
// directory of the installation that holds the library, where a test or a user can see
// that it ran and for which file.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "stack/samples/Status.h"

namespace {

// The path the library was loaded from, made absolute without following links: an
// installation may link its files from elsewhere.
std::string LoadedPath()
{
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&LoadedPath), &self) == 0 || self.dli_fname == nullptr) {
        return {};
    }
    std::string path = self.dli_fname;
    if (path.starts_with('/')) {
        return path;
    }
    char cwd[4096];
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + path : std::string();
}

}  // namespace

SAMPLE_EXPORT int32_t DllRegisterServer()
{
    // Installed as <prefix>/drive_c/windows/<system directory>/<name>.
    const std::string installed = LoadedPath();
    const auto nameStart = installed.rfind('/');
    const auto systemStart = nameStart == std::string::npos || nameStart == 0
                                 ? std::string::npos
                                 : installed.rfind('/', nameStart - 1);
    if (systemStart == std::string::npos) {
        return kFailed;
    }
    const std::string log = installed.substr(0, systemStart) + "/quenmar-registered.log";
    const std::string line = installed.substr(nameStart + 1) + "\n";

    // A single appending write, so that registrations running at once never split a line.
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return kFailed;
    }
    const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    close(fd);
    return written ? kOk : kFailed;
}
