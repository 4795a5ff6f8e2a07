// Modeless dialogs: shown or not as the template says, owned by the window given or the
// main window, and destroyed with their owner.

#include "TestDialog.h"
#include "platform/ui/WinApp.h"
#include "tests/support/GuiTest.h"

namespace {

class ModelessTest : public GuiTest
{
};

// Both notes are owned by main. Destroying the first ends it alone; destroying main then ends the
// second as well, while the first's count stays at 1.
TEST_F(ModelessTest, OwnedWindowsAreDestroyedBeforeTheirOwner)
{
    TestDialog main(IDD_PROBE_FORM);
    ASSERT_TRUE(main.Create(IDD_PROBE_FORM));
    // The form template carries WS_VISIBLE.
    EXPECT_TRUE(main.IsWindowVisible()) << "the form template is visible";

    TestDialog first(IDD_PROBE_NOTE), second(IDD_PROBE_NOTE);
    ASSERT_TRUE(first.Create(IDD_PROBE_NOTE, &main));
    ASSERT_TRUE(second.Create(IDD_PROBE_NOTE, &main));
    // The note template has no WS_VISIBLE, so it stays hidden until ShowWindow.
    EXPECT_FALSE(first.IsWindowVisible()) << "the note template is created hidden";
    first.ShowWindow(SW_SHOW);
    second.ShowWindow(SW_SHOW);
    EXPECT_TRUE(main.IsWindowEnabled()) << "a modeless window leaves its owner usable";
    EXPECT_EQ(first.GetParent(), &main);

    // Closing one leaves the other.
    first.DestroyWindow();
    // destroyed counts the OnDestroy calls that TestDialog records.
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_TRUE(second.IsWindow());

    main.DestroyWindow();
    EXPECT_EQ(second.destroyed, 1);
    EXPECT_FALSE(second.IsWindow());
    EXPECT_EQ(main.destroyed, 1);
    EXPECT_EQ(first.destroyed, 1) << "a window is destroyed once";
}

// Escape runs OnCancel and Return runs OnOK; each call is recorded in commands and hides the
// window but leaves it in existence. Focus starts on control 1, so Return presses that button.
TEST_F(ModelessTest, EscapeAndOkInAModelessWindowHideIt)
{
    TestDialog fixed(IDD_PROBE_NOTE);
    ASSERT_TRUE(fixed.Create(IDD_PROBE_NOTE));
    fixed.ShowWindow(SW_SHOW);
    ASSERT_TRUE(WaitActive(fixed));
    ASSERT_EQ(FocusedControlId(), 1);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(fixed.IsWindowVisible());
    EXPECT_TRUE(fixed.IsWindow()) << "ending a modeless dialog hides it; destroying is apart";
    fixed.ShowWindow(SW_SHOW);
    ASSERT_TRUE(WaitActive(fixed));
    Press(Qt::Key_Return);
    EXPECT_EQ(fixed.commands, (std::vector<int>{IDCANCEL, IDOK}));
    EXPECT_FALSE(fixed.IsWindowVisible());
    fixed.DestroyWindow();
}

}  // namespace

namespace {

// A window that lives on the heap and deletes its object when the window is gone.
class HeapDialog : public TestDialog
{
public:
    // The flag belongs to the caller and must outlive this object, which deletes itself.
    explicit HeapDialog(bool* deleted) : TestDialog(IDD_PROBE_NOTE), m_deleted(deleted) {}

protected:
    // The base records IDCANCEL and hides the window. Destroying it afterwards leads to
    // PostNcDestroy and so to the object's deletion.
    void OnCancel() override
    {
        TestDialog::OnCancel();
        DestroyWindow();
    }
    // The flag is set before the delete, because no member can be used once the object is gone.
    void PostNcDestroy() override
    {
        *m_deleted = true;
        delete this;
    }

private:
    bool* m_deleted;
};

// One heap window is closed with Escape and one goes with its owner. Each must have deleted
// itself, with no delete in the test.
TEST_F(ModelessTest, AHeapWindowDeletesItselfWhenClosedOrWithItsOwner)
{
    TestDialog main(IDD_PROBE_FORM);
    ASSERT_TRUE(main.Create(IDD_PROBE_FORM));
    bool closedDeleted = false, ownedDeleted = false;

    auto* closed = new HeapDialog(&closedDeleted);
    ASSERT_TRUE(closed->Create(IDD_PROBE_NOTE, &main));
    closed->ShowWindow(SW_SHOW);
    ASSERT_TRUE(WaitActive(*closed));
    Press(Qt::Key_Escape);  // its cancel command destroys its own window
    EXPECT_TRUE(closedDeleted);

    auto* owned = new HeapDialog(&ownedDeleted);
    ASSERT_TRUE(owned->Create(IDD_PROBE_NOTE, &main));
    main.DestroyWindow();
    EXPECT_TRUE(ownedDeleted);
    // This flushes the Qt objects that were set for deferred deletion while the windows went,
    // before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
