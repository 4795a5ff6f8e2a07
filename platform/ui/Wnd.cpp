/*
 * Implements CWnd over a QWidget reached through its WindowLink. A dialog control with a
 * ControlState reads and changes its text and enabled state through the dialog's hub, under a lock
 * and without waiting. Other calls run their widget work inside OnUiThread, which blocks a worker
 * until the user-interface thread has done it. Focus, iconic state, style, client rect and icons
 * touch the widget directly, without OnUiThread.
 */
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QPainter>

#include "platform/os/AppName.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/private/ControlStates.h"
#include "platform/ui/private/ControlText.h"
#include "platform/ui/private/DialogWindow.h"
#include "platform/ui/private/IconHandle.h"
#include "platform/ui/private/ListView.h"
#include "platform/ui/private/MessageBox.h"
#include "platform/ui/private/UiThread.h"
#include "platform/ui/private/WidgetProperties.h"
#include "platform/ui/private/WindowLink.h"

namespace {

// Top-level windows never count, even when they carry an id.
bool IsControl(const QWidget* widget)
{
    return !widget->isWindow() && widget->property(widget_property::kControlId).isValid();
}

// The widget's own flag: a child reads as visible when it would show once its parent does, so a
// hidden dialog does not make its controls read hidden.
bool VisibleBit(const QWidget* widget)
{
    return widget->isWindow() ? widget->isVisible() : widget->isVisibleTo(widget->parentWidget());
}

}  // namespace

CWnd::~CWnd()
{
    // Detach deletes the link only while it points here, so an object replaced by Rebind leaves
    // the widget's new link alone.
    Detach();
}

bool CWnd::IsWindow() const
{
    return m_widget != nullptr;
}

void CWnd::Attach(QWidget* widget)
{
    // An object holds one widget at most, so the old one is released first.
    Detach();
    if (!widget) {
        return;
    }
    if (WindowLink* link = WindowLink::Of(widget)) {
        // A widget keeps a single link: it moves to this object and deletes any object it had made
        // for itself.
        link->Rebind(this);
    } else {
        new WindowLink(widget, this);
    }
}

QWidget* CWnd::Detach()
{
    QWidget* widget = m_widget;
    if (WindowLink* link = WindowLink::Of(widget); link && link->Wnd() == this) {
        // The link's destructor also clears m_state; a link bound to another object stays.
        delete link;
    }
    m_widget = nullptr;
    return widget;
}

CWnd* CWnd::FromWidget(QWidget* widget)
{
    WindowLink* link = WindowLink::Of(widget);
    return link ? link->Wnd() : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    // An invalid property converts to 0, so a widget made without a control id reads as 0.
    return m_widget ? m_widget->property(widget_property::kControlId).toInt() : 0;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // A dialog's controls are fixed once it is built, so any thread may look them up.
    DialogWindow* window = DialogWindow::Of(*this);
    ControlState* control = window ? window->States().Find(id) : nullptr;
    return control ? control->link->Wnd() : nullptr;
}

CWnd* CWnd::GetParent() const
{
    if (!m_widget) {
        return nullptr;
    }
    if (!m_widget->isWindow()) {
        // A child's parent is its containing widget; a top-level window's parent is its dialog's
        // owner, and any other window has none.
        return WndForWidget(m_widget->parentWidget());
    }
    auto* window = qobject_cast<DialogWindow*>(m_widget);
    return window ? WndForWidget(window->Owner()) : nullptr;
}

void CWnd::SetWindowText(const std::string& text)
{
    // Recorded under the hub's lock and drawn at once or with the next frame; a worker does not
    // wait for the user-interface thread.
    if (m_state) {
        m_state->hub->SetText(*m_state, text);
        return;
    }
    OnUiThread([&] {
        if (m_widget) {
            SetControlText(m_widget, text);
        }
    });
}

std::string CWnd::GetWindowText() const
{
    if (m_state) {
        return m_state->hub->Text(*m_state);
    }
    return OnUiThread([&] { return m_widget ? GetControlText(m_widget) : std::string(); });
}

void CWnd::SetDlgItemText(int id, const std::string& text)
{
    if (CWnd* control = GetDlgItem(id)) {
        control->SetWindowText(text);
    }
}

std::string CWnd::GetDlgItemText(int id) const
{
    CWnd* control = GetDlgItem(id);
    return control ? control->GetWindowText() : std::string();
}

bool CWnd::EnableWindow(bool enable)
{
    if (m_state) {
        const bool wasDisabled = !m_state->hub->Enabled(*m_state);
        m_state->hub->SetEnabled(*m_state, enable);
        // Returns the previous state: enabling a disabled control returns true.
        return wasDisabled;
    }
    return OnUiThread([&] {
        if (!m_widget) {
            return false;
        }
        const bool wasDisabled = !IsWindowEnabled();
        m_widget->setEnabled(enable);
        return wasDisabled;
    });
}

bool CWnd::IsWindowEnabled() const
{
    if (m_state) {
        return m_state->hub->Enabled(*m_state);
    }
    // WA_ForceDisabled is set only by the widget's own setEnabled(false), so a control inside a
    // disabled parent still reads as enabled.
    return OnUiThread([&] { return m_widget && !m_widget->testAttribute(Qt::WA_ForceDisabled); });
}

