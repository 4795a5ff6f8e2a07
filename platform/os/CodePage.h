#pragma once
// Byte searches that respect the process's multibyte code page.

#include <string>

// Position of the last `ch` in `text` that stands as a character of its own, never a
// trailing byte of a multibyte character; npos when there is none. Uses the current
// locale's LC_CTYPE, as set by setlocale at start.
std::string::size_type FindLastCharCp(const std::string& text, char ch);
