// Message boxes: captioned with the application's name, owned by the main window, the
// exclamation mark when the call names no icon, and the answer the user gave.

#include <QWindow>
#include <algorithm>

#include "TestDialog.h"
#include "platform/ui/WinApp.h"
#include "tests/support/GuiTest.h"

namespace {

// SetUp creates the form and makes it the application's main window, so a box opened with no owner
// belongs to it. TearDown clears that pointer before destroying the window, so the application
// never points at a destroyed one.
class MessageBoxTest : public GuiTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_main.Create(IDD_PROBE_FORM));
        AfxGetApp()->m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = nullptr;
        m_main.DestroyWindow();
        GuiTest::TearDown();
    }
    TestDialog m_main{IDD_PROBE_FORM};
};

TEST_F(MessageBoxTest, ShowsTheTextWithTheAppNameOwnerIconAndButtonsTheTypeAsksFor)
{
    // Each case holds the type flags, the answer the user will give, the Qt icon expected and the
    // button texts expected.
    struct Case
    {
        unsigned type;
        int answer;
        QMessageBox::Icon icon;
        std::vector<std::string> buttons;
    };
    // The first three types name no icon, so they expect Warning. Yes/No is answered once with
    // each button, and the answer given must be the one returned.
    const Case cases[] = {
        {MB_OK, IDOK, QMessageBox::Warning, {"OK"}},
        {MB_YESNO, IDYES, QMessageBox::Warning, {"Yes", "No"}},
        {MB_YESNO, IDNO, QMessageBox::Warning, {"Yes", "No"}},
        {MB_OK | MB_ICONINFORMATION, IDOK, QMessageBox::Information, {"OK"}},
        {MB_OK | MB_ICONERROR, IDOK, QMessageBox::Critical, {"OK"}},
        {MB_YESNO | MB_ICONQUESTION, IDNO, QMessageBox::Question, {"Yes", "No"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The answer is armed before AfxMessageBox blocks. The returned record is filled in while
        // the box is open and can be read after it closes.
        auto box = AnswerNextMessageBox(c.answer);
        EXPECT_EQ(AfxMessageBox("Read Error\nsecond line", c.type), c.answer);
        ASSERT_TRUE(box->answered);
        EXPECT_EQ(box->text, "Read Error\nsecond line");
        EXPECT_EQ(box->caption, "Quenmar");
        EXPECT_EQ(box->icon, c.icon);
        EXPECT_EQ(box->owner, &m_main);
        EXPECT_FALSE(box->ownerEnabled) << "the owner takes no input while the box is open";
        // The buttons are compared as sorted copies, so only which buttons appear matters, not
        // their order.
        auto sorted = [](std::vector<std::string> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(sorted(box->buttons), sorted(c.buttons));
        EXPECT_TRUE(m_main.IsWindowEnabled());
    }
}

// A box opened through a window's own MessageBox belongs to that window and not to the main one.
// The empty caption still gives the application's name.
TEST_F(MessageBoxTest, AWindowsOwnBoxBelongsToThatWindow)
{
    TestDialog about(IDD_PROBE_ABOUT);
    std::shared_ptr<MessageBoxSeen> box;
    RunModal(about, [&] {
        box = AnswerNextMessageBox(IDYES);
        EXPECT_EQ(about.MessageBox("Visit?", "", MB_YESNO), IDYES);
        EXPECT_TRUE(about.IsWindowEnabled());
        // Escape ends the about dialog, so RunModal returns and the record can be checked.
        Press(Qt::Key_Escape);
    });
    ASSERT_TRUE(box->answered);
    EXPECT_EQ(box->owner, &about);
    EXPECT_EQ(box->caption, "Quenmar");
}

// The about dialog, created with no parent, and the owner-less AfxMessageBox both get the main
// window's QWindow as their transient parent.
TEST_F(MessageBoxTest, OwnedWindowsAreTransientForTheirOwnersWindow)
{
    QWindow* mainWindow = m_main.Widget()->windowHandle();
    ASSERT_NE(mainWindow, nullptr);
    TestDialog about(IDD_PROBE_ABOUT);
    QWindow* aboutParent = nullptr;
    QWindow* boxParent = nullptr;
    RunModal(about, [&] {
        aboutParent = about.Widget()->windowHandle()->transientParent();
        about.EndDialog(IDOK);
    });
    // The callback is registered before AfxMessageBox blocks. Return presses the default button to
    // end the box.
    WhenMessageBoxOpens([&](QMessageBox& box) {
        boxParent = box.windowHandle()->transientParent();
        Press(Qt::Key_Return);
    });
    AfxMessageBox("Read Error");
    EXPECT_EQ(aboutParent, mainWindow);
    EXPECT_EQ(boxParent, mainWindow);
}

// Neither Escape nor close() ends a Yes/No box, so only Return, which presses Yes, gets out. A box
// with OK alone does end with Escape and returns IDOK.
TEST_F(MessageBoxTest, AYesNoQuestionIsLeftOnlyByItsButtons)
{
    bool openAfterEscape = false, openAfterCloseBox = false;
    WhenMessageBoxOpens([&](QMessageBox& box) {
        Press(Qt::Key_Escape);
        openAfterEscape = box.isVisible();
        box.close();
        openAfterCloseBox = box.isVisible();
        Press(Qt::Key_Return);  // the default button: Yes
    });
    EXPECT_EQ(AfxMessageBox("Visit the home page?", MB_YESNO), IDYES);
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(openAfterCloseBox);

    WhenMessageBoxOpens([](QMessageBox&) { Press(Qt::Key_Escape); });
    EXPECT_EQ(AfxMessageBox("Read Error"), IDOK) << "a box with OK alone ends with Escape";
}

}  // namespace
