#pragma once
// The program's start reads the Windows installation's machine registry ahead, on a
// thread of its own, while the windowing system starts: a system.reg that Wine made holds
// megabytes, and the first window asks it for the Windows version, whose keys are looked
// up ahead too.

#include <thread>

class InstallationReadAhead
{
public:
    // Starts reading the current installation's registry, where it is there now.
    InstallationReadAhead();
    // Waits for the reading to end.
    ~InstallationReadAhead();
    InstallationReadAhead(const InstallationReadAhead&) = delete;
    InstallationReadAhead& operator=(const InstallationReadAhead&) = delete;

private:
    std::thread m_reading;
};
