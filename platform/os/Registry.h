#pragma once
// Reading the registry of the Windows installation. HKEY_LOCAL_MACHINE is the
// installation's system.reg. Keys and values are read, never written.

#include "platform/os/WinTypes.h"

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;
using REGSAM = DWORD;

inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// Opens `subKey` (case aside; null or empty: the key itself) below an open or
// predefined key. Any access is granted, since nothing here writes. In a 64-bit
// installation the program, being a 32-bit one, reads HKLM\Software through its 32-bit
// view (RegistryView.h); KEY_WOW64_64KEY in `desired` opens the 64-bit view instead,
// KEY_WOW64_32KEY the 32-bit one, and a key opened below an open key keeps its view
// unless `desired` names one. A 32-bit installation has one view.
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM desired, HKEY* result);

// Reads a value (null or empty name: the key's default value). Text values arrive in
// the process's code page. With `data` null, only the type and size are reported; a
// buffer too small gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* dataSize);

LONG RegCloseKey(HKEY key);
