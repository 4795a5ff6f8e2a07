/*
 * Ties a CWnd to its QWidget through a QObject child of the widget, so the link dies with the
 * widget and then clears the object's pointers. Of finds the link among direct children only,
 * Rebind moves it to another CWnd and deletes any CWnd it owned, and WndForWidget makes an owned
 * CWnd for a widget met without one.
 */
#include "platform/ui/private/WindowLink.h"

#include <QWidget>

#include "platform/ui/Wnd.h"

WindowLink::WindowLink(QWidget* widget, CWnd* wnd, std::unique_ptr<CWnd> ownedWnd)
    : QObject(widget), m_wnd(wnd), m_ownedWnd(std::move(ownedWnd))
{
    m_wnd->m_widget = widget;
}

WindowLink::~WindowLink()
{
    if (m_wnd) {
        m_wnd->m_widget = nullptr;
        m_wnd->m_state = nullptr;
    }
}

WindowLink* WindowLink::Of(const QWidget* widget)
{
    return widget ? widget->findChild<WindowLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void WindowLink::Rebind(CWnd* wnd)
{
    QWidget* widget = m_wnd->m_widget;
    // Cleared before the owned object is deleted: its destructor calls Detach, which would
    // otherwise find this very link and delete it.
    m_wnd->m_widget = nullptr;
    m_wnd->m_state = nullptr;
    m_ownedWnd.reset();
    m_wnd = wnd;
    m_wnd->m_widget = widget;
    m_wnd->m_state = m_state;
}

void WindowLink::SetState(ControlState* state)
{
    m_state = state;
    m_wnd->m_state = state;
}

CWnd* WndForWidget(QWidget* widget)
{
    if (!widget) {
        return nullptr;
    }
    if (WindowLink* link = WindowLink::Of(widget)) {
        return link->Wnd();
    }
    auto made = std::make_unique<CWnd>();
    CWnd* wnd = made.get();
    new WindowLink(widget, wnd, std::move(made));
    return wnd;
}
