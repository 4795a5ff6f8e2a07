/*
 * Letter tests and lowering for ASCII alone; bytes outside 'A'-'Z' and 'a'-'z' pass unchanged.
 */
#include "platform/os/AsciiCase.h"

#include <algorithm>

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char AsciiLowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualAsciiCaseAside(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal also demands equal lengths, so "ab" and "abc" differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLowerCase(x) == AsciiLowerCase(y); });
}
