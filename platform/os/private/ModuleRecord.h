#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// What an HMODULE points at: a built-in module with its table of exports, or a library
// loaded from a file.

#include <span>
#include <string_view>

#include "platform/os/WinTypes.h"

struct ModuleRecord
{
    struct Export
    {
        std::string_view name;
        FARPROC function;
    };
    std::span<const Export> exports;  // of a built-in module
    void* library = nullptr;          // dlopen's handle of a loaded library
};
