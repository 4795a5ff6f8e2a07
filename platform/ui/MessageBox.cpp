#include "platform/ui/private/MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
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

// A Yes/No question has no way out but its two buttons: Escape and the close box do nothing.
class QuestionBox : public QMessageBox
{
public:
    QuestionBox(Icon icon, const QString& caption, const QString& text, bool yesNo)
        : QMessageBox(icon, caption, text, yesNo ? Yes | No : Ok), m_mustAnswer(yesNo)
    {
        setDefaultButton(yesNo ? Yes : Ok);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_mustAnswer && event->key() == Qt::Key_Escape) {
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (m_mustAnswer) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_mustAnswer;
};

}  // namespace

int ShowMessageBox(CWnd* owner, const std::string& text, const std::string& caption, unsigned type)
{
    const bool yesNo = (type & 0xF) == MB_YESNO;
    QuestionBox box(IconOf(type), QString::fromStdString(caption), QString::fromStdString(text),
                    yesNo);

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
