#pragma once
// The success window: tells the user that the missing library has been installed, and
// offers a visit to the vendor's home page on its way out. Modeless; several may be open.

#include <string>

#include "app/Resource.h"
#include "platform/ui/Dialog.h"

class CFixedDlg : public CDialog
{
public:
    static constexpr int IDD = IDD_FIXED;

    explicit CFixedDlg(CWnd* parent = nullptr);
    ~CFixedDlg() override;

    // Composes the sentence with m_strFileName and shows it.
    void SetSuccessText();

    std::string m_strFileName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Made on the heap by whoever opens it; the window takes the object with it.
    void PostNcDestroy() override;
};
