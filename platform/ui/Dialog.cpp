#include "platform/ui/Dialog.h"

#include <QPointer>

#include "platform/ui/WinApp.h"
#include "platform/ui/private/DialogBuilder.h"
#include "platform/ui/private/DialogHost.h"
#include "platform/ui/private/DialogWindow.h"
#include "platform/ui/private/Resources.h"

namespace {

// A window made without a parent is owned by the main window, unless it is the main window.
CWnd* OwnerFor(CWnd* parent, const CWnd* dialog)
{
    if (parent && parent->IsWindow()) {
        return parent;
    }
    CWnd* main = AfxGetMainWnd();
    return main && main != dialog && main->IsWindow() ? main : nullptr;
}

// Makes the window and runs the dialog's initialisation; null when it did not survive it.
DialogWindow* MakeWindow(CDialog& dialog, int templateId, CWnd* parent)
{
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    if (!dialogTemplate || dialog.IsWindow()) {
        return nullptr;
    }
    DialogWindow* window = BuildDialogWindow(dialog, *dialogTemplate, OwnerFor(parent, &dialog));
    const bool focusFirstTabStop = DialogHost::InitDialog(dialog);
    if (!dialog.IsWindow()) {
        return nullptr;
    }
    if (focusFirstTabStop) {
        window->FocusFirstTabStop();
    }
    return window;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (!control) {
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        value = control->GetWindowText();
    } else {
        control->SetWindowText(value);
    }
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.IsWindow()) {
        return;
    }
    if (CWnd* found = pDX->m_pDlgWnd->GetDlgItem(id)) {
        control.Attach(found->Widget());
    }
}

CDialog::CDialog(int templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    CDialog::DestroyWindow();
}

int CDialog::DoModal()
{
    DialogWindow* window = MakeWindow(*this, m_templateId, m_parent);
    if (!window) {
        return -1;
    }
    // The owner takes no input while the dialog runs.
    QPointer<QWidget> owner = window->Owner();
    const bool disableOwner = owner && owner->isEnabled();
    if (disableOwner) {
        owner->setEnabled(false);
    }
    const int result = window->RunModal();
    if (disableOwner && owner) {
        owner->setEnabled(true);
    }
    if (owner) {
        owner->activateWindow();
    }
    DestroyWindow();
    return result;
}

bool CDialog::Create(int templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_parent = parent;
    DialogWindow* window = MakeWindow(*this, templateId, parent);
    if (!window) {
        return false;
    }
    if (FindDialogTemplate(templateId)->style & WS_VISIBLE) {
        window->show();
    }
    return true;
}

void CDialog::EndDialog(int result)
{
    if (DialogWindow* window = DialogWindow::Of(*this)) {
        window->EndModal(result);
    }
}

bool CDialog::DestroyWindow()
{
    DialogWindow* window = DialogWindow::Of(*this);
    if (!window || !window->Dialog()) {
        return false;
    }
    // Owned windows go before their owner.
    for (QPointer<DialogWindow> owned : window->OwnedWindows()) {
        if (CDialog* ownedDialog = owned ? owned->Dialog() : nullptr) {
            ownedDialog->DestroyWindow();
        }
    }
    // The destroy handler may end this object's life; nothing below touches it before
    // PostNcDestroy, whose own business that is.
    window->ReleaseDialog();
    QPointer<QWidget> stillTied = window;
    DialogHost::Destroy(*this);
    const bool objectAlive = stillTied && CWnd::FromWidget(window) == this;
    window->TearDown();
    if (objectAlive) {
        PostNcDestroy();
    }
    return true;
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true)) {
        EndDialog(IDOK);
    }
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnSysCommand(unsigned id, long)
{
    // Moving is the window system's business; closing is the cancel command.
    if ((id & 0xFFF0) == SC_CLOSE) {
        DialogHost::Command(*this, IDCANCEL);
    }
}

void CDialog::OnPaint()
{
    // The window's background is all there is to draw.
}

void CDialog::OnDestroy()
{
    // Nothing of the layer's own to release: the window and its controls go with it.
}
