#pragma once
// The text steps that turn what the user typed into the term the catalogue is asked for.

#include <string>

// Removes space, tab, line feed, vertical tab, form feed and carriage return from both
// ends; every other byte stays, bytes of 128 and above included.
void TrimWhiteSpace(std::string& text);

// Upper-cases character by character in the process's code page (the current locale's
// LC_CTYPE): a multibyte character is mapped as one character; bytes that form no
// character, and characters whose upper case the code page cannot hold, stay as they are.
std::string UpperCaseInCodePage(const std::string& text);
