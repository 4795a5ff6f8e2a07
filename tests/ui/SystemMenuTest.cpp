// The system menu: standard items, the program's appended items, and the system
// commands they send.

#include <QApplication>
#include <QMenu>

#include "TestDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "tests/support/GuiTest.h"

namespace {

class SystemMenuTest : public GuiTest
{
};

// The appended item sends this command id, and it arrives in sysCommands unchanged.
constexpr unsigned kAboutItem = 16;

// Asked with false, GetSystemMenu hands back the menu so that a separator and the loaded string
// can be appended to it.
void AppendAbout(CDialog& dlg)
{
    CMenu* menu = dlg.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kAboutItem, AfxLoadString(IDS_PROBE_ABOUT));
}

// Alt+Space and a right click on the background give the same items. The separator reads as an
// empty text.
TEST_F(SystemMenuTest, AltSpaceAndARightClickOpenTheStandardAndAppendedItems)
{
    TestDialog dlg(IDD_PROBE_FORM);
    std::vector<std::string> byKey, byRightClick;
    RunModal(dlg, [&] {
        AppendAbout(dlg);
        QMenu* menu = OpenSystemMenu();
        ASSERT_NE(menu, nullptr);
        byKey = MenuItems(menu);
        menu->close();
        RightClickBackground(dlg);
        auto* again = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(again, nullptr);
        byRightClick = MenuItems(again);
        again->close();
        dlg.EndDialog(IDOK);
    });
    const std::vector<std::string> expected = {"&Move", "&Close\tAlt+F4", "", "关于 Probe(&A)..."};
    EXPECT_EQ(byKey, expected);
    EXPECT_EQ(byRightClick, expected);
}

TEST_F(SystemMenuTest, ChosenItemsReachTheSystemCommandHandler)
{
    TestDialog dlg(IDD_PROBE_FORM);
    // RunModal returns the dialog's result. Close sends SC_CLOSE, which ends the dialog with
    // IDCANCEL.
    const int result = RunModal(dlg, [&] {
        AppendAbout(dlg);
        ChooseSystemMenuItem("关于 Probe(&A)...");
        ChooseSystemMenuItem("Move");
        EXPECT_TRUE(dlg.IsWindowVisible()) << "neither item closes the dialog";
        ChooseSystemMenuItem("Close\tAlt+F4");
    });
    EXPECT_EQ(dlg.sysCommands, (std::vector<unsigned>{kAboutItem, SC_MOVE, SC_CLOSE}));
    EXPECT_EQ(result, IDCANCEL);
}

// Asking with true drops the appended items and returns null. Afterwards the menu lists no items
// through Items().
TEST_F(SystemMenuTest, RevertingDropsTheAppendedItemsAndWindowsWithoutOneHaveNone)
{
    TestDialog dlg(IDD_PROBE_FORM);
    ASSERT_TRUE(dlg.Create(IDD_PROBE_FORM));
    AppendAbout(dlg);
    EXPECT_EQ(dlg.GetSystemMenu(true), nullptr);
    EXPECT_TRUE(dlg.GetSystemMenu(false)->Items().empty());
    dlg.DestroyWindow();

    // The note template has neither WS_CAPTION nor WS_SYSMENU, so there is no menu to get.
    TestDialog fixed(IDD_PROBE_NOTE);  // no caption, no system menu
    ASSERT_TRUE(fixed.Create(IDD_PROBE_NOTE));
    EXPECT_EQ(fixed.GetSystemMenu(false), nullptr);
    fixed.DestroyWindow();
}

}  // namespace
