#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// A program of the machine run as a child in a process group of its own, so that a wait
// that runs out can end it together with every process it started. Its input is empty
// and its output goes to a log file, never to our terminal.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/private/FileDescriptor.h"

class ChildProcess
{
public:
    struct Options
    {
        std::vector<std::string> arguments;  // the program's path first
        // Set for the child on top of our own environment.
        std::vector<std::pair<std::string, std::string>> environment;
        // Standard output and error are appended here; empty: discarded.
        std::filesystem::path log;
    };

    // Starts the child; see Started().
    explicit ChildProcess(const Options& options);
    // A child still running is ended with its group and reaped.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // Readable once the child has ended: for a caller that waits in an event loop.
    int ExitDescriptor() const { return m_exit.Get(); }

    // The child's exit status (128 + the signal for one that a signal ended) once it has
    // ended, waiting for it at most `timeout`; none while it still runs.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    // Ends the child's whole group and reaps the child.
    void Kill();

private:
    int m_pid = -1;
    UniqueFd m_exit;  // the child's pidfd
    std::optional<int> m_status;
};
