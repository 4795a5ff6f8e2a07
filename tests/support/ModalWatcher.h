#pragma once
// Meets every modal dialog and message box as it opens and hands it to what the test
// said should happen to it. One that nobody expected fails the test and is closed, so
// a test never hangs on a window it did not foresee.

#include <QObject>
#include <deque>
#include <functional>

class CDialog;
class QMessageBox;

class ModalWatcher : public QObject
{
public:
    static ModalWatcher& Instance();

    void ExpectDialog(std::function<void(CDialog&)> script);
    void ExpectMessageBox(std::function<void(QMessageBox&)> answer);
    bool AllMet() const { return m_dialogScripts.empty() && m_messageBoxAnswers.empty(); }
    void Forget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<std::function<void(CDialog&)>> m_dialogScripts;
    std::deque<std::function<void(QMessageBox&)>> m_messageBoxAnswers;
};
