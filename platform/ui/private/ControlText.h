#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// A window's text as the program sees it, whatever widget draws it.

#include <QString>
#include <string>

class QWidget;

void SetControlText(QWidget* widget, const std::string& text);
std::string GetControlText(const QWidget* widget);

// "&&" shows as "&" and a single '&' marks the next character as the mnemonic.
QString WithoutMnemonics(const QString& text);