bool CWnd::ShowWindow(int cmdShow)
{
    return OnUiThread([&] {
        if (!m_widget) {
            return false;
        }
        const bool wasVisible = VisibleBit(m_widget);
        // Any command other than SW_HIDE shows; a top-level window is also raised and activated.
        if (cmdShow == SW_HIDE) {
            m_widget->hide();
        } else {
            m_widget->show();
            if (m_widget->isWindow()) {
                m_widget->raise();
                m_widget->activateWindow();
            }
        }
        return wasVisible;
    });
}

bool CWnd::IsWindowVisible() const
{
    // Unlike VisibleBit, true only while every ancestor shows too.
    return OnUiThread([&] { return m_widget && m_widget->isVisible(); });
}

bool CWnd::IsIconic() const
{
    return m_widget && m_widget->isWindow() && m_widget->isMinimized();
}

void CWnd::SetFocus()
{
    if (m_widget) {
        m_widget->setFocus(Qt::OtherFocusReason);
    }
}

CWnd* CWnd::GetFocus()
{
    // Walks up from Qt's focus widget, so focus on an inner child of a control reports the control
    // itself.
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (IsControl(widget) || qobject_cast<DialogWindow*>(widget)) {
            return WndForWidget(widget);
        }
    }
    return nullptr;
}

uint32_t CWnd::GetStyle() const
{
    if (!m_widget) {
        return 0;
    }
    uint32_t style = m_widget->property(widget_property::kStyle).toUInt();
    // The stored template bits, with visibility and enabled state replaced by the live ones.
    style &= ~(WS_VISIBLE | WS_DISABLED);
    if (VisibleBit(m_widget)) {
        style |= WS_VISIBLE;
    }
    if (!IsWindowEnabled()) {
        style |= WS_DISABLED;
    }
    if (auto* list = qobject_cast<ListView*>(m_widget)) {
        // A list view keeps its class bits itself: the high half stays and the low half is the
        // list's, e.g. 0x10010001 with Style() 0x000D gives 0x1001000D.
        style = (style & ~0xFFFFu) | list->Style();
    }
    return style;
}

void CWnd::SetStyle(uint32_t style)
{
    if (!m_widget) {
        return;
    }
    m_widget->setProperty(widget_property::kStyle, style);
    // Only what differs is applied, so writing back what GetStyle returned changes nothing but the
    // stored word.
    if (VisibleBit(m_widget) != bool(style & WS_VISIBLE)) {
        m_widget->setVisible(style & WS_VISIBLE);
    }
    if (IsWindowEnabled() == bool(style & WS_DISABLED)) {
        // Goes through EnableWindow so a dialog control's hub record follows the new bit.
        EnableWindow(!(style & WS_DISABLED));
    }
    if (auto* list = qobject_cast<ListView*>(m_widget)) {
        list->ApplyStyle(style & 0xFFFF);
    }
}

void CWnd::GetClientRect(CRect* rect) const
{
    *rect = {};
    // Client coordinates start at 0,0, so right and bottom are the width and height; a detached
    // object gets an empty rect.
    if (m_widget) {
        rect->right = m_widget->width();
        rect->bottom = m_widget->height();
    }
}

CMenu* CWnd::GetSystemMenu(bool revert)
{
    DialogWindow* window = DialogWindow::Of(*this);
    CMenu* menu = window ? window->SystemMenu() : nullptr;
    if (menu && revert) {
        // With revert the menu is restored and null returned.
        menu->Revert();
        return nullptr;
    }
    return menu;
}

HICON CWnd::SetIcon(HICON icon, bool bigIcon)
{
    DialogWindow* window = DialogWindow::Of(*this);
    return window ? window->SetIcon(icon, bigIcon) : nullptr;
}

void CWnd::SendIconEraseBackground(CPaintDC& dc)
{
    // Draws nothing unless the DC has a painter; fills the whole widget with its palette's window
    // brush.
    if (m_widget && dc.Painter()) {
        dc.Painter()->fillRect(m_widget->rect(), m_widget->palette().window());
    }
}

bool CWnd::DestroyWindow()
{
    // Detached first, so this object no longer reaches the widget; deleteLater frees it once
    // control is back in the event loop, not under a handler still running on it.
    QWidget* widget = Detach();
    if (widget) {
        widget->deleteLater();
    }
    // False when the object had no window.
    return widget != nullptr;
}

void CWnd::DragAcceptFiles(bool accept)
{
    if (m_widget) {
        m_widget->setAcceptDrops(accept);
    }
}

bool CWnd::PostMessage(unsigned message, uintptr_t wParam, intptr_t)
{
    DialogWindow* window = DialogWindow::Of(*this);
    if (message != WM_COMMAND || !window) {
        return false;
    }
    // Only the low 16 bits carry the command id: wParam 0x00010064 posts command 0x64.
    window->PostCommand(static_cast<int>(wParam & 0xFFFF));
    return true;
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, unsigned type)
{
    // An empty caption falls back to the application's name.
    return ShowMessageBox(this, text, caption.empty() ? AfxGetAppName() : caption, type);
}
