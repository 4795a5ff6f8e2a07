#pragma once
// The two words the download dialog and its worker share. Each is read and written
// whole, never under a lock; atomic only so that neither thread can miss the other's
// write.

#include <atomic>
#include <cstdint>

// 1 once the user asked to stop; the dialog clears it just before it starts a worker.
inline std::atomic<int32_t> g_bCancel{0};
// 1 once a worker has opened the download address and no internet error has followed.
inline std::atomic<int32_t> g_bDownloadOk{0};
