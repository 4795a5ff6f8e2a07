/*
 * Wraps one QPainter on a window's widget for the life of a CPaintDC, and draws icons at the
 * 32-pixel side that GetSystemMetrics reports.
 */
#include "platform/ui/PaintDC.h"

#include <QPainter>
#include <QWidget>

#include "platform/ui/Wnd.h"
#include "platform/ui/private/IconHandle.h"

namespace {
constexpr int kIconSide = 32;
}  // namespace

CPaintDC::CPaintDC(CWnd* wnd)
    : m_painter(wnd && wnd->Widget() ? new QPainter(wnd->Widget()) : new QPainter())
{
}

CPaintDC::~CPaintDC()
{
    delete m_painter;
}

bool CPaintDC::DrawIcon(int x, int y, HICON icon)
{
    // Without a widget the painter is inactive, so nothing is drawn.
    if (!icon || !m_painter->isActive()) {
        return false;
    }
    m_painter->drawPixmap(x, y, icon->icon.pixmap(kIconSide, kIconSide));
    return true;
}

int GetSystemMetrics(int index)
{
    return index == SM_CXICON || index == SM_CYICON ? kIconSide : 0;
}
