// How a dialog ends or acts on the user's keys and clicks, and what it does to its owner
// while it runs modally.

#include <QPushButton>

#include "TestDialog.h"
#include "platform/ui/WinApp.h"
#include "tests/support/GuiTest.h"

namespace {

// Runs TestDialog modally on the probe templates and drives it with keys and clicks, checking the
// commands it records, the value RunModal returns and the window's state afterwards. Enter goes to
// the focused push button or else to the default button, and with no button focused it still sends
// IDOK. Escape, the close box and Alt+F4 all end as IDCANCEL, the last two through SC_CLOSE. A
// modal dialog with no parent takes the main window as owner, disables it while open and opens
// centred over it.
class DialogKeysTest : public GuiTest
{
};

TEST_F(DialogKeysTest, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus)
{
    struct Case
    {
        const char* where;
        int focusControl;  // clicked or tabbed to first; 0: leave the first focus
        std::vector<int> commands;
        int result;
    };
    // On the search box or the list, Enter still clicks OK; on IDC_FIND it clicks that button
    // instead and the dialog stays open, so the body ends it with -2, a result no button gives.
    const Case cases[] = {
        {"first focus on the default button", 0, {IDOK}, IDOK},
        {"in the search box", IDC_NAME, {IDOK}, IDOK},
        {"in the list", IDC_ITEMS, {IDOK}, IDOK},
        {"on another push button", IDC_FIND, {IDC_FIND}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TestDialog dlg(IDD_PROBE_FORM);
        const int result = RunModal(dlg, [&] {
            if (c.focusControl) {
                // Focus is given as if by Tab, and the next line checks it landed on the intended
                // control.
                Control(dlg, c.focusControl)->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(FocusedControlId(), c.focusControl);
            }
            Press(Qt::Key_Return);
            if (c.result == -2) {
                EXPECT_TRUE(dlg.IsWindowVisible());
                dlg.EndDialog(-2);
            }
        });
        EXPECT_EQ(dlg.commands, c.commands);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(DialogKeysTest, TheDefaultFrameIsOnTheFocusedPushButtonElseOnTheDefaultButton)
{
    struct Step
    {
        int focused;
        int framed;  // the one push button drawn as the default
    };
    // The main window's tab order: Close (the default button), Search, list, Download, edit.
    const Step steps[] = {
        {1, 1}, {IDC_FIND, IDC_FIND}, {IDC_ITEMS, 1}, {IDC_SAVE, IDC_SAVE}, {IDC_NAME, 1}, {1, 1}};
    TestDialog dlg(IDD_PROBE_FORM);
    std::vector<std::pair<int, std::vector<int>>> seen;
    RunModal(dlg, [&] {
        for (size_t i = 0; i < std::size(steps); ++i) {
            if (i > 0) {
                Press(Qt::Key_Tab);
            }
            std::vector<int> framed;
            for (const int id : {1, IDC_FIND, IDC_SAVE}) {
                if (static_cast<QPushButton*>(Control(dlg, id))->isDefault()) {
                    framed.push_back(id);
                }
            }
            seen.emplace_back(FocusedControlId(), framed);
        }
        dlg.EndDialog(IDOK);
    });
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].first, steps[i].focused);
        // Comparing with a one-element vector requires exactly one of the three buttons to be the
        // default at each step.
        EXPECT_EQ(seen[i].second, std::vector<int>{steps[i].framed});
    }
}

TEST_F(DialogKeysTest, EnterWithoutADefaultButtonIsTheOkCommand)
{
    TestDialog dlg(
        IDD_PROBE_PROGRESS);  // its focus starts on "Cancel": take it away so no button has it
    const int result = RunModal(dlg, [&] {
        // With no control focused, the key is sent straight to the dialog's own widget.
        dlg.GetDlgItem(2)->Widget()->clearFocus();
        QTest::keyClick(dlg.Widget(), Qt::Key_Return);
    });
    EXPECT_EQ(dlg.commands, std::vector<int>{IDOK});
    EXPECT_EQ(result, IDOK);
}

TEST_F(DialogKeysTest, EscapeCloseBoxAndAltF4AreTheCancelCommand)
{
    struct Case
    {
        const char* how;
        std::function<void(TestDialog&)> act;
        std::vector<unsigned> sysCommands;
    };
    const Case cases[] = {
        {"Escape", [](TestDialog&) { Press(Qt::Key_Escape); }, {}},
        {"close box", [](TestDialog& dlg) { CloseBox(dlg); }, {SC_CLOSE}},
        {"Alt+F4", [](TestDialog&) { Press(Qt::Key_F4, Qt::AltModifier); }, {SC_CLOSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestDialog dlg(IDD_PROBE_FORM);
        const int result = RunModal(dlg, [&] {
            Type(dlg, IDC_NAME, "kernel32");  // the focus in the search box changes nothing
            c.act(dlg);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.commands, std::vector<int>{IDCANCEL});
        EXPECT_EQ(dlg.sysCommands, c.sysCommands);
        EXPECT_EQ(dlg.destroyed, 1) << "the modal run destroys its window";
        EXPECT_FALSE(dlg.IsWindow());
    }
}

TEST_F(DialogKeysTest, ClickingAButtonSendsItsCommand)
{
    TestDialog dlg(IDD_PROBE_FORM);
    RunModal(dlg, [&] {
        Click(dlg, IDC_FIND);
        Click(dlg, IDC_SAVE);  // no handler: nothing happens
        EXPECT_TRUE(dlg.IsWindowVisible());
        Click(dlg, 1);
    });
    EXPECT_EQ(dlg.commands, (std::vector<int>{IDC_FIND, IDOK}));
}

TEST_F(DialogKeysTest, AModalDialogDisablesItsOwnerUntilItEnds)
{
    TestDialog main(IDD_PROBE_FORM);
    ASSERT_TRUE(main.Create(IDD_PROBE_FORM));
    // Making main the application's main window is what gives the parentless about dialog an
    // owner; it is cleared again before main is destroyed, so the pointer never names a destroyed
    // window.
    AfxGetApp()->m_pMainWnd = &main;

    TestDialog about(IDD_PROBE_ABOUT);  // no parent: the main window owns it
    bool ownerEnabledWhileOpen = true;
    CWnd* parentWhileOpen = nullptr;
    QRect aboutFrame;
    const int result = RunModal(about, [&] {
        ownerEnabledWhileOpen = main.IsWindowEnabled();
        parentWhileOpen = about.GetParent();
        aboutFrame = about.Widget()->geometry();
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(ownerEnabledWhileOpen);
    EXPECT_EQ(parentWhileOpen, &main);
    const QRect mainFrame = main.Widget()->geometry();
    // Centring puts the offset at half the size difference, with integer division: a 400-pixel
    // owner and a 250-pixel dialog give an x offset of 75.
    EXPECT_EQ(aboutFrame.x() - mainFrame.x(), (mainFrame.width() - aboutFrame.width()) / 2);
    EXPECT_EQ(aboutFrame.y() - mainFrame.y(), (mainFrame.height() - aboutFrame.height()) / 2)
        << "an owned dialog opens centred over its owner";
    EXPECT_TRUE(main.IsWindowEnabled());

    AfxGetApp()->m_pMainWnd = nullptr;
    main.DestroyWindow();
}

}  // namespace
