// The main window as the user meets it: what it shows at start, the ways it ends, the
// About box.

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "app/MainDlg.h"
#include "platform/ui/WinApp.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/GuiTest.h"

namespace {

const std::string kAboutItem = "\xE5\x85\xB3\xE4\xBA\x8E Quenmar(&A)...";
const std::string kAboutCaption = "\xE5\x85\xB3\xE4\xBA\x8E Quenmar";

// The main dialog with its system-command handler in reach, for the commands no menu
// item sends.
class MainDlgWithSysCommand : public CMainDlg
{
public:
    using CMainDlg::OnSysCommand;
};

class MainWindow : public GuiTest
{
protected:
    // The main dialog is the application's main window, as when the program runs it.
    MainWindow() { AfxGetApp()->m_pMainWnd = &m_dlg; }
    ~MainWindow() override { AfxGetApp()->m_pMainWnd = nullptr; }

    TestPrefix m_prefix{releases::kWindows7x64};
    MainDlgWithSysCommand m_dlg;

    // Expects the About box next; checks that it is modal over the main window and
    // closes it with OK.
    void ExpectAboutBox(int* opened)
    {
        WhenModalOpens([this, opened](CDialog& about) {
            ++*opened;
            EXPECT_EQ(about.GetWindowText(), kAboutCaption);
            EXPECT_FALSE(m_dlg.IsWindowEnabled());
            Click(about, IDOK);
        });
    }
};

TEST_F(MainWindow, StartsWithItsControlsAndTheFocusOnClose)
{
    const int result = RunModal(m_dlg, [&] {
        EXPECT_EQ(m_dlg.GetWindowText(), "FREE Kestrin - www.quenmar.localhost");
        EXPECT_EQ(FocusedControlId(), IDOK);
        EXPECT_EQ(m_dlg.GetDlgItemText(IDOK), "Close");
        EXPECT_EQ(m_dlg.GetDlgItemText(IDC_SEARCH), "Search DLL File");
        EXPECT_EQ(m_dlg.GetDlgItemText(IDC_DOWNLOAD_INSTALL), "Download && Install");
        EXPECT_EQ(m_dlg.GetDlgItemText(IDC_SEARCH_TEXT), "");
        const QIcon icon = m_dlg.Widget()->windowIcon();
        EXPECT_FALSE(icon.isNull());
        EXPECT_FALSE(m_dlg.m_bFound);
        EXPECT_EQ(m_dlg.m_strBaseUrl, "http://download.quenmar.localhost/files/download/");
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(MainWindow, EnterInTheSearchBoxEndsTheProgram)
{
    const int result = RunModal(m_dlg, [&] {
        Type(m_dlg, IDC_SEARCH_TEXT, "msvcr71.dll");
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    // The framework's OK took the search box's text on its way out.
    EXPECT_EQ(m_dlg.m_strSearch, "msvcr71.dll");
    EXPECT_FALSE(m_dlg.IsWindow());
}

TEST_F(MainWindow, EveryWayOfClosingEndsIt)
{
    struct Case
    {
        const char* how;
        std::function<void(CMainDlg&)> close;
        int result;
    };
    const Case cases[] = {
        {"Close button", [](CMainDlg& dlg) { Click(dlg, IDOK); }, IDOK},
        {"Enter in the list",
         [](CMainDlg& dlg) {
             Control(dlg, IDC_RESULT_LIST)->setFocus();
             Press(Qt::Key_Return);
         },
         IDOK},
        {"Escape", [](CMainDlg&) { Press(Qt::Key_Escape); }, IDCANCEL},
        {"Alt+F4", [](CMainDlg&) { Press(Qt::Key_F4, Qt::AltModifier); }, IDCANCEL},
        {"close box", [](CMainDlg& dlg) { CloseBox(dlg); }, IDCANCEL},
        {"Close in the system menu", [](CMainDlg&) { ChooseSystemMenuItem("Close\tAlt+F4"); },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CMainDlg dlg;
        EXPECT_EQ(RunModal(dlg, [&] { c.close(dlg); }), c.result);
        EXPECT_FALSE(dlg.IsWindow());
    }
}

TEST_F(MainWindow, SystemMenuEndsWithTheAboutItem)
{
    RunModal(m_dlg, [&] {
        QMenu* menu = OpenSystemMenu();
        ASSERT_NE(menu, nullptr);
        const auto items = MenuItems(menu);
        ASSERT_GE(items.size(), 2u);
        EXPECT_EQ(items[items.size() - 2], "");
        EXPECT_EQ(items.back(), kAboutItem);
        Press(Qt::Key_Escape);  // closes the menu
        Press(Qt::Key_Escape);  // closes the window
    });
}

TEST_F(MainWindow, AboutItemOpensTheAboutBoxOverTheMainWindow)
{
    int opened = 0;
    RunModal(m_dlg, [&] {
        ExpectAboutBox(&opened);
        ChooseSystemMenuItem(kAboutItem);
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(m_dlg.IsWindowEnabled());
        // Any number of times, one at a time.
        ExpectAboutBox(&opened);
        RightClickBackground(m_dlg);
        ChooseSystemMenuItem(kAboutItem);
        EXPECT_EQ(opened, 2);
        Press(Qt::Key_Escape);
    });
}

TEST_F(MainWindow, SystemCommands16To31OpenTheAboutBox)
{
    MainDlgWithSysCommand& dlg = m_dlg;
    RunModal(dlg, [&] {
        for (unsigned id : {16u, 17u, 24u, 31u}) {
            SCOPED_TRACE(id);
            int opened = 0;
            WhenModalOpens([&](CDialog& about) {
                ++opened;
                Press(Qt::Key_Escape);
                (void)about;
            });
            dlg.OnSysCommand(id, 0);
            EXPECT_EQ(opened, 1);
        }
        // Neighbours go to the default processing, which does nothing with them; an
        // About box here would fail the test as unexpected.
        dlg.OnSysCommand(15, 0);
        dlg.OnSysCommand(32, 0);
        EXPECT_TRUE(dlg.IsWindowEnabled());
        Press(Qt::Key_Escape);
    });
}

// The icon a minimised window draws in its client area, where the centring rule puts it.
// Under the offscreen platform showMinimized() does minimise: isMinimized() turns true.
// Rendering without the controls shows what the window's own painting drew.
TEST_F(MainWindow, MinimisedWindowPaintsItsIconCentred)
{
    RunModal(m_dlg, [&] {
        QWidget* window = m_dlg.Widget();
        window->showMinimized();
        ASSERT_TRUE(m_dlg.IsIconic());
        // The dialog's fixed size; with a 32-pixel icon, (586 - 32 + 1) / 2 = 277 across
        // and (452 - 32 + 1) / 2 = 210 down.
        ASSERT_EQ(window->size(), QSize(586, 452));
        const QRect iconRect(277, 210, 32, 32);

        QImage painted(window->size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        window->render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);

        const QColor background = window->palette().window().color();
        QImage expectedIcon(iconRect.size(), QImage::Format_ARGB32_Premultiplied);
        expectedIcon.fill(background);
        QPainter(&expectedIcon).drawPixmap(0, 0, window->windowIcon().pixmap(32, 32));
        EXPECT_NE(painted.pixelColor(iconRect.center()), background);
        EXPECT_EQ(painted.copy(iconRect), expectedIcon);

        // Background all round it: the icon sits there, not a pixel off.
        const QRect around = iconRect.adjusted(-1, -1, 1, 1);
        for (int x = around.left(); x <= around.right(); ++x) {
            EXPECT_EQ(painted.pixelColor(x, around.top()), background) << x;
            EXPECT_EQ(painted.pixelColor(x, around.bottom()), background) << x;
        }
        for (int y = around.top(); y <= around.bottom(); ++y) {
            EXPECT_EQ(painted.pixelColor(around.left(), y), background) << y;
            EXPECT_EQ(painted.pixelColor(around.right(), y), background) << y;
        }
        Press(Qt::Key_Escape);
    });
}

// The window's icon at the sizes the system draws it, and at one the icon group does not
// list, each drawn for its size: a transparent corner, the blue tile, the white puzzle
// piece, the green tick, and the tile's rounded corner, whose edge pixel shows how the
// drawing was scaled.
TEST_F(MainWindow, TheWindowIconShowsTheDrawingAtEachSystemSize)
{
    struct Case
    {
        int side;
        QRgb tile;
        QRgb roundedCorner;
    };
    const Case cases[] = {
        {16, 0xff4797eb, 0x47081931},
        {32, 0xff4696ea, 0xc818488b},
        {48, 0xff4797eb, 0xef1c56a6},
        // No size of the group: drawn for 20 pixels, not scaled down from 32.
        {20, 0xff4898ec, 0xff1f5eb3},
    };
    RunModal(m_dlg, [&] {
        const QIcon icon = m_dlg.Widget()->windowIcon();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.side);
            const QImage image = icon.pixmap(c.side, c.side).toImage();
            ASSERT_EQ(image.size(), QSize(c.side, c.side));
            const auto At = [&](int x, int y) {  // in the drawing's 256 units
                return image.pixel(x * c.side / 256, y * c.side / 256);
            };
            EXPECT_EQ(At(0, 0), 0x00000000u);
            EXPECT_EQ(At(128, 24), c.tile);
            EXPECT_EQ(At(100, 150), 0xffffffffu);
            EXPECT_EQ(At(200, 220), 0xff2fb344u);
            EXPECT_EQ(At(40, 240), c.roundedCorner);
        }
        Press(Qt::Key_Escape);
    });
}

}  // namespace
