#include "platform/os/Library.h"

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/os/private/LastError.h"
#include "platform/os/private/ModuleRecord.h"
#include "platform/os/private/NativePath.h"

namespace {

struct LoadedLibrary
{
    std::unique_ptr<ModuleRecord> record;
    unsigned loads = 0;  // one dlopen each, so each FreeLibrary gives one back
};

std::mutex g_librariesMutex;
std::map<void*, LoadedLibrary> g_libraries;  // by dlopen's handle

}  // namespace

HMODULE LoadLibraryA(const char* fileName)
{
    const auto path = NativePathOf(fileName);
    if (!path) {
        return FailWith<HMODULE>(ERROR_MOD_NOT_FOUND);
    }
    // dlopen knows a library it holds by its name: a file replaced while its library is
    // loaded still gives the library first loaded, until every load of it is freed.
    // Loading runs outside the lock: a library's constructors may load others.
    void* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::error_code error;
        return FailWith<HMODULE>(std::filesystem::exists(*path, error) ? ERROR_BAD_EXE_FORMAT
                                                                       : ERROR_MOD_NOT_FOUND);
    }
    std::lock_guard lock(g_librariesMutex);
    auto& loaded = g_libraries[handle];
    if (!loaded.record) {
        loaded.record = std::make_unique<ModuleRecord>(ModuleRecord{{}, handle});
    }
    ++loaded.loads;
    return loaded.record.get();
}

BOOL FreeLibrary(HMODULE module)
{
    void* handle = nullptr;
    {
        std::lock_guard lock(g_librariesMutex);
        const auto found = std::find_if(
            g_libraries.begin(), g_libraries.end(),
            [module](const auto& entry) { return entry.second.record.get() == module; });
        if (found == g_libraries.end()) {
            return FailWith(ERROR_INVALID_HANDLE);
        }
        handle = found->first;
        if (--found->second.loads == 0) {
            g_libraries.erase(found);
        }
    }
    // Unloading runs outside the lock too: a library's destructors may free others.
    dlclose(handle);
    return TRUE;
}
