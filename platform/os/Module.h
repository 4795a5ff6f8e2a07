#pragma once
// Modules of the running process: the program itself and the system's built-in
// libraries, with their exported functions.

#include "platform/os/WinTypes.h"

// The program's own module for a null name; "kernel32" (with or without ".dll", any
// case) for the system's core library; null for any other name.
HMODULE GetModuleHandleA(const char* moduleName);

// The exported function of that name, or null. Names are case-sensitive.
FARPROC GetProcAddress(HMODULE module, const char* procName);

// The module's full path as a Windows path: the program's own file, for a null module,
// is a Z:\ path. Writes at most `size` bytes, truncating and always terminating; returns
// the length written without the terminating zero, or `size` when the path was cut.
// Returns 0 for a module without a file.
DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size);
