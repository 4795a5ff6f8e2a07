#include "platform/os/Library.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/os/private/ImageFile.h"
#include "platform/os/private/ImageReader.h"
#include "platform/os/private/LastError.h"
#include "platform/os/private/ModuleRecord.h"
#include "platform/os/private/NativePath.h"
#include "platform/os/private/Prefix.h"
#include "platform/os/private/RegistrationSlots.h"

namespace {

struct LoadedLibrary
{
    std::unique_ptr<ModuleRecord> record;
    unsigned loads = 0;  // each FreeLibrary gives one back
};

// By the file's path as found on disk: loading a path again gives the library first
// loaded from it, even if the file has changed since, until every load of it is freed.
std::mutex g_librariesMutex;
std::map<std::filesystem::path, LoadedLibrary> g_libraries;

HMODULE LoadedAgain(const std::filesystem::path& path)
{
    const auto found = g_libraries.find(path);
    if (found == g_libraries.end()) {
        return nullptr;
    }
    ++found->second.loads;
    return found->second.record.get();
}

// The module of a 32-bit image, as a 32-bit program loads it; none for anything else.
std::unique_ptr<ModuleRecord> ModuleOf(const std::string& bytes)
{
    auto image = image::ReadImage(bytes);
    if (!image || image->machine != image::kMachineI386 || image->optionalMagic != image::kPe32) {
        return nullptr;
    }
    auto record = std::make_unique<ModuleRecord>();
    record->fromFile = true;
    record->fileExports = std::move(image->exportNames);
    return record;
}

bool Exports(const ModuleRecord& record, const char* name)
{
    return std::binary_search(record.fileExports.begin(), record.fileExports.end(), name);
}

}  // namespace

HMODULE LoadLibraryA(const char* fileName)
{
    auto path = NativePathOf(fileName);
    if (!path) {
        return FailWith<HMODULE>(ERROR_MOD_NOT_FOUND);
    }
    // Absolute, so that one file has one spelling here and a C:\ path for Wine.
    std::error_code error;
    *path = std::filesystem::absolute(*path, error).lexically_normal();
    {
        std::lock_guard lock(g_librariesMutex);
        if (const HMODULE module = LoadedAgain(*path)) {
            return module;
        }
    }
    // The file is read and its image checked outside the lock: it may be large.
    auto bytes = ReadImageFile(*path);
    if (const DWORD* error = std::get_if<DWORD>(&bytes)) {
        return FailWith<HMODULE>(*error);
    }
    auto record = ModuleOf(std::get<std::string>(bytes));
    if (!record) {
        return FailWith<HMODULE>(ERROR_BAD_EXE_FORMAT);
    }
    if (Exports(*record, "DllRegisterServer")) {
        // Registered in the installation that the library was loaded from.
        record->registerServer =
            TakeRegistrationSlot(*path, std::filesystem::absolute(CurrentPrefix(), error));
        if (!record->registerServer) {
            return FailWith<HMODULE>(ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    std::lock_guard lock(g_librariesMutex);
    // Another thread may have loaded the same file meanwhile: one module it stays.
    if (const HMODULE module = LoadedAgain(*path)) {
        if (record->registerServer) {
            ReleaseRegistrationSlot(record->registerServer);
        }
        return module;
    }
    auto& loaded = g_libraries[*path];
    loaded.record = std::move(record);
    loaded.loads = 1;
    return loaded.record.get();
}

BOOL FreeLibrary(HMODULE module)
{
    std::lock_guard lock(g_librariesMutex);
    const auto found =
        std::find_if(g_libraries.begin(), g_libraries.end(),
                     [module](const auto& entry) { return entry.second.record.get() == module; });
    if (found == g_libraries.end()) {
        return FailWith(ERROR_INVALID_HANDLE);
    }
    if (--found->second.loads == 0) {
        if (found->second.record->registerServer) {
            ReleaseRegistrationSlot(found->second.record->registerServer);
        }
        g_libraries.erase(found);
    }
    return TRUE;
}
