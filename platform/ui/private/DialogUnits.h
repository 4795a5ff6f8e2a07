#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// Dialog units to pixels, from the average character size of the dialog's font: a quarter
// of its average width across, an eighth of its height down.

#include <QRect>

#include "platform/ui/DialogTemplate.h"

class QFont;

class DialogUnits
{
public:
    // Measured from a font as it is drawn here.
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int ToPixelsX(int x) const;
    int ToPixelsY(int y) const;
    QRect ToPixels(const DialogRect& rect) const;

private:
    int m_baseX;  // average character width
    int m_baseY;  // character height
};
