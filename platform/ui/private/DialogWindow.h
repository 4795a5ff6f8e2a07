#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The top-level window of a dialog made from a template. It turns what the user does
// (keys, clicks, the close box, the system menu) into the dialog's commands, and runs
// the dialog's modal loop.

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/private/ControlStates.h"

class CDialog;
class QEventLoop;
class QMenu;

class DialogWindow : public QWidget
{
    Q_OBJECT

public:
    DialogWindow(CDialog* dialog, const DialogTemplate& dialogTemplate, QWidget* owner);
    ~DialogWindow() override;

    static DialogWindow* Of(const CWnd& wnd);

    // Null once the window is being destroyed.
    CDialog* Dialog() const { return m_dialog; }
    // The window that owns this one: it stays below and goes first when destroyed.
    QWidget* Owner() const { return m_owner; }
    std::vector<DialogWindow*> OwnedWindows() const;

    // Controls of the template, in template order.
    void AddControl(QWidget* control, uint32_t style);
    // What the controls hold, for any thread.
    ControlStates& States() const { return *m_states; }
    void SetDefaultButton(QPushButton* button) { m_defaultButton = button; }
    void FocusFirstTabStop();

    CMenu* SystemMenu() { return m_systemMenu.get(); }
    // The standard items and the program's own, as a menu the user chooses from.
    QMenu* OpenSystemMenu(const QPoint& globalPos);

    HICON SetIcon(HICON icon, bool bigIcon);

    // Shows the window as a modal one and runs until EndModal; returns EndModal's result.
    // The window carries widget_property::kEnded from EndModal on.
    int RunModal();
    void EndModal(int result);

    void SendCommand(int id);
    void SendSysCommand(unsigned id);
    // The command, sent once the loop runs again; none if the window is gone by then.
    void PostCommand(int id);

    // From now on the window carries no command to its dialog object.
    void ReleaseDialog() { m_dialog = nullptr; }
    // Unties every CWnd from this window and its controls, then deletes it, later if a
    // handler of this window is still running.
    void TearDown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    class Dispatching;
    bool HandleKey(QKeyEvent* event);
    void PressDefaultButton();
    void FrameDefaultButton(QWidget* focused);

    CDialog* m_dialog;
    QPointer<QWidget> m_owner;
    std::vector<std::pair<QWidget*, uint32_t>> m_controls;
    ControlStates* m_states;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QWidget> m_initialFocus;
    std::unique_ptr<CMenu> m_systemMenu;  // only with a system menu in the style
    HICON m_bigIcon = nullptr;
    HICON m_smallIcon = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    int m_result = 0;
    int m_dispatchDepth = 0;
};
