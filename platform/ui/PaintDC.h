#pragma once
// Painting a window: the device context of one paint, icons, system metrics.

#include "platform/ui/Types.h"

class CWnd;
class QPainter;

class CPaintDC
{
public:
    explicit CPaintDC(CWnd* wnd);  // begins painting
    ~CPaintDC();                   // ends painting
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    bool DrawIcon(int x, int y, HICON icon);

private:
    // A window paints its own background into the same paint (SendIconEraseBackground).
    friend class CWnd;
    QPainter* Painter() const { return m_painter; }

    QPainter* m_painter;
};

int GetSystemMetrics(int index);
