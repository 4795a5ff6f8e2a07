#include "platform/os/private/LastError.h"

namespace {

// Per thread, as Windows keeps it: a call that fails on one thread does not overwrite
// the reason another thread is about to read.
thread_local DWORD t_lastError = ERROR_SUCCESS;

}  // namespace

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}
