/*
 * Looks for a program in the folders of PATH, in order, and returns the first candidate that is a
 * regular file the process may execute, spelled as built, such as "./tool" for an empty entry;
 * without PATH there is none.
 */
#include "platform/os/private/ProgramPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

bool IsExecutableFile(const std::string& path)
{
    // stat follows links, so a link to an executable file counts.
    struct stat status = {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> FindOnPath(std::string_view program)
{
    const char* variable = std::getenv("PATH");
    if (!variable) {
        return std::nullopt;
    }
    std::string_view folders = variable;
    for (;;) {
        const auto end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        // An empty entry stands for the current directory.
        std::string candidate = std::string(folder.empty() ? "." : folder) + "/";
        candidate += program;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        folders.remove_prefix(end + 1);
    }
}
