#pragma once
// The process's own memory figures, from /proc/self/status.

#include <cstdlib>
#include <fstream>
#include <string>

// A field such as "VmRSS:" or "VmHWM:" in KiB; 0 when the kernel does not report it.
inline long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::strtol(line.c_str() + std::string(field).size(), nullptr, 10);
        }
    }
    return 0;
}
