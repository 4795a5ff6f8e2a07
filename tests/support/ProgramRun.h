#pragma once
// A program of the build run as the user runs it from a terminal without a display: its
// standard output, standard error and exit code.

#include <string>
#include <vector>

struct ProgramRun
{
    int exitCode = -1;  // -1: it did not exit by itself
    std::string out;
    std::string err;
};

// Runs `program` with `arguments`, its environment the test's without DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM, and with the NAME=VALUE entries of `environment`
// put in (a NAME= alone removes the variable); returns once it has ended.
ProgramRun RunWithoutDisplay(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment = {});
