/*
 * Converts dialog units to pixels using two base values, measured from a font or given directly. x
 * is scaled by baseX/4 and y by baseY/8, each rounded to nearest.
 */
#include "platform/ui/private/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// Rounds to the nearest integer, halves away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    // The product is widened to 64 bits so a large value times a base cannot overflow int.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // For example, 10 * 7 / 4 = 17.5 gives (70 + 2) / 4 = 18, and -10 gives -18.
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // For example, letters 389 gives 389 / 26 = 14, then (14 + 1) / 2 = 7, which halves the
    // average width of two letters and rounds it.
    m_baseX = (letters / 26 + 1) / 2;
    m_baseY = metrics.height();
}

int DialogUnits::ToPixelsX(int x) const
{
    return ScaleRounded(x, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int y) const
{
    return ScaleRounded(y, m_baseY, 8);
}

QRect DialogUnits::ToPixels(const DialogRect& rect) const
{
    return QRect(ToPixelsX(rect.x), ToPixelsY(rect.y), ToPixelsX(rect.width),
                 ToPixelsY(rect.height));
}
