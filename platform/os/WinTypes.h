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
constexpr LONG ERROR_PATH_NOT_FOUND = 3;
constexpr LONG ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr LONG ERROR_GEN_FAILURE = 31;
constexpr LONG ERROR_SHARING_VIOLATION = 32;
constexpr LONG ERROR_FILE_EXISTS = 80;
constexpr LONG ERROR_DISK_FULL = 112;
constexpr LONG ERROR_BAD_EXE_FORMAT = 193;
constexpr LONG ERROR_PROC_NOT_FOUND = 127;
constexpr LONG ERROR_MOD_NOT_FOUND = 126;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
