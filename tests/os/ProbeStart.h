#pragma once
// A program started as a child whose standard output and error the test reads.

#include <cstdio>
#include <string>

class ProbeStart
{
public:
    explicit ProbeStart(const std::string& program);
    ~ProbeStart();
    ProbeStart(const ProbeStart&) = delete;
    ProbeStart& operator=(const ProbeStart&) = delete;

    // The next line it writes, waiting for it; empty once it has ended.
    std::string ReadLine();
    // Waits for it to end: its exit status, -1 when a signal ended it.
    int Finish();
    // Everything it wrote.
    const std::string& Output() const { return m_output; }

private:
    FILE* m_pipe = nullptr;
    std::string m_output;
};
