/*
 * Runs the modeless success window: OnInitDialog shows the sentence, OK offers the home page
 * before closing, and both buttons destroy the window, whose PostNcDestroy deletes the object.
 */
#include "install/FixedDlg.h"

#include "platform/os/Shell.h"
#include "platform/ui/WinApp.h"

namespace {

// The local stack's home page answers for every host under quenmar.localhost.
constexpr const char* kVendorHomePage = "http://www.quenmar.localhost/";
constexpr const char* kHomePageOffer =
    "Do you want install Kestrin PRO version ?\nClick Yes button Visit FREE Kestrin Homepage Now.";

}  // namespace

CFixedDlg::CFixedDlg(CWnd* parent) : CDialog(IDD, parent) {}

CFixedDlg::~CFixedDlg() = default;

void CFixedDlg::DoDataExchange(CDataExchange*)
{
    // No control is bound to a member.
}

bool CFixedDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Shows whatever m_strFileName holds at creation; the main dialog sets the name only after
    // Create and then calls SetSuccessText again.
    SetSuccessText();
    return true;
}

void CFixedDlg::SetSuccessText()
{
    std::string text;
    text += "Congratulation! The Missing DLL:";
    text += " ";
    text += m_strFileName;
    text += " ";
    text += "Error was Fixed!";
    SetDlgItemText(IDC_SUCCESS_TEXT, text);
}

void CFixedDlg::OnOK()
{
    if (AfxMessageBox(kHomePageOffer, MB_YESNO) == IDYES) {
        ShellExecuteA(nullptr, "open", kVendorHomePage, nullptr, nullptr, SW_SHOWNORMAL);
    }
    CDialog::OnOK();
    // Ending a modeless dialog does not destroy it, so the window is destroyed here, and
    // PostNcDestroy then deletes this object; no member may be touched afterwards.
    DestroyWindow();
}

void CFixedDlg::OnCancel()
{
    CDialog::OnCancel();
    DestroyWindow();
}

void CFixedDlg::PostNcDestroy()
{
    delete this;
}
