#pragma once
// The name a library is staged and installed under.

#include <string>

// What follows the address's last '/', or the whole address without one. The download
// and the install step both name the file this way, so the one finds what the other
// wrote, spaces included.
std::string FileNameOfUrl(const std::string& url);

// True for a name that stays inside the folder it is joined to: not empty, not "." or
// "..", and free of path separators, drive colons, control characters and the other
// characters Windows forbids in a name.
bool IsPlainFileName(const std::string& name);
