#pragma once
// Libraries loaded from Windows paths: a library is a shared object, loaded with dlopen;
// its exports are looked up with GetProcAddress (Module.h).

#include "platform/os/WinTypes.h"

// The loaded library, or null when the file is missing or is no library that loads
// here; GetLastError() tells why.
HMODULE LoadLibraryA(const char* fileName);
BOOL FreeLibrary(HMODULE module);
