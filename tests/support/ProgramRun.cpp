/*
 * Starts a program with posix_spawn, with standard input from /dev/null and its output and errors
 * written to two files in a temporary folder. It then waits for the program to end and reads both
 * files back. The child's environment is the test's own, minus the display variables and every
 * name in the changes, plus each change that has a value. The folder and its files are removed
 * when the function returns.
 */
#include "tests/support/ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/TemporaryFolder.h"

extern char** environ;

namespace {

// Gives an empty string when the file cannot be opened.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string NameOf(const std::string& entry)
{
    // Gives the whole entry when it has no '='.
    return entry.substr(0, entry.find('='));
}

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> removed = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    for (const auto& change : changes) {
        // Every changed name is removed first, so a change replaces the inherited value. With
        // {"HOME=/tmp", "LANG="}, HOME and LANG are dropped and only HOME=/tmp is added.
        removed.push_back(NameOf(change));
    }
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        if (std::find(removed.begin(), removed.end(), NameOf(*entry)) == removed.end()) {
            entries.emplace_back(*entry);
        }
    }
    for (const auto& change : changes) {
        if (!change.ends_with('=')) {
            entries.push_back(change);
        }
    }
    return entries;
}

// Points into the strings' buffers and ends with the null that exec expects; it is valid only
// while `texts` is alive and unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ProgramRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment)
{
    TemporaryFolder folder;
    const auto out = folder.Path() / "out";
    const auto err = folder.Path() / "err";
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = ChildEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The folder is new, so O_CREAT alone is enough and no truncation is needed.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    // The temporary pointer vectors live until this statement ends, which covers the call.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, Pointers(argv).data(),
                                   Pointers(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    // Retries when a signal interrupts the wait.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("lost " + program);
        }
    }
    // A child that a signal killed gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Contents(out), Contents(err)};
}
