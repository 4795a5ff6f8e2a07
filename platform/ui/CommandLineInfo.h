#pragma once
// What the program's command line asks, as CWinApp::ParseCommandLine reads it.

#include <string>

class CCommandLineInfo
{
public:
    virtual ~CCommandLineInfo() = default;

    // Each argument in turn, without the program's name; a flag is one that starts with
    // '-' (not '/', which starts a path here), handed over without it.
    virtual void ParseParam(const char* param, bool flag, bool last);

    // The first argument that is no flag: the file the program is to open.
    std::string m_strFileName;
};
