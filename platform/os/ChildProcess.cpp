/*
 * Starts a program with posix_spawn. Its stdin comes from /dev/null, and its stdout and stderr go
 * to the log, appended to, or to /dev/null. It gets our environment with the options' variables
 * set over it, a process group of its own and default signal handling. Wait polls a pidfd for a
 * bounded wait and then reaps, Kill signals the whole group and reaps, and the destructor kills a
 * child with no recorded status. Once m_status is set, Wait returns it and Kill does nothing.
 */
#include "platform/os/private/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// Our environment with the options' variables set over it, as "NAME=value" texts.
std::vector<std::string> EnvironmentFor(const ChildProcess::Options& options)
{
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable = *entry;
        // An entry without '=' takes the whole text as its name.
        const std::string_view name = variable.substr(0, variable.find('='));
        bool overridden = false;
        // Each of our variables whose name the options also set is dropped, and the options' value
        // is appended below instead; a name listed twice in the options appears twice.
        for (const auto& [setName, value] : options.environment) {
            overridden = overridden || setName == name;
        }
        if (!overridden) {
            variables.emplace_back(variable);
        }
    }
    for (const auto& [name, value] : options.environment) {
        variables.push_back(name + "=" + value);
    }
    return variables;
}

// The pointers point into `texts`, so that vector must outlive their use and not be resized; a
// null ends the array as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

int StatusOf(int waitStatus)
{
    // A normal exit gives its code, and a signal gives 128 plus its number, so SIGKILL (9) gives
    // 137.
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

}  // namespace

ChildProcess::ChildProcess(const Options& options)
{
    // With no program to run the object is left without a process.
    if (options.arguments.empty()) {
        return;
    }
    UniqueFd input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    // O_NOFOLLOW refuses a log path that is a symbolic link. O_CLOEXEC marks only these originals,
    // so only the dup2 copies made below reach the child.
    UniqueFd output(options.log.empty()
                        ? ::open("/dev/null", O_WRONLY | O_CLOEXEC)
                        : ::open(options.log.c_str(),
                                 O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644));
    // errno still holds open's failure here.
    if (!input || !output) {
        return;
    }
    // Copied because Pointers needs writable char* and posix_spawn needs them alive until it
    // returns.
    std::vector<std::string> arguments = options.arguments;
    std::vector<std::string> environment = EnvironmentFor(options);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.Get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Get(), STDERR_FILENO);
    posix_spawnattr_init(&attributes);
    // A group of its own, and none of the signals that a thread of ours blocks or ignores.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Group 0 makes the child lead a group whose id is its pid, which is what lets Kill's -m_pid
    // reach its descendants too.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // argv[0] is used as a path; posix_spawn does not search PATH.
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        // posix_spawn returns its error instead of setting errno, so it is copied for the caller.
        errno = failed;
        return;
    }
    m_pid = pid;
    m_exit = UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
}

ChildProcess::~ChildProcess()
{
    // A child not yet reaped is killed, so it cannot outlive the object.
    if (Started() && !m_status) {
        Kill();
    }
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    // A status already recorded is returned again, and an object that never started returns
    // m_status, which nothing has set.
    if (m_status || !Started()) {
        return m_status;
    }
    if (m_exit) {
        pollfd ended{m_exit.Get(), POLLIN, 0};
        // A fixed deadline keeps retries after EINTR from stretching the total wait beyond
        // `timeout`.
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int ready;
        do {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Time already past is clamped to 0, so poll then returns at once.
            ready = ::poll(&ended, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        } while (ready < 0 && errno == EINTR);
        // A timeout (0) or a poll failure leaves the child running and the status unknown.
        if (ready <= 0) {
            return std::nullopt;
        }
    }
    // Without a pidfd (a kernel before 5.3) the wait is not bounded.
    int waitStatus = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(m_pid, &waitStatus, 0);
    } while (reaped < 0 && errno == EINTR);
    // If waitpid reaped nothing for this pid, the status becomes 127.
    m_status = reaped == m_pid ? StatusOf(waitStatus) : 127;
    return m_status;
}

void ChildProcess::Kill()
{
    if (!Started() || m_status) {
        return;
    }
    ::kill(-m_pid, SIGKILL);
    int waitStatus = 0;
    // Reaps the killed child, retrying only after EINTR.
    while (::waitpid(m_pid, &waitStatus, 0) < 0 && errno == EINTR) {
    }
    m_status = StatusOf(waitStatus);
}
