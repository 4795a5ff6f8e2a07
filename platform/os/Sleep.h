#pragma once
// Pausing the calling thread.

#include "platform/os/WinTypes.h"

// Returns after `milliseconds`; the thread does nothing else meanwhile, not even draw
// its windows.
void Sleep(DWORD milliseconds);
