#pragma once
// What the user is told when the installed copy could not be made.

#include <string>

#include "platform/os/WinTypes.h"

// `error` is the copy's GetLastError(); `systemDir` and `source` the folder copied into
// and the staged file copied from.
std::string CopyFailureText(DWORD error, const std::string& systemDir, const std::string& source);
