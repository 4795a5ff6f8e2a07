#include "platform/os/Module.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/os/AsciiCase.h"
#include "platform/os/Directories.h"
#include "platform/os/PathMapping.h"
#include "platform/os/Version.h"
#include "platform/os/private/LastError.h"
#include "platform/os/private/ModuleRecord.h"
#include "platform/os/private/WineRegistration.h"

namespace {

template <class Function>
FARPROC Exported(Function* function)
{
    return reinterpret_cast<FARPROC>(function);
}

const ModuleRecord::Export kKernel32Exports[] = {
    {"GetCurrentProcess", Exported(&GetCurrentProcess)},
    {"GetModuleFileNameA", Exported(&GetModuleFileNameA)},
    {"GetModuleHandleA", Exported(&GetModuleHandleA)},
    {"GetProcAddress", Exported(&GetProcAddress)},
    {"GetVersionExA", Exported(static_cast<BOOL (*)(OSVERSIONINFOA*)>(&GetVersionExA))},
    {"GetWindowsDirectoryA", Exported(&GetWindowsDirectoryA)},
    {"IsWow64Process", Exported(&IsWow64Process)},
};

ModuleRecord g_program{};
ModuleRecord g_kernel32{kKernel32Exports};

FARPROC BuiltInExport(const ModuleRecord& module, std::string_view name)
{
    for (const auto& entry : module.exports) {
        if (entry.name == name) {
            return entry.function;
        }
    }
    return nullptr;
}

// A library's exports other than DllRegisterServer cannot run here: nothing of a library
// runs in our process, and Wine runs only what regsvr32 calls. They are present, as the
// export table says, and each answers E_NOTIMPL, the HRESULT of a function that a
// component has but does not carry out; COM's entry points (DllCanUnloadNow,
// DllUnregisterServer, DllInstall) all return HRESULTs.
int32_t ExportThatCannotRunHere()
{
    return registration::kNotImplemented;
}

FARPROC LibraryExport(const ModuleRecord& module, const char* name)
{
    if (!std::binary_search(module.fileExports.begin(), module.fileExports.end(), name)) {
        return nullptr;
    }
    return std::string_view(name) == "DllRegisterServer"
               ? module.registerServer
               : reinterpret_cast<FARPROC>(&ExportThatCannotRunHere);
}

}  // namespace

HMODULE GetModuleHandleA(const char* moduleName)
{
    if (!moduleName) {
        return &g_program;
    }
    const std::string_view name = moduleName;
    if (EqualAsciiCaseAside(name, "kernel32") || EqualAsciiCaseAside(name, "kernel32.dll")) {
        return &g_kernel32;
    }
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, const char* procName)
{
    // Values below 0x10000 are ordinals, which no module here exports by.
    if (!module || reinterpret_cast<uintptr_t>(procName) < 0x10000) {
        return FailWith<FARPROC>(ERROR_PROC_NOT_FOUND);
    }
    const FARPROC function =
        module->fromFile ? LibraryExport(*module, procName) : BuiltInExport(*module, procName);
    return function ? function : FailWith<FARPROC>(ERROR_PROC_NOT_FOUND);
}

DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size)
{
    if (module && module != &g_program) {
        return 0;
    }
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !fileName || size == 0) {
        return 0;
    }
    const std::string path = WindowsPathOf(program);
    if (path.size() >= size) {
        std::memcpy(fileName, path.data(), size - 1);
        fileName[size - 1] = '\0';
        return size;
    }
    std::memcpy(fileName, path.data(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
