#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The tie between a widget and the CWnd that stands for it. It lives as a child of the
// widget, so when the widget goes, the CWnd learns that its window is gone.

#include <QObject>
#include <memory>

class CWnd;
class QWidget;
struct ControlState;

class WindowLink : public QObject
{
    Q_OBJECT

public:
    WindowLink(QWidget* widget, CWnd* wnd, std::unique_ptr<CWnd> ownedWnd = nullptr);
    ~WindowLink() override;

    static WindowLink* Of(const QWidget* widget);
    CWnd* Wnd() const { return m_wnd; }
    // Hands the widget to another CWnd (a control object bound by data exchange).
    void Rebind(CWnd* wnd);
    // The record of a dialog's control, shared with whichever CWnd stands for it.
    void SetState(ControlState* state);

private:
    CWnd* m_wnd;
    ControlState* m_state = nullptr;
    // A CWnd the layer made on demand for a control nobody bound (GetDlgItem).
    std::unique_ptr<CWnd> m_ownedWnd;
};

// The CWnd that stands for a widget; for a control nobody bound, one the layer makes
// and keeps with the widget.
CWnd* WndForWidget(QWidget* widget);
