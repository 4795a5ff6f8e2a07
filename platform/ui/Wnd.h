#pragma once
// A window as product code sees it: a dialog or one of its controls, found by id.

#include <string>

#include "platform/ui/Types.h"

class QWidget;
class CMenu;
struct ControlState;

class CWnd
{
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    bool IsWindow() const;  // attached to a window that still exists
    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int id) const;  // null when there is no such control
    CWnd* GetParent() const;

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;

    bool EnableWindow(bool enable = true);
    bool IsWindowEnabled() const;
    bool ShowWindow(int cmdShow);
    bool IsWindowVisible() const;
    bool IsIconic() const;
    void SetFocus();
    static CWnd* GetFocus();

    // Window style bits (WindowStyles.h).
    uint32_t GetStyle() const;
    void SetStyle(uint32_t style);

    void GetClientRect(CRect* rect) const;
    CMenu* GetSystemMenu(bool revert);
    HICON SetIcon(HICON icon, bool bigIcon);
    // WM_ICONERASEBKGND: paints the background behind a minimised window's icon.
    void SendIconEraseBackground(class CPaintDC& dc);

    virtual bool DestroyWindow();
    // The last call a window makes on its object, once the window is gone: the place
    // for an object made on the heap for its window to delete itself.
    virtual void PostNcDestroy() {}

    // Whether files dropped on the window reach its WM_DROPFILES handler; local files
    // alone are taken.
    void DragAcceptFiles(bool accept = true);
    // Queues the message for the window, to be handled once what runs now has returned
    // and the window's loop runs. WM_COMMAND alone, with the command's id in `wParam`;
    // false for any other message or a window that is gone.
    bool PostMessage(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0);

    // A message box owned by this window.
    int MessageBox(const std::string& text, const std::string& caption, unsigned type = MB_OK);

    // The layer's own link to the drawn widget.
    QWidget* Widget() const { return m_widget; }
    void Attach(QWidget* widget);
    QWidget* Detach();
    static CWnd* FromWidget(QWidget* widget);

protected:
    // For a dialog's control: what it holds, readable and changeable from any thread.
    ControlState* State() const { return m_state; }

private:
    friend class WindowLink;
    QWidget* m_widget = nullptr;
    ControlState* m_state = nullptr;
};
