// Files dropped on a dialog: it takes them only once it accepts files, and its
// WM_DROPFILES handler reads them through the drop handle as Windows hands them over.

#include "TestDialog.h"
#include "tests/support/GuiTest.h"

namespace {

// What the handler read of one drop.
struct DropSeen
{
    unsigned count = 0;
    std::vector<std::string> paths;  // each asked with a buffer that holds it
    unsigned lengthAsked = 0;        // of the first, with no buffer
    std::string cut;                 // the first, into a buffer of 8 bytes
    unsigned cutLength = 0;
    unsigned afterFinish = 0;  // the count, asked again after DragFinish
};

class DropDialog : public TestDialog
{
public:
    explicit DropDialog(bool accept) : TestDialog(IDD_PROBE_FORM), m_accept(accept) {}

    std::vector<DropSeen> drops;

protected:
    bool OnInitDialog() override
    {
        TestDialog::OnInitDialog();
        DragAcceptFiles(m_accept);
        return true;
    }
    std::span<const MessageEntry> GetMessageMap() const override
    {
        static const MessageEntry entries[] = {OnDropFilesEntry(&DropDialog::OnDropFiles)};
        return entries;
    }

private:
    void OnDropFiles(HDROP drop)
    {
        DropSeen& seen = drops.emplace_back();
        seen.count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (unsigned i = 0; i <= seen.count; ++i) {  // one past the last gives nothing
            char path[260] = {};
            if (DragQueryFileA(drop, i, path, sizeof path) > 0) {
                seen.paths.push_back(path);
            }
        }
        seen.lengthAsked = DragQueryFileA(drop, 0, nullptr, 0);
        char small[8];
        seen.cutLength = DragQueryFileA(drop, 0, small, sizeof small);
        seen.cut = small;
        DragFinish(drop);
        seen.afterFinish = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    }

    bool m_accept;
};

class DropFilesTest : public GuiTest
{
};

TEST_F(DropFilesTest, TheHandlerReadsEachDroppedFileAsAWindowsPath)
{
    DropDialog dlg(true);
    RunModal(dlg, [&] {
        EXPECT_TRUE(DropFiles(dlg, {"/tmp/game files/game.exe", "/usr/lib/x.dll"}));
        CloseBox(dlg);
    });
    ASSERT_EQ(dlg.drops.size(), 1u);
    const DropSeen& seen = dlg.drops[0];
    EXPECT_EQ(seen.count, 2u);
    EXPECT_EQ(seen.paths,
              (std::vector<std::string>{"Z:\\tmp\\game files\\game.exe", "Z:\\usr\\lib\\x.dll"}));
    EXPECT_EQ(seen.lengthAsked, 26u);
    EXPECT_EQ(seen.cut, "Z:\\tmp\\");
    EXPECT_EQ(seen.cutLength, 7u);
    EXPECT_EQ(seen.afterFinish, 0u);
}

TEST_F(DropFilesTest, ADialogThatTakesNoFilesRefusesThem)
{
    DropDialog dlg(false);
    RunModal(dlg, [&] {
        EXPECT_FALSE(DropFiles(dlg, {"/tmp/game.exe"}));
        CloseBox(dlg);
    });
    EXPECT_TRUE(dlg.drops.empty());
}

}  // namespace
