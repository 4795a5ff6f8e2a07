#pragma once
// The application object, the main window reference, message boxes and resources.

#include <string>

#include "platform/ui/Wnd.h"

class CCommandLineInfo;

class CWinApp
{
public:
    // The application's name (AfxGetAppName) comes from the program file.
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance();
    HICON LoadIcon(int iconGroupId) const;  // at the system's standard icon size
    // Hands each of the program's arguments to `info` (CommandLineInfo.h).
    void ParseCommandLine(CCommandLineInfo& info);

    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// Caption: the application's name; owner: the main window; the exclamation icon when
// the type names none. Blocks until the user answers; returns IDOK, IDYES or IDNO.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);

// The text of string resource id; empty when there is none.
std::string AfxLoadString(int id);

// Keeps the program's arguments for CWinApp::ParseCommandLine. Needs no display, so that
// a program can read its command line, and answer what needs no window, before
// AfxWinMain; AfxWinMain calls it too.
void AfxWinInit(int argc, char** argv);

// The program's entry: starts the windowing system, runs the one application
// object's InitInstance and returns the process exit code. The windowing system takes
// no options from the command line: the arguments are the program's alone.
int AfxWinMain(int argc, char** argv);
