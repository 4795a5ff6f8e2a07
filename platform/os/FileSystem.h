#pragma once
// Copying, deleting and testing files on Windows paths through the prefix's drive
// mapping. A failure leaves its reason for GetLastError().

#include "platform/os/WinTypes.h"

// Copies a file. With failIfExists, an existing destination is never replaced, not even
// for a moment and not when two copies race: the copy appears whole or not at all.
// Fails with ERROR_SHARING_VIOLATION while another opener holds the source for itself.
BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists);
BOOL DeleteFileA(const char* fileName);

// True when a file or directory of that name exists.
BOOL PathFileExistsA(const char* path);
// True when the path names a directory.
BOOL PathIsDirectoryA(const char* path);

// The reason the calling thread's last failed call gave.
DWORD GetLastError();
void SetLastError(DWORD error);
