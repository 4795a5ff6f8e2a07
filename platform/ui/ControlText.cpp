/*
 * Puts a control's text wherever its Qt widget shows it: a window's title, a button's or line
 * edit's text, or otherwise a stored property. Labels show that property with mnemonic ampersands
 * removed, unless their style has SS_NOPREFIX. GetControlText reads from the same places, so a
 * label gives back its text as it was set, ampersands included.
 */
#include "platform/ui/private/ControlText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/WindowStyles.h"
#include "platform/ui/private/WidgetProperties.h"

namespace {

QString ShownLabelText(const QLabel* label, const QString& text)
{
    // A label with no style property reads as 0, so its mnemonics are removed.
    const uint32_t style = label->property(widget_property::kStyle).toUInt();
    return (style & SS_NOPREFIX) ? text : WithoutMnemonics(text);
}

}  // namespace

QString WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "a&&b" shows as "a&b" and "&File" as "File"; a lone '&' at the end has nothing after it
        // and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

void SetControlText(QWidget* widget, const std::string& text)
{
    const QString qtext = QString::fromStdString(text);
    // A window is checked first, so a widget that is itself a window always has its text set as
    // its title.
    if (widget->isWindow()) {
        widget->setWindowTitle(qtext);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(qtext);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        widget->setProperty(widget_property::kText, qtext);
        // Setting a QLabel's text would replace its pixmap, so a label that shows a picture only
        // stores the text.
        if (label->pixmap().isNull()) {
            label->setText(ShownLabelText(label, qtext));
        }
    } else {
        widget->setProperty(widget_property::kText, qtext);
    }
}

std::string GetControlText(const QWidget* widget)
{
    if (widget->isWindow()) {
        return widget->windowTitle().toStdString();
    }
    if (auto* button = qobject_cast<const QPushButton*>(widget)) {
        return button->text().toStdString();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return edit->text().toStdString();
    }
    return widget->property(widget_property::kText).toString().toStdString();
}
