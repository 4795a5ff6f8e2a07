// Data exchange between a dialog's members and its controls.

#include "TestDialog.h"
#include "tests/support/GuiTest.h"

namespace {

// Runs a TestDialog on the form and progress templates to check data exchange and control binding.
// In a modal run, m_strSearch reaches the IDC_NAME edit before the body acts, but typed text comes
// back only when an exchange is asked for: by the IDC_FIND handler, or by the default OK before
// the dialog ends. A created dialog binds m_list to the IDC_ITEMS control once, keeps that widget
// across exchanges both ways, and loses it on DestroyWindow.
class DataExchangeTest : public GuiTest
{
};

TEST_F(DataExchangeTest, MembersGoIntoControlsAtStartAndComeBackOnRequest)
{
    TestDialog dlg(IDD_PROBE_FORM);
    dlg.m_strSearch = "kernel";
    std::string shownAtStart;
    const int result = RunModal(dlg, [&] {
        shownAtStart = dlg.GetDlgItemText(IDC_NAME);
        Type(dlg, IDC_NAME, "32 库");
        EXPECT_EQ(dlg.m_strSearch, "kernel") << "nothing is exchanged until asked";
        Click(dlg, IDC_FIND);  // its handler asks for the exchange
        EXPECT_EQ(dlg.m_strSearch, "kernel32 库");
        dlg.SetDlgItemText(IDC_NAME, "user32");
        Click(dlg, 1);  // the default OK exchanges before it ends
    });
    EXPECT_EQ(shownAtStart, "kernel");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strSearch, "user32");
}

TEST_F(DataExchangeTest, ControlObjectIsBoundOnceToTheDialogsControl)
{
    TestDialog dlg(IDD_PROBE_FORM);
    ASSERT_TRUE(dlg.Create(IDD_PROBE_FORM));
    EXPECT_TRUE(dlg.m_list.IsWindow());
    EXPECT_EQ(dlg.GetDlgItem(IDC_ITEMS), &dlg.m_list);
    EXPECT_EQ(dlg.m_list.GetDlgCtrlID(), IDC_ITEMS);
    EXPECT_EQ(dlg.m_list.GetParent(), &dlg);
    QWidget* bound = dlg.m_list.Widget();
    dlg.UpdateData(true);
    dlg.UpdateData(false);
    EXPECT_EQ(dlg.m_list.Widget(), bound);
    dlg.DestroyWindow();
    EXPECT_FALSE(dlg.m_list.IsWindow()) << "the control goes with its dialog";
}

TEST_F(DataExchangeTest, ProgressBarKeepsItsPositionWithinItsRange)
{
    TestDialog dlg(IDD_PROBE_PROGRESS);
    ASSERT_TRUE(dlg.Create(IDD_PROBE_PROGRESS));
    ASSERT_TRUE(dlg.m_progress.IsWindow());
    dlg.m_progress.SetRange32(0, 2048);
    struct Step
    {
        int set, previous, now;
    };
    // Each step gives the value set, what SetPos returns (the old position) and the position
    // after; 5000 and -3 lie outside 0 to 2048 and are clamped to its ends.
    const Step steps[] = {{512, 0, 512}, {2048, 512, 2048}, {5000, 2048, 2048}, {-3, 2048, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.set);
        EXPECT_EQ(dlg.m_progress.SetPos(step.set), step.previous);
        EXPECT_EQ(dlg.m_progress.GetPos(), step.now);
    }
    dlg.DestroyWindow();
}

}  // namespace
