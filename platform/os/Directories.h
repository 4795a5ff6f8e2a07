#pragma once
// Well-known directories of the Windows installation.

#include "platform/os/WinTypes.h"

// Each writes its directory when `size` bytes hold it and its terminating zero, and
// returns its length; otherwise writes nothing and returns the size needed, terminating
// zero included.

// "C:\windows".
unsigned GetWindowsDirectoryA(char* buffer, unsigned size);

// "C:\windows\system32", also for a 32-bit program in a 64-bit installation, as Windows
// tells it: the file system redirector makes that SysWOW64 for its file operations.
unsigned GetSystemDirectoryA(char* buffer, unsigned size);
