/*
 * Owns one file descriptor and moves bytes between descriptors, going on after any read or write
 * that a signal interrupts.
 */
#include "platform/os/private/FileDescriptor.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

UniqueFd::~UniqueFd()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    // The old descriptor moves into a temporary that closes it on return. Because other's
    // descriptor is taken first, moving a UniqueFd into itself keeps its descriptor open.
    UniqueFd previous(std::exchange(m_fd, other.Release()));
    return *this;
}

int UniqueFd::Release()
{
    return std::exchange(m_fd, -1);
}

bool UniqueFd::Close()
{
    // Linux frees the descriptor even when close() is interrupted, so it is never retried.
    return ::close(Release()) == 0 || errno == EINTR;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    // A write may take only part of the bytes, so each pass goes on from where the last stopped. A
    // size of 0 writes nothing and succeeds.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CopyAll(int from, int to)
{
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const ssize_t count = ::read(from, buffer.data(), buffer.size());
        // A read of 0 bytes is the end of the input. A failed write stops the copy with the errno
        // that write left.
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(count))) {
            return false;
        }
    }
}
