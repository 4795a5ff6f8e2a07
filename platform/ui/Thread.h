#pragma once
// Worker threads. A worker may change windows directly: the layer carries each change
// out on the user-interface thread before the worker goes on.

#include <cstdint>

constexpr int THREAD_PRIORITY_NORMAL = 0;

using AFX_THREADPROC = unsigned (*)(void* param);

// A running worker. It deletes itself when its routine ends.
class CWinThread
{
public:
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, void*, int, unsigned, uint32_t, void*);
    CWinThread() = default;
};

// Starts proc(param) on a new thread at once; null when no thread could be made.
// Priority, stack size, flags and security are accepted as the framework takes them.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int priority = THREAD_PRIORITY_NORMAL,
                           unsigned stackSize = 0, uint32_t createFlags = 0,
                           void* security = nullptr);

// Ends the calling worker at once, without returning to its routine; objects on its
// stack are destroyed on the way out.
[[noreturn]] void AfxEndThread(unsigned exitCode, bool deleteThread = true);
