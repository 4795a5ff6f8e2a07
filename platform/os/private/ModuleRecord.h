#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_OS)
#error "platform/os/private belongs to the os layer: include the public headers of platform/os"
#endif
// What an HMODULE points at: a built-in module with its table of exports, or a library
// loaded from a file, of which only what its image says is kept: nothing of it is mapped
// or run in our process.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/WinTypes.h"

struct ModuleRecord
{
    struct Export
    {
        std::string_view name;
        FARPROC function;
    };
    std::span<const Export> exports;  // of a built-in module

    bool fromFile = false;
    // Of a library loaded from a file: the names of its export table, sorted, and, when
    // DllRegisterServer is one of them, the function that runs it in Wine
    // (RegistrationSlots.h).
    std::vector<std::string> fileExports = {};
    FARPROC registerServer = nullptr;
};
