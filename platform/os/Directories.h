#pragma once
// Well-known directories of the Windows installation.

#include "platform/os/WinTypes.h"

// Writes the Windows directory ("C:\windows") when `size` bytes hold it and its
// terminating zero, and returns its length; otherwise writes nothing and returns the
// size needed, terminating zero included.
unsigned GetWindowsDirectoryA(char* buffer, unsigned size);
