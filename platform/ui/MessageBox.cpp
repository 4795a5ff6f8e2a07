#include "platform/ui/MessageBox.h"

#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include "platform/ui/Wnd.h"

namespace {

QMessageBox::Icon IconOf(unsigned type)
{
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            // The exclamation mark, also when the type names no icon.
            return QMessageBox::Warning;
    }
}

}  // namespace

int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, unsigned type)
{
    const bool yesNo = (type & 0xF) == MB_YESNO;
    QMessageBox box(IconOf(type), QString::fromStdString(caption), QString::fromStdString(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);

    // The owner is not the box's parent widget: disabling it must not disable the box.
    QPointer<QWidget> ownerWindow = owner && owner->Widget() ? owner->Widget()->window() : nullptr;
    box.setProperty(message_box_property::kOwner, QVariant::fromValue<QObject*>(ownerWindow));
    const bool disableOwner = ownerWindow && ownerWindow->isEnabled();
    if (ownerWindow) {
        box.winId();
        box.windowHandle()->setTransientParent(ownerWindow->windowHandle());
        box.adjustSize();
        box.move(ownerWindow->geometry().center() - box.rect().center());
    }
    if (disableOwner) {
        ownerWindow->setEnabled(false);
    }
    const int answer = box.exec();
    if (disableOwner && ownerWindow) {
        ownerWindow->setEnabled(true);
    }
    // As on closing any owned window, the owner becomes the active window again.
    if (ownerWindow) {
        ownerWindow->activateWindow();
    }
    switch (answer) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
    }
}
