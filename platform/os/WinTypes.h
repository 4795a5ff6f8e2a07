#pragma once
// Scalar types, handles and error codes of the Windows installation, as product code
// uses them.

#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using HANDLE = void*;

struct ModuleRecord;
using HMODULE = ModuleRecord*;  // null: no module

// An exported function, to be cast to its real type by the caller.
using FARPROC = void (*)();

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Longest path that a fixed buffer receives, terminating zero included.
constexpr unsigned MAX_PATH = 260;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
