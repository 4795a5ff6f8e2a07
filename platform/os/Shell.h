#pragma once
// The shell's verbs. "open" hands a document or address to the desktop's opener
// (xdg-open), which runs on its own: the caller neither waits for it nor has to reap it.

#include "platform/os/WinTypes.h"

using HINSTANCE = void*;
constexpr int SW_SHOWNORMAL = 1;

// A value above 32 when the opener was started; 2 (file not found) when it could not be.
HINSTANCE ShellExecuteA(void* ownerWindow, const char* verb, const char* file,
                        const char* parameters, const char* directory, int showCommand);
