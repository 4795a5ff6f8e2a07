/*
 * An HKEY is a heap RegistryKeyHandle whose address is recorded in g_openHandles. Each call
 * resolves it under g_handlesMutex into a copy, so a concurrent close cannot free the data in use.
 * HKEY_LOCAL_MACHINE is never recorded; it resolves afresh to the machine hive's root.
 */
#include "platform/os/Registry.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "platform/os/CodePage.h"
#include "platform/os/private/MachineRegistry.h"
#include "platform/os/private/RegistryValue.h"
#include "platform/os/private/RegistryView.h"

struct RegistryKeyHandle
{
    std::shared_ptr<const RegistryFile> file;
    RegistryFile::KeyId key;
    // Below HKLM as the program named it, before the view chose the key.
    std::u16string path;
    // Whether keys opened below this one default to the 32-bit view.
    bool view32;
};

namespace {

std::mutex g_handlesMutex;
std::set<HKEY> g_openHandles;

// A copy, so that the key stays readable while another thread closes the handle.
std::optional<RegistryKeyHandle> Resolve(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE) {
        auto file = MachineRegistry();
        const bool win64 = file->Architecture() == "win64";
        // A win64 hive's HKLM starts in the 32-bit view, so opening Software from it reads the
        // 32-bit keys unless KEY_WOW64_64KEY is passed.
        return RegistryKeyHandle{std::move(file), RegistryFile::kRoot, {}, win64};
    }
    const std::lock_guard lock(g_handlesMutex);
    if (!g_openHandles.contains(key)) {
        return std::nullopt;
    }
    return *key;
}

bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The value as a caller in the process's code page receives it.
std::string AnsiData(const RegistryValue& value)
{
    if (!IsText(value.type)) {
        return std::string(value.data.begin(), value.data.end());
    }
    // Text is re-encoded, so the size reported is the ANSI byte count, not the stored UTF-16 size.
    return AnsiFromUtf16(ValueUnits(value));
}

std::u16string Joined(const std::u16string& parent, std::u16string_view subKey)
{
    if (parent.empty() || subKey.empty()) {
        // Example: "" and "Software" give "Software"; "Software" and "Wine" give "Software\\Wine".
        return parent + std::u16string(subKey);
    }
    return parent + u'\\' + std::u16string(subKey);
}

bool Reads32BitView(const RegistryKeyHandle& parent, REGSAM desired)
{
    if (parent.file->Architecture() != "win64") {
        return false;
    }
    if (desired & KEY_WOW64_64KEY) {
        return false;
    }
    return (desired & KEY_WOW64_32KEY) || parent.view32;
}

}  // namespace

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD, REGSAM desired, HKEY* result)
{
    if (!result) {
        return ERROR_INVALID_PARAMETER;
    }
    const auto parent = Resolve(key);
    if (!parent) {
        return ERROR_INVALID_HANDLE;
    }
    auto path = Joined(parent->path, Utf16FromAnsi(subKey ? subKey : ""));
    const bool view32 = Reads32BitView(*parent, desired);
    RegistryFile::KeyId found = 0;
    // The search starts from the root with the whole path, not from the parent's key id, because
    // the 32-bit mapping applies to the full path below HKLM.
    if (!parent->file->FindKey(RegistryFile::kRoot, view32 ? PathIn32BitView(path) : path, found)) {
        return ERROR_FILE_NOT_FOUND;
    }
    *result = new RegistryKeyHandle{parent->file, found, std::move(path), view32};
    const std::lock_guard lock(g_handlesMutex);
    g_openHandles.insert(*result);
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize)
{
    if (data && !dataSize) {
        return ERROR_INVALID_PARAMETER;
    }
    const auto open = Resolve(key);
    if (!open) {
        return ERROR_INVALID_HANDLE;
    }
    const RegistryValue* value =
        open->file->FindValue(open->key, Utf16FromAnsi(valueName ? valueName : ""));
    if (!value) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (type) {
        *type = value->type;
    }
    const std::string bytes = AnsiData(*value);
    // With no size pointer, only the type is reported.
    if (!dataSize) {
        return ERROR_SUCCESS;
    }
    const DWORD capacity = *dataSize;
    *dataSize = static_cast<DWORD>(bytes.size());
    if (!data) {
        return ERROR_SUCCESS;
    }
    if (capacity < bytes.size()) {
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_LOCAL_MACHINE) {
        return ERROR_SUCCESS;
    }
    {
        const std::lock_guard lock(g_handlesMutex);
        // Erasing under the lock first means a second close of the same handle fails instead of
        // deleting it twice.
        if (g_openHandles.erase(key) == 0) {
            return ERROR_INVALID_HANDLE;
        }
    }
    delete key;
    return ERROR_SUCCESS;
}
