// Data exchange between a dialog's members and its controls.

#include "TestDialog.h"
#include "tests/support/GuiTest.h"

namespace {

class DataExchangeTest : public GuiTest
{
};

TEST_F(DataExchangeTest, MembersGoIntoControlsAtStartAndComeBackOnRequest)
{
    TestDialog dlg(102);
    dlg.m_strSearch = "kernel";
    std::string shownAtStart;
    const int result = RunModal(dlg, [&] {
        shownAtStart = dlg.GetDlgItemText(1007);
        Type(dlg, 1007, "32 库");
        EXPECT_EQ(dlg.m_strSearch, "kernel") << "nothing is exchanged until asked";
        Click(dlg, 1000);  // its handler asks for the exchange
        EXPECT_EQ(dlg.m_strSearch, "kernel32 库");
        dlg.SetDlgItemText(1007, "user32");
        Click(dlg, 1);  // the default OK exchanges before it ends
    });
    EXPECT_EQ(shownAtStart, "kernel");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strSearch, "user32");
}

TEST_F(DataExchangeTest, ControlObjectIsBoundOnceToTheDialogsControl)
{
    TestDialog dlg(102);
    ASSERT_TRUE(dlg.Create(102));
    EXPECT_TRUE(dlg.m_list.IsWindow());
    EXPECT_EQ(dlg.GetDlgItem(1001), &dlg.m_list);
    EXPECT_EQ(dlg.m_list.GetDlgCtrlID(), 1001);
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
    TestDialog dlg(130);
    ASSERT_TRUE(dlg.Create(130));
    ASSERT_TRUE(dlg.m_progress.IsWindow());
    dlg.m_progress.SetRange32(0, 2048);
    struct Step
    {
        int set, previous, now;
    };
    const Step steps[] = {{512, 0, 512}, {2048, 512, 2048}, {5000, 2048, 2048}, {-3, 2048, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.set);
        EXPECT_EQ(dlg.m_progress.SetPos(step.set), step.previous);
        EXPECT_EQ(dlg.m_progress.GetPos(), step.now);
    }
    dlg.DestroyWindow();
}

}  // namespace
