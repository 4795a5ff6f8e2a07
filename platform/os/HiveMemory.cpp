/*
 * Holds one block of private, anonymous, zero-filled memory, mapped and filled in at once, and
 * unmaps it when its owner lets it go.
 */
#include "platform/os/private/HiveMemory.h"

#include <sys/mman.h>

#include <utility>

HiveMemory::HiveMemory(std::size_t size)
{
    // Size 0 maps nothing. A failed mmap also leaves m_data null and both sizes at 0.
    if (size == 0) {
        return;
    }
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped != MAP_FAILED) {
        m_data = static_cast<char*>(mapped);
        m_room = m_size = size;
    }
}

HiveMemory::~HiveMemory()
{
    // m_room is the length that was mapped, so the whole mapping is released.
    if (m_data) {
        ::munmap(m_data, m_room);
    }
}

HiveMemory::HiveMemory(HiveMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_room(std::exchange(other.m_room, 0)),
      m_size(std::exchange(other.m_size, 0))
{
}

HiveMemory& HiveMemory::operator=(HiveMemory&& other) noexcept
{
    // The old mapping moves into a temporary that unmaps it on return.
    HiveMemory previous(std::move(*this));
    m_data = std::exchange(other.m_data, nullptr);
    m_room = std::exchange(other.m_room, 0);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}
