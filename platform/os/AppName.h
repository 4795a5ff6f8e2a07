#pragma once
// The application's name: the program file's name without its extension, unless the
// application names itself otherwise. Message box captions and the internet session's
// user agent use it.

#include <string>

const std::string& AfxGetAppName();
void AfxSetAppName(std::string name);
