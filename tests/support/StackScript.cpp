/*
 * Builds a shell command from the stack folder's script and its arguments, each single-quoted. It
 * runs the command through popen with input from a file and errors merged into the output, and
 * collects all of the output together with the exit code.
 */
#include "tests/support/StackScript.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        // A quote ends the quoting, adds an escaped quote and starts quoting again: it's becomes
        // 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

std::filesystem::path StackDir()
{
    const char* source = std::getenv("QUENMAR_SOURCE_DIR");
    if (source == nullptr) {
        throw std::runtime_error("QUENMAR_SOURCE_DIR is not set");
    }
    return std::filesystem::path(source) / "stack";
}

ScriptRun RunStackScript(const std::string& script, const std::vector<std::string>& arguments,
                         const std::filesystem::path& input)
{
    std::string command = Quoted((StackDir() / script).string());
    for (const auto& argument : arguments) {
        command += " " + Quoted(argument);
    }
    // 2>&1 sends errors into the same pipe, so output and errors keep their interleaving.
    FILE* pipe = popen((command + " <" + Quoted(input.string()) + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    ScriptRun run;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, read);
    }
    const int status = pclose(pipe);
    // pclose gives a wait status; a script that a signal killed gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
