#pragma once
// The application object: runs the main dialog, and the program ends with it.

#include "platform/ui/WinApp.h"

class CInstallApp : public CWinApp
{
public:
    bool InitInstance() override;
};
