#pragma once
// The progress-bar control.

#include "platform/ui/Wnd.h"

class CProgressCtrl : public CWnd
{
public:
    void SetRange32(int lower, int upper);
    int SetPos(int pos);  // returns the previous position
    int GetPos() const;
};
