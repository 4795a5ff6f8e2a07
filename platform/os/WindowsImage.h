#pragma once
// What a file is, told from its first bytes, before anything is done with it.

#include <string_view>

// Whether `head`, the first bytes of a file (a caller passes up to 4096), starts a Windows
// image: "MZ", an e_lfanew at 0x3C that points inside `head` at "PE\0\0", followed by a whole
// COFF file header. Any machine type.
bool LooksLikeWindowsImage(std::string_view head);
