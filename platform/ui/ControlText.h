#pragma once
// A window's text as the program sees it, whatever widget draws it.

#include <QString>
#include <string>

class QWidget;

void SetControlText(QWidget* widget, const std::string& text);
std::string GetControlText(const QWidget* widget);

// "&&" shows as "&" and a single '&' marks the next character as the mnemonic.
QString WithoutMnemonics(const QString& text);
