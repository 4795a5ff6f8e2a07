#pragma once
// Dialogs built from the program's templates (ResourceTable.h), run modally or modelessly, with
// data exchange between controls and members and a message table by control id.

#include <functional>
#include <span>
#include <string>

#include "platform/ui/DropFiles.h"
#include "platform/ui/Wnd.h"

class CDialog;

// Direction and context of one data exchange.
class CDataExchange
{
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;  // true: controls to members
};

void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// Attaches the control object to the dialog's control at the first exchange.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// One row of a dialog's message table.
struct MessageEntry
{
    enum class Kind
    {
        Command,
        SysCommand,
        Paint,
        QueryDragIcon,
        Destroy,
        DropFiles
    };
    Kind kind;
    int id = 0;  // the control id, for commands
    std::function<void(CDialog&)> handler;
    std::function<void(CDialog&, unsigned, long)> sysCommandHandler;
    std::function<HICON(CDialog&)> dragIconHandler;
    std::function<void(CDialog&, HDROP)> dropFilesHandler;
};

template <class T>
MessageEntry OnCommandEntry(int id, void (T::*handler)())
{
    return {MessageEntry::Kind::Command,
            id,
            [handler](CDialog& d) { (static_cast<T&>(d).*handler)(); },
            {},
            {},
            {}};
}
template <class T>
MessageEntry OnSysCommandEntry(void (T::*handler)(unsigned, long))
{
    return {MessageEntry::Kind::SysCommand,
            0,
            {},
            [handler](CDialog& d, unsigned id, long param) {
                (static_cast<T&>(d).*handler)(id, param);
            },
            {},
            {}};
}
template <class T>
MessageEntry OnPaintEntry(void (T::*handler)())
{
    return {MessageEntry::Kind::Paint,
            0,
            [handler](CDialog& d) { (static_cast<T&>(d).*handler)(); },
            {},
            {},
            {}};
}
template <class T>
MessageEntry OnQueryDragIconEntry(HICON (T::*handler)())
{
    return {MessageEntry::Kind::QueryDragIcon,
            0,
            {},
            {},
            [handler](CDialog& d) { return (static_cast<T&>(d).*handler)(); },
            {}};
}
template <class T>
MessageEntry OnDestroyEntry(void (T::*handler)())
{
    return {MessageEntry::Kind::Destroy,
            0,
            [handler](CDialog& d) { (static_cast<T&>(d).*handler)(); },
            {},
            {},
            {}};
}

// WM_DROPFILES: files dropped on a dialog that accepts them.
template <class T>
MessageEntry OnDropFilesEntry(void (T::*handler)(HDROP))
{
    return {MessageEntry::Kind::DropFiles, 0, {}, {}, {}, [handler](CDialog& d, HDROP drop) {
                (static_cast<T&>(d).*handler)(drop);
            }};
}

class CDialog : public CWnd
{
public:
    explicit CDialog(int templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; returns the value given to EndDialog, or -1 when the
    // window could not be made (no such template).
    virtual int DoModal();
    // Makes the window modelessly; shown when the template says visible.
    bool Create(int templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    bool DestroyWindow() override;

    bool UpdateData(bool saveAndValidate = true);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // The framework's own handling, for handlers that pass a message on.
    void OnSysCommand(unsigned id, long param);  // move, close, ...
    void OnPaint();                              // the default painting
    void OnDestroy();
    virtual std::span<const MessageEntry> GetMessageMap() const { return {}; }

private:
    friend class DialogHost;
    int m_templateId;
    CWnd* m_parent;
};
