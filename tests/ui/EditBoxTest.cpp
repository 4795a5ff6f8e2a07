// A search box typed into all day: what Undo can take back, and that the box's record of
// edits stops growing while the text, the cursor and typing carry on as before.

#include <QLineEdit>
#include <QTest>
#include <string>

#include "TestDialog.h"
#include "tests/support/GuiTest.h"

namespace {

class EditBoxTest : public GuiTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(IDD_PROBE_FORM));
        m_edit = qobject_cast<QLineEdit*>(Control(m_dlg, IDC_NAME));
        ASSERT_NE(m_edit, nullptr);
        m_edit->setFocus();
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    void TypeRepeated(char key, int times)
    {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(m_edit, key);
        }
    }
    void Undo() { QTest::keyClick(m_edit, Qt::Key_Z, Qt::ControlModifier); }
    std::string Text() const { return m_edit->text().toStdString(); }

    TestDialog m_dlg{IDD_PROBE_FORM};
    QLineEdit* m_edit = nullptr;
};

TEST_F(EditBoxTest, UndoTakesBackWhatWasJustTyped)
{
    TypeRepeated('a', 3);
    QTest::keyClick(m_edit, Qt::Key_Backspace);
    Undo();
    EXPECT_EQ(Text(), "aaa");
    Undo();
    EXPECT_EQ(Text(), "");
}

// The record starts again after 1000 characters typed or deleted: Undo then reaches back
// to that moment, not to the empty box.
TEST_F(EditBoxTest, AfterAThousandEditsUndoReachesBackNoFurtherThanTheThousandth)
{
    TypeRepeated('a', 1000);
    ASSERT_EQ(Text(), std::string(1000, 'a'));
    EXPECT_TRUE(m_edit->isModified());
    EXPECT_EQ(m_edit->cursorPosition(), 1000);
    TypeRepeated('b', 2);
    Undo();
    EXPECT_EQ(Text(), std::string(1000, 'a'));
    Undo();
    EXPECT_EQ(Text(), std::string(1000, 'a')) << "nothing before the thousandth edit is kept";
}

TEST_F(EditBoxTest, TheCursorStaysWhereItWasWhenTheRecordStartsAgain)
{
    TypeRepeated('a', 500);
    QTest::keyClick(m_edit, Qt::Key_Home);
    TypeRepeated('b', 500);
    EXPECT_EQ(m_edit->cursorPosition(), 500);
    QTest::keyClick(m_edit, 'c');
    EXPECT_EQ(Text(), std::string(500, 'b') + "c" + std::string(500, 'a'));
}

}  // namespace
