#pragma once
// Letters of ASCII alone, whatever the process's locale, for what is ASCII by definition:
// drive letters, module names, the shell's verbs, HTTP header names. The C library's
// classes follow the locale: a Turkish 8-bit one lowers 'I' to a dotless i, and any
// 8-bit one takes 'é' for a letter.

#include <string_view>

bool IsAsciiLetter(char c);

// 'A' to 'Z' lowered; any other byte as it is.
char AsciiLowerCase(char c);

bool EqualAsciiCaseAside(std::string_view a, std::string_view b);
