#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Open files by their descriptors: who closes them, and reads and writes that carry on
// over interrupted calls and short counts.

#include <cstddef>

class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;

    explicit operator bool() const { return m_fd >= 0; }
    int Get() const { return m_fd; }
    int Release();
    // False, with errno set, when closing reports an error: a write that failed late.
    bool Close();

private:
    int m_fd = -1;
};

// False, with errno set, when not every byte could be written.
bool WriteAll(int fd, const void* data, std::size_t size);
// Everything from `from`'s position to its end. False, with errno set, on failure.
bool CopyAll(int from, int to);
