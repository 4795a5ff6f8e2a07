// Painting through the message table: the handler paints with a paint device context,
// icons draw at the system's icon size.

#include <QImage>

#include "TestResources.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"
#include "tests/support/GuiTest.h"

namespace {

// The message map has a paint entry and nothing else, and the icon is loaded once, when the dialog
// is built.
class IconPaintingDialog : public CDialog
{
public:
    IconPaintingDialog() : CDialog(IDD_PROBE_NOTE), m_hIcon(AfxGetApp()->LoadIcon(IDI_PROBE_SMALL))
    {
    }
    int paints = 0;

protected:
    std::span<const MessageEntry> GetMessageMap() const override
    {
        // The table is static, so the returned span stays valid after the call.
        static const MessageEntry entries[] = {OnPaintEntry(&IconPaintingDialog::OnPaint)};
        return entries;
    }

private:
    // The paint device context comes from this window. The background is erased before the icon is
    // drawn at (10, 10), and each paint is counted.
    void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
        SendIconEraseBackground(dc);
        dc.DrawIcon(10, 10, m_hIcon);
    }
    HICON m_hIcon;
};

class PaintTest : public GuiTest
{
};

TEST_F(PaintTest, ThePaintHandlerDrawsTheIconAtTheSystemIconSize)
{
    // The system icon size is 32, one of the group's sizes of 16, 32 and 48, so the icon drawn is
    // expected to be 32 pixels wide.
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    IconPaintingDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PROBE_NOTE));
    const QImage picture = dlg.Widget()->grab().toImage();
    EXPECT_GT(dlg.paints, 0);
    // Pixel (5,5) lies left of and above the icon. (26,26) falls inside a 32-pixel icon covering x
    // 10 to 41, while (50,26) falls outside it. A 48-pixel icon reaches x 57 and would cover
    // (50,26).
    const QColor background = picture.pixelColor(5, 5);
    EXPECT_NE(picture.pixelColor(10 + 16, 10 + 16), background) << "inside the icon";
    EXPECT_EQ(picture.pixelColor(10 + 40, 10 + 16), background) << "right of a 32-pixel icon";
    dlg.DestroyWindow();
}

}  // namespace
