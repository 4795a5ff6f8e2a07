/*
 * Runs a command through popen with standard error merged into standard output, returns its output
 * line by line, and keeps everything it read.
 */
#include "tests/os/ProbeStart.h"

#include <sys/wait.h>

#include <array>

ProbeStart::ProbeStart(const std::string& program) : m_pipe(popen((program + " 2>&1").c_str(), "r"))
{
}

ProbeStart::~ProbeStart()
{
    Finish();
}

std::string ProbeStart::ReadLine()
{
    std::string line;
    // A null pipe, from a failed popen or after Finish, gives an empty line.
    for (int c; m_pipe && (c = std::fgetc(m_pipe)) != EOF;) {
        line.push_back(static_cast<char>(c));
        if (c == '\n') {
            break;
        }
    }
    m_output += line;
    return line;
}

int ProbeStart::Finish()
{
    if (!m_pipe) {
        return -1;
    }
    while (!ReadLine().empty()) {
    }
    const int status = pclose(m_pipe);
    m_pipe = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
