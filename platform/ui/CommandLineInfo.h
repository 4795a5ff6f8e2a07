#pragma once
// What the program's command line asks, as CWinApp::ParseCommandLine reads it.

#include <string>

class CCommandLineInfo
{
public:
    virtual ~CCommandLineInfo() = default;

    // Each argument in turn, without the program's name; a flag is one that starts with
    // '-' (not '/', which starts a path here), handed over without it. An argument `--`
    // ends the flags: it is not handed over, and every argument after it comes whole as
    // no flag, so that a file may be named "-x.exe". `last` marks the last one handed over.
    virtual void ParseParam(const char* param, bool flag, bool last);

    // The first argument that is no flag: the file the program is to open.
    std::string m_strFileName;
};
