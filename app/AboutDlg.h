#pragma once
// The About box: the program's icon, name and copyright line, and OK.

#include "app/Resource.h"
#include "platform/ui/Dialog.h"

class CAboutDlg : public CDialog
{
public:
    static constexpr int IDD = IDD_ABOUTBOX;

    CAboutDlg() : CDialog(IDD) {}
};
