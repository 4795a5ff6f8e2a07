#pragma once
// The local stack's scripts (stack/), run by the tests that start servers of their own.

#include <filesystem>
#include <string>
#include <vector>

// The stack's folder in the source tree that QUENMAR_SOURCE_DIR names; throws
// std::runtime_error when the variable is not set.
std::filesystem::path StackDir();

// What a script of the stack did: its exit code (-1 when it did not exit) and its output
// and errors together.
struct ScriptRun
{
    int exitCode = -1;
    std::string output;
};

// Runs stack/<script> with these arguments, as a shell would with each one quoted, and
// with its input read from a file.
ScriptRun RunStackScript(const std::string& script, const std::vector<std::string>& arguments,
                         const std::filesystem::path& input = "/dev/null");
