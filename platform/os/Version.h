#pragma once
// The version of the Windows installation, as the running program is told it.

#include "platform/os/WinTypes.h"

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;  // the Windows 95 family
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};

struct OSVERSIONINFOEXA
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};

static_assert(sizeof(OSVERSIONINFOA) == 148);
static_assert(sizeof(OSVERSIONINFOEXA) == 156);

// Fills the record whose size field names either record. Fails, leaving the record as
// it was, when the size is neither or the installation does not say its version.
// Releases after 6.2 are reported as 6.2: the program declares no compatibility with
// them.
BOOL GetVersionExA(OSVERSIONINFOA* info);
BOOL GetVersionExA(OSVERSIONINFOEXA* info);

// A pseudo-handle that stands for the calling process.
HANDLE GetCurrentProcess();

// The program is a 32-bit Windows program: it runs under WOW64 in a 64-bit
// installation. Sets *wow64 and returns TRUE for the current process.
BOOL IsWow64Process(HANDLE process, BOOL* wow64);
