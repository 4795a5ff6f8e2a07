#pragma once
// A dialog over any real template that records what reaches it, and binds the main
// form's list and name box when built from the form template.

#include <span>
#include <string>
#include <vector>

#include "TestResources.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ProgressCtrl.h"

class TestDialog : public CDialog
{
public:
    explicit TestDialog(int templateId, CWnd* parent = nullptr)
        : CDialog(templateId, parent), m_templateId(templateId)
    {
    }

    std::vector<int> commands;          // commands that reached a handler, in order
    std::vector<unsigned> sysCommands;  // system commands, in order
    int destroyed = 0;
    CListCtrl m_list;
    std::string m_strSearch;
    CProgressCtrl m_progress;

protected:
    std::span<const MessageEntry> GetMessageMap() const override
    {
        static const MessageEntry entries[] = {
            OnCommandEntry(IDC_FIND, &TestDialog::OnSearchButton),
            OnSysCommandEntry(&TestDialog::OnSysCommandSeen),
            OnDestroyEntry(&TestDialog::OnDestroySeen),
        };
        return entries;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (m_templateId == IDD_PROBE_FORM) {
            DDX_Control(pDX, IDC_ITEMS, m_list);
            DDX_Text(pDX, IDC_NAME, m_strSearch);
        } else if (m_templateId == IDD_PROBE_PROGRESS) {
            DDX_Control(pDX, IDC_BAR, m_progress);
        }
    }
    void OnOK() override
    {
        commands.push_back(IDOK);
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        commands.push_back(IDCANCEL);
        CDialog::OnCancel();
    }

private:
    void OnSearchButton()
    {
        commands.push_back(IDC_FIND);
        UpdateData(true);
    }
    void OnSysCommandSeen(unsigned id, long param)
    {
        sysCommands.push_back(id);
        CDialog::OnSysCommand(id, param);
    }
    void OnDestroySeen()
    {
        ++destroyed;
        CDialog::OnDestroy();
    }

    int m_templateId;
};
