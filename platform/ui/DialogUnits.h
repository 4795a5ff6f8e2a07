#pragma once
// Dialog units to pixels, from the average character size of the dialog's font: a quarter
// of its average width across, an eighth of its height down.

#include <QRect>

#include "res/Resources.h"

class QFont;

class DialogUnits
{
public:
    // Measured from a font as it is drawn here.
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int ToPixelsX(int x) const;
    int ToPixelsY(int y) const;
    QRect ToPixels(const res::Rect& rect) const;

private:
    int m_baseX;  // average character width
    int m_baseY;  // character height
};
