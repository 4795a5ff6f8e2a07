#include "platform/os/Shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/AsciiCase.h"
#include "platform/os/PathMapping.h"
#include "platform/os/private/FileDescriptor.h"
#include "platform/os/private/ProgramPath.h"

namespace {

constexpr intptr_t kFileNotFound = 2;
constexpr intptr_t kNoAssociation = 31;
constexpr intptr_t kStarted = 42;  // any value above 32 tells success

HINSTANCE ShellResult(intptr_t code)
{
    return reinterpret_cast<HINSTANCE>(code);
}

// A Windows path with a drive becomes the file it maps to; anything else, an address
// most often, goes to the opener as it is. None when the path maps nowhere.
std::optional<std::string> OpenerArgument(std::string_view file)
{
    const bool onDrive = file.size() >= 3 && IsAsciiLetter(file[0]) && file[1] == ':' &&
                         (file[2] == '\\' || file[2] == '/');
    if (!onDrive) {
        return std::string(file);
    }
    const auto path = UnixPathOf(file);
    if (!path) {
        return std::nullopt;
    }
    return path->string();
}

// Runs the program in a grandchild whose parent exits at once: init adopts it, so the
// caller neither waits for it nor has a zombie to reap. False when no process could be
// made.
bool StartDetached(const std::string& program, const std::string& argument)
{
    // Everything the children use is made before forking: between fork and exec, a
    // threaded program may make async-signal-safe calls only.
    const char* path = program.c_str();
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(argument.c_str()),
                          nullptr};
    UniqueFd nothing(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!nothing) {
        return false;
    }
    sigset_t noSignals;
    sigemptyset(&noSignals);

    const pid_t child = ::fork();
    if (child == 0) {
        // _Fork runs no fork handlers: the forked copy of a threaded program must not.
        const pid_t grandchild = ::_Fork();
        if (grandchild == 0) {
            // Its own session, so that the terminal's signals for the caller pass it by,
            // and none of the signals blocked on the calling thread stay blocked.
            ::dup2(nothing.Get(), STDIN_FILENO);
            ::setsid();
            ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
            ::execv(path, argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    if (child < 0) {
        return false;
    }
    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(child, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // With SIGCHLD ignored the system reaps the child itself and its status is lost; the
    // grandchild most likely started.
    return reaped < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

HINSTANCE ShellExecuteA(void* /*ownerWindow*/, const char* verb, const char* file,
                        const char* /*parameters*/, const char* /*directory*/, int /*showCommand*/)
{
    // "open" is the one verb that every desktop answers. xdg-open takes the document
    // alone: parameters and a working folder have nowhere to go.
    if (verb && !EqualAsciiCaseAside(verb, "open")) {
        return ShellResult(kNoAssociation);
    }
    const auto argument = file ? OpenerArgument(file) : std::nullopt;
    const auto opener = FindOnPath("xdg-open");
    if (!argument || !opener || !StartDetached(*opener, *argument)) {
        return ShellResult(kFileNotFound);
    }
    return ShellResult(kStarted);
}
