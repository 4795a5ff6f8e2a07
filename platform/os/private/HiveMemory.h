#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// Memory for the text of a hive read from its file, which the system hands over with its
// pages in place at once: a string's pages come one fault at a time as its bytes are first
// written, and the megabytes of a Wine-made system.reg take hundreds of them.

#include <cstddef>

class HiveMemory
{
public:
    HiveMemory() = default;
    // Room for `size` bytes; none (Data() null) when the system has no memory to give.
    explicit HiveMemory(std::size_t size);
    ~HiveMemory();
    HiveMemory(HiveMemory&& other) noexcept;
    HiveMemory& operator=(HiveMemory&& other) noexcept;

    char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    // The bytes in use: at most the room there is.
    void Resize(std::size_t size) { m_size = size < m_room ? size : m_room; }

private:
    char* m_data = nullptr;
    std::size_t m_room = 0;
    std::size_t m_size = 0;
};
