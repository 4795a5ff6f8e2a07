#pragma once
// The text steps that turn what the user typed into the term the catalogue is asked for.

#include <string>

// Removes space, tab, line feed, vertical tab, form feed and carriage return from both
// ends; every other byte stays, bytes of 128 and above included.
void TrimWhiteSpace(std::string& text);
