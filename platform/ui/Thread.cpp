#include "platform/ui/Thread.h"

#include <memory>
#include <system_error>
#include <thread>

#include "platform/os/MemoryArenas.h"

namespace {

// Carries AfxEndThread's request out of the routine to the thread's own frame.
struct ThreadEnd
{
    unsigned exitCode;
};

}  // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC proc, void* param, int, unsigned, uint32_t, void*)
{
    auto thread = std::unique_ptr<CWinThread>(new CWinThread);
    CWinThread* handle = thread.get();
    try {
        std::thread([proc, param, owned = std::move(thread)]() mutable {
            try {
                proc(param);
            } catch (const ThreadEnd&) {
                // The routine asked to end here.
            }
            ReturnFreedMemory();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return handle;
}

void AfxEndThread(unsigned exitCode, bool)
{
    throw ThreadEnd{exitCode};
}
