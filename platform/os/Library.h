#pragma once
// Libraries loaded from Windows paths. A library is a Windows image, read by our own
// reader and never mapped or run in this process: a 32-bit DLL loads, as it would into
// this 32-bit program, and GetProcAddress (Module.h) answers from its export table.
// Calling its DllRegisterServer runs the library's registration in Wine, in the
// installation the library was loaded from (`wine regsvr32 /s`), and returns its HRESULT:
// S_OK when it registered, E_FAIL when the library's own function failed, and negative
// statuses for a library that Wine could not load (0x8007007E) or that lacks the export
// there (0x8007007F), for a registration that ran past 60 seconds (0x800705B4), without
// Wine (0x8007000A), in an installation that Wine has not set up (0x80070015), after the
// library was freed (0x80070006), and E_UNEXPECTED otherwise. Without Wine, or in an
// installation that Wine has not set up, one line of standard error says why and what
// to do. Any other export answers E_NOTIMPL: it cannot run here.

#include "platform/os/WinTypes.h"

// The loaded library, or null; GetLastError() tells why: ERROR_MOD_NOT_FOUND without such
// a file, ERROR_BAD_EXE_FORMAT for a file that is no 32-bit Windows image (a 64-bit one,
// an ELF object, text, anything cut short or damaged, anything above 256 MiB),
// ERROR_ACCESS_DENIED for what is no regular file or is a symbolic link. Loading the same
// path again gives the same module, which stays until it has been freed as often.
//
// Wine's own libraries stand in a prefix's system directories as images marked "Wine
// builtin DLL" at offset 0x40: Wine 8 puts the PE image of the library there, so each
// loads as what it is, Wine's library of that name with its exports, and registering it
// runs Wine's. Wine's 16-bit placeholders ("Wine placeholder DLL") are NE images, which
// give ERROR_BAD_EXE_FORMAT, as Wine's own loader answers a 32-bit program.
HMODULE LoadLibraryA(const char* fileName);
BOOL FreeLibrary(HMODULE module);
