#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The font a template names: the face drawn in its place and the dialog units it gives.

#include <QFont>
#include <QString>

#include "platform/ui/private/DialogUnits.h"

struct DialogFont
{
    QFont font;  // what the dialog's text is drawn with
    DialogUnits units;
};

// The faces the program's templates name are not installed here. Their dialog units are
// the ones the platform measures from the named face itself, and their text is drawn
// with an installed face of nearly the same widths. Any other face keeps the metrics of
// whatever face stands in for it.
DialogFont DialogFontFor(const QString& face, int points);
