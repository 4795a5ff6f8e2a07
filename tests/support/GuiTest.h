#pragma once
// The base of GUI tests: verbs that act on real widgets as a user would, and checks on
// what the user would see. A test reads as a list of such steps.
//
//   CMainDlg dlg;
//   auto box = AnswerNextMessageBox(IDOK);
//   const int result = RunModal(dlg, [&] {
//       Type(dlg, 1007, "kernel32");
//       Click(dlg, 1000);
//       Press(Qt::Key_Escape);
//   });
//   EXPECT_EQ(result, IDCANCEL);

#include <gtest/gtest.h>
#include <QMessageBox>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"

class QMenu;

// What a message box showed when the test answered it.
struct MessageBoxSeen
{
    bool answered = false;
    std::string text;
    std::string caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    CWnd* owner = nullptr;             // the window that owns the box, if any
    bool ownerEnabled = false;         // whether the owner took input while the box was open
    std::vector<std::string> buttons;  // the buttons' texts, without mnemonic marks
};

class GuiTest : public ::testing::Test
{
protected:
    void TearDown() override;

    // The widget of a window's control, found by id (fails the test when missing).
    static QWidget* Control(const CWnd& window, int id);
    // The id of the control that has the keyboard focus; 0 when none does.
    static int FocusedControlId();

    // Acting as the user.
    static void Click(const CWnd& window, int id);
    static void Type(const CWnd& window, int id, const std::string& text);
    // A key to whatever has the focus, or to the open menu.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void CloseBox(const CWnd& window);
    static void ClickRow(CListCtrl& list, int row,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void ClickHeader(CListCtrl& list, int column);
    // The list's selected rows, lowest first.
    static std::vector<int> SelectedRows(const CListCtrl& list);
    static void RightClickBackground(const CWnd& window);
    // Drags the files (file-system paths) or addresses over the window and drops them
    // there, as a file manager does; false when the window refuses them as they enter.
    static bool DropFiles(const CWnd& window, const std::vector<std::string>& paths);
    static bool DropUrls(const CWnd& window, const QList<QUrl>& urls);
    // The program's arguments after its name, as CWinApp::ParseCommandLine reads them,
    // as if it had been started with them.
    static void StartedWith(const std::vector<std::string>& arguments);

    // The system menu: Alt+Space opens it; an item is chosen by its text ('&' aside),
    // from the menu already open (after RightClickBackground) or else after Alt+Space.
    static QMenu* OpenSystemMenu();
    static std::vector<std::string> MenuItems(QMenu* menu);  // separators as ""
    static void ChooseMenuItem(QMenu* menu, const std::string& text);
    static void ChooseSystemMenuItem(const std::string& text);

    // Modal windows. The script runs inside the dialog's modal loop once it is shown and
    // active.
    static int RunModal(CDialog& dialog, std::function<void()> script);
    static void WhenModalOpens(std::function<void(CDialog&)> script);
    // Answers the next message box with IDOK, IDYES or IDNO; what it showed is filled in.
    static std::shared_ptr<MessageBoxSeen> AnswerNextMessageBox(int answer);
    // For a box the test does more with than answer it: the script must close it.
    static void WhenMessageBoxOpens(std::function<void(QMessageBox&)> script);
    static CDialog* ActiveModalDialog();

    // The controls that have the focus as the dialog opens and after each of `presses`
    // presses of Tab.
    static std::vector<int> FocusThroughTabs(CDialog& dialog, std::size_t presses);
    struct ControlState
    {
        int id;
        bool visible;
        bool enabled;
    };
    // Each control shows and takes input as its state says.
    static void ExpectControlStates(const CWnd& window, const std::vector<ControlState>& states);

    static bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Until the window system has made the window the active one, as after a show.
    static bool WaitActive(const CWnd& window);
};
