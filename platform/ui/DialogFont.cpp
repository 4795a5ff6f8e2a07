#include "platform/ui/private/DialogFont.h"

namespace {

struct NamedFace
{
    const char* face;  // UTF-8; matched without regard to case, as the platform does
    int points;        // 0: any size, for a bitmap face of one size
    int baseX, baseY;
    const char* drawnFace;
    int drawnPixels;
};

// Base units as the platform measures a face at 96 DPI, where n points are n * 96 / 72
// pixels: X is (cx / 26 + 1) / 2, cx the width of "A..Za..z"; Y is the cell height,
// usWinAscent + usWinDescent scaled to the pixel size, each rounded.
//
// Verdana 9 (12 px, 2048 units per em, usWinAscent 2059, usWinDescent 430): Y = 12 + 3 = 15.
// Its 52 letters advance 32432 thousandths of an em, 389 px at 12 px (382 with each glyph
// rounded to whole pixels): cx / 26 = 14, X = 7.
// SimSun 9 (12 px, 256 units per em, 220 + 36): Y = 10 + 2 = 12. Its Latin letters are
// half an em, 6 px each: cx = 312, cx / 26 = 12, X = 6.
// System is the bitmap system font, of one size: 8 x 16 whatever size the template asks.
//
// Drawn faces: DejaVu Sans descends from Bitstream Vera, whose widths follow Verdana's; its
// condensed cut at 13 px has Verdana's 15 px line and letters 4% narrower, so our texts wrap
// into no more lines than Verdana's. WenQuanYi Micro Hei carries the Chinese glyphs; at
// 10 px its Latin text keeps within SimSun's 12 px line. DejaVu Sans at 13 px averages 8 px
// a letter, as the system font does, in a 15 px line.
constexpr NamedFace kNamedFaces[] = {
    {"Verdana", 9, 7, 15, "DejaVu Sans Condensed", 13},
    {"SimSun", 9, 6, 12, "WenQuanYi Micro Hei", 10},
    {"\xE5\xAE\x8B\xE4\xBD\x93", 9, 6, 12, "WenQuanYi Micro Hei", 10},  // SimSun's own name
    {"System", 0, 8, 16, "DejaVu Sans", 13},
};

}  // namespace

DialogFont DialogFontFor(const QString& face, int points)
{
    for (const NamedFace& named : kNamedFaces) {
        if ((named.points == points || named.points == 0) &&
            face.compare(QString::fromUtf8(named.face), Qt::CaseInsensitive) == 0) {
            QFont drawn(QString::fromUtf8(named.drawnFace));
            drawn.setPixelSize(named.drawnPixels);
            return {drawn, DialogUnits(named.baseX, named.baseY)};
        }
    }
    const QFont substitute(face, points);
    return {substitute, DialogUnits(substitute)};
}
