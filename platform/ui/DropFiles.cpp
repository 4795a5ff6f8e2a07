/*
 * Answers a drop handler's queries against a drop's list of paths, and empties that list when the
 * handler finishes.
 */
#include "platform/ui/DropFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/private/DropFilesData.h"

unsigned DragQueryFileA(HDROP drop, unsigned index, char* buffer, unsigned size)
{
    if (!drop) {
        return 0;
    }
    // This index asks for the count, not a path.
    if (index == 0xFFFFFFFF) {
        return static_cast<unsigned>(drop->paths.size());
    }
    if (index >= drop->paths.size()) {
        return 0;
    }
    const std::string& path = drop->paths[index];
    if (!buffer) {
        return static_cast<unsigned>(path.size());
    }
    if (size == 0) {
        return 0;
    }
    // For example, a 10-byte path with size 8 copies 7 bytes, adds the zero and returns 7.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<unsigned>(copied);
}

void DragFinish(HDROP drop)
{
    if (drop) {
        // Once the list is emptied, later queries return a count of 0, and every index is past the
        // end.
        drop->paths.clear();
    }
}
