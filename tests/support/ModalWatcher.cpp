/*
 * Installed as the application's event filter, it looks only at Show events. It pairs each message
 * box, and each modal DialogWindow that has a dialog, with the oldest waiting answer or script of
 * its kind. The handler is not run inside the filter; it is posted on a zero-delay timer, so it
 * runs from the window's own modal loop. AllMet tells whether every queued expectation was used,
 * and Forget drops the rest.
 */
#include "tests/support/ModalWatcher.h"

#include <gtest/gtest.h>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/ui/Dialog.h"
#include "platform/ui/private/DialogWindow.h"
#include "platform/ui/private/WidgetProperties.h"

ModalWatcher& ModalWatcher::Instance()
{
    // Made on first use and never deleted.
    static ModalWatcher* watcher = new ModalWatcher;
    return *watcher;
}

void ModalWatcher::ExpectDialog(std::function<void(CDialog&)> script)
{
    m_dialogScripts.push_back(std::move(script));
}

void ModalWatcher::ExpectMessageBox(std::function<void(QMessageBox&)> answer)
{
    m_messageBoxAnswers.push_back(std::move(answer));
}

void ModalWatcher::Forget()
{
    m_dialogScripts.clear();
    m_messageBoxAnswers.clear();
}

bool ModalWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // The filter returns false on every path, so the event always reaches the window as well.
    if (event->type() != QEvent::Show) {
        return false;
    }
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        std::function<void(QMessageBox&)> answer;
        if (!m_messageBoxAnswers.empty()) {
            answer = std::move(m_messageBoxAnswers.front());
            m_messageBoxAnswers.pop_front();
        }
        // Answered from the box's own loop, once it runs.
        QTimer::singleShot(0, box, [box, answer = std::move(answer)] {
            if (answer) {
                answer(*box);
            } else {
                ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
                // An unexpected box fails the test and is closed with result 0, so the code that
                // opened it carries on.
                box->done(0);
            }
        });
    } else if (auto* window = qobject_cast<DialogWindow*>(watched);
               window && window->isModal() && window->Dialog()) {
        std::function<void(CDialog&)> script;
        if (!m_dialogScripts.empty()) {
            script = std::move(m_dialogScripts.front());
            m_dialogScripts.pop_front();
        }
        QTimer::singleShot(0, window, [window, script = std::move(script)] {
            CDialog* dialog = window->Dialog();
            // The dialog may have ended before the timer fired.
            if (!dialog) {
                return;
            }
            if (script) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the dialog never got active";
                script(*dialog);
            } else {
                ADD_FAILURE() << "unexpected modal dialog: " << dialog->GetWindowText();
            }
            // A script that ended the dialog sets kEnded and gets no failure. Otherwise the dialog
            // is ended with -1, so the test does not hang.
            if (window->Dialog() && !window->property(widget_property::kEnded).toBool()) {
                ADD_FAILURE() << "the dialog is still open when its script has ended";
                dialog->EndDialog(-1);
            }
        });
    }
    return false;
}
