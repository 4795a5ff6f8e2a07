#pragma once
// Dialog units to pixels, from the average character size of the dialog's font.

#include <QRect>

#include "res/Resources.h"

class QFont;

class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    int ToPixelsX(int x) const;
    int ToPixelsY(int y) const;
    QRect ToPixels(const res::Rect& rect) const;

private:
    int m_baseX;  // average character width
    int m_baseY;  // character height
};
