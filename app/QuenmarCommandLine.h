#pragma once
// What the user asks of the program on its command line:
//
//     quenmar [PROGRAM]             the window; PROGRAM's missing libraries listed in it
//     quenmar --missing PROGRAM     PROGRAM's missing libraries, without a window
//     quenmar -h | --help           the usage
//     quenmar --version
//
// `--` ends the options. Options count in order, as GNU programs take them: help, the
// version or an unknown option settles the answer and what follows does not count; the
// number of PROGRAMs is judged once every argument is read.

#include <string>

#include "platform/ui/CommandLineInfo.h"

class CQuenmarCommandLineInfo : public CCommandLineInfo
{
public:
    enum class Request
    {
        window,
        missing,
        help,
        version,
        misuse
    };

    void ParseParam(const char* param, bool flag, bool last) override;

    Request m_request = Request::window;
    // With misuse: what is wrong, as the one line on standard error says it.
    std::string m_strMisuse;

private:
    void Misuse(std::string what);

    // A PROGRAM past the first, which makes misuse once every argument is read.
    std::string m_strSecondFile;
};
