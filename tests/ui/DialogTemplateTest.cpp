// Windows made from templates: size and places from dialog units, fonts,
// captions, tab order, the first focus, and controls created hidden or disabled.

#include <QAbstractButton>
#include <QFontInfo>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "TestDialog.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/private/DialogFont.h"
#include "platform/ui/private/IconHandle.h"
#include "tests/support/GuiTest.h"

namespace {

// Creates dialogs from the probe templates and checks what each template turns into: window and
// control geometry converted from dialog units by the face's base units, the installed font
// actually drawn, captions and label texts with their ampersands, tab order and first focus,
// initial hidden and disabled states, icon groups and strings from the resources, and the window
// type. NthControl walks a window's child widgets in creation order so each can be matched to its
// template entry. ExpectedPixels repeats the dialog-unit conversion on its own to give the
// expected rectangles.
class DialogTemplateTest : public GuiTest
{
};

// The n-th control of a window in template order, ids or not.
QWidget* NthControl(const CWnd& window, int n)
{
    // Child widgets that are windows of their own are skipped, so only controls are counted;
    // seen++ counts each control as it passes, and nullptr comes back when there are n or fewer.
    int seen = 0;
    for (QObject* child : window.Widget()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && seen++ == n) {
            return widget;
        }
    }
    return nullptr;
}

// Dialog units to pixels by base units given in full, halves rounded up.
QRect ExpectedPixels(QSize base, const DialogRect& units)
{
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height; adding half the divisor rounds halves up: 10 units at base width 7 give (70 + 2) / 4
    // = 18, and 5 units at base height 15 give (75 + 4) / 8 = 9.
    auto scale = [](int value, int baseUnit, int divisor) {
        return (value * baseUnit + divisor / 2) / divisor;
    };
    return QRect(scale(units.x, base.width(), 4), scale(units.y, base.height(), 8),
                 scale(units.width, base.width(), 4), scale(units.height, base.height(), 8));
}

TEST_F(DialogTemplateTest, PlacesEveryControlByTheNamedFontsBaseUnits)
{
    struct Case
    {
        int templateId;
        QSize base;  // the named face's base units
        QString drawnFamily;
        int drawnPixels;
    };
    const Case cases[] = {
        {IDD_PROBE_ABOUT, {6, 12}, "WenQuanYi Micro Hei", 10},   // SimSun 9
        {IDD_PROBE_FORM, {7, 15}, "DejaVu Sans Condensed", 13},  // Verdana 9
        {IDD_PROBE_NOTE, {8, 16}, "DejaVu Sans", 13},            // System
        {IDD_PROBE_PROGRESS, {8, 16}, "DejaVu Sans", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        const DialogTemplate* dialogTemplate = TestResources().findDialogTemplate(c.templateId);
        ASSERT_NE(dialogTemplate, nullptr);
        TestDialog dlg(c.templateId);
        ASSERT_TRUE(dlg.Create(c.templateId));
        const QWidget* window = dlg.Widget();
        EXPECT_EQ(QFontInfo(window->font()).family(), c.drawnFamily) << "the face is installed";
        EXPECT_EQ(window->font().pixelSize(), c.drawnPixels);
        EXPECT_EQ(
            window->size(),
            ExpectedPixels(c.base, {0, 0, dialogTemplate->width, dialogTemplate->height}).size());
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the frame does not size";
        int index = 0;
        for (const ControlTemplate& control : dialogTemplate->controls) {
            SCOPED_TRACE(index);
            QWidget* widget = NthControl(dlg, index);
            ASSERT_NE(widget, nullptr);
            QRect expected = ExpectedPixels(c.base, control.rect);
            // Icon controls keep the 32 by 32 icon's size at the template's corner instead of the
            // template's width and height.
            if (control.controlClass == ControlClass::StaticIcon) {
                expected.setSize({32, 32});  // the icon's own size, from the same corner
            }
            EXPECT_EQ(widget->geometry(), expected);
            ++index;
        }
        dlg.DestroyWindow();
    }
}

TEST_F(DialogTemplateTest, ANamedFaceGivesItsOwnBaseUnitsAnyOtherTheSubstitutes)
{
    struct Case
    {
        const char* face;
        int points;
        QPoint pixelsOf4By8;  // dialog units (4, 8): one average width, one height
    };
    // By the scale formula, 4 horizontal and 8 vertical units come out as one base width and one
    // base height, so each expected point is the base units themselves; Verdana at 12 points lies
    // outside the table and gets the substitute's units.
    const Case cases[] = {
        {"Verdana", 9, {7, 15}},
        {"VERDANA", 9, {7, 15}},  // face names know no case
        {"\xE5\xAE\x8B\xE4\xBD\x93", 9, {6, 12}},
        {"simsun", 9, {6, 12}},
        {"System", 10, {8, 16}},
        {"System", 8, {8, 16}},  // a bitmap font of one size
        // Sizes and faces the table does not hold: DejaVu Sans stands in, 16 px for 12 points and
        // 12 px for 9.
        {"Verdana", 12, {10, 19}},
        {"No Such Face", 9, {7, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " " << c.points);
        const DialogFont dialogFont = DialogFontFor(QString::fromUtf8(c.face), c.points);
        EXPECT_EQ(QPoint(dialogFont.units.ToPixelsX(4), dialogFont.units.ToPixelsY(8)),
                  c.pixelsOf4By8);
    }
}

TEST_F(DialogTemplateTest, CaptionsAndTextsAreTheTemplates)
{
    TestDialog main(IDD_PROBE_FORM);
    ASSERT_TRUE(main.Create(IDD_PROBE_FORM));
    EXPECT_EQ(main.GetWindowText(), "Probe form");
    // Button texts keep the doubled ampersand as given, both through GetDlgItemText and in the
    // widget.
    EXPECT_EQ(main.GetDlgItemText(IDC_SAVE), "Save && Quit");
    EXPECT_EQ(static_cast<QAbstractButton*>(Control(main, IDC_SAVE))->text(), "Save && Quit");
    // Id -1 reaches the unnumbered label; its text spans two lines, so it wraps.
    EXPECT_EQ(main.GetDlgItemText(-1), "Name of the thing to look for, on two lines:");
    EXPECT_TRUE(static_cast<QLabel*>(Control(main, -1))->wordWrap());

    TestDialog about(IDD_PROBE_ABOUT);
    ASSERT_TRUE(about.Create(IDD_PROBE_ABOUT));
    EXPECT_EQ(about.GetWindowText(), "关于 Probe");
    EXPECT_FALSE(static_cast<QLabel*>(NthControl(about, 0))->pixmap().isNull())
        << "the icon control shows its icon group";
    about.DestroyWindow();
    main.DestroyWindow();
}

TEST_F(DialogTemplateTest, StaticTextHidesPrefixMarksUnlessTheStyleSaysNoPrefix)
{
    TestDialog about(IDD_PROBE_ABOUT);
    ASSERT_TRUE(about.Create(IDD_PROBE_ABOUT));
    // Controls 1 and 2 of the about template are two labels, the first styled to show ampersands
    // as they are; a bare CWnd is attached to each in turn so SetWindowText goes through the
    // framework, and detached before it goes out of scope.
    auto* noPrefix = static_cast<QLabel*>(NthControl(about, 1));
    auto* withPrefix = static_cast<QLabel*>(NthControl(about, 2));
    CWnd holder;
    holder.Attach(noPrefix);
    holder.SetWindowText("Tom && Jerry &Co");
    EXPECT_EQ(noPrefix->text(), "Tom && Jerry &Co");
    EXPECT_EQ(holder.GetWindowText(), "Tom && Jerry &Co");
    holder.Attach(withPrefix);
    holder.SetWindowText("Tom && Jerry &Co");
    // With prefix handling, a doubled ampersand shows as one and a single one is dropped, yet
    // GetWindowText returns the text as it was set.
    EXPECT_EQ(withPrefix->text(), "Tom & Jerry Co");
    EXPECT_EQ(holder.GetWindowText(), "Tom && Jerry &Co");
    holder.Detach();
    about.DestroyWindow();
}

TEST_F(DialogTemplateTest, FocusStartsOnTheFirstTabStopAndTabFollowsTemplateOrder)
{
    struct Case
    {
        int templateId;
        std::vector<int> tabCycle;  // from the first focus, back to it
    };
    const Case cases[] = {
        {IDD_PROBE_FORM, {1, IDC_FIND, IDC_ITEMS, IDC_SAVE, IDC_NAME, 1}},
        // Hidden and disabled controls are skipped.
        {IDD_PROBE_PROGRESS, {2, IDC_START, 2}},
        {IDD_PROBE_ABOUT, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        TestDialog dlg(c.templateId);
        // Tabbing size minus one times yields size ids counting the first focus, so a last entry
        // equal to the first shows the cycle wrapping.
        EXPECT_EQ(FocusThroughTabs(dlg, c.tabCycle.size() - 1), c.tabCycle);
    }
}

TEST_F(DialogTemplateTest, ATemplateCreatesSomeControlsHiddenOrDisabled)
{
    const std::vector<ControlState> states = {
        {2, true, true},          {IDC_START, true, true},
        {IDC_PAUSE, false, true}, {IDC_SOURCE, false, false},
        {IDC_TOTAL, true, false}, {IDC_DONE, true, false},
        {IDC_SPEED, true, false}, {IDC_SHARE, false, false},
        {IDC_BAR, false, true},   {IDC_STATUS, true, true},
        {IDC_ITEM, true, false},
    };
    TestDialog dlg(IDD_PROBE_PROGRESS);
    RunModal(dlg, [&] {
        ExpectControlStates(dlg, states);
        // A disabled edit takes no typing.
        Type(dlg, IDC_TOTAL, "x");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_TOTAL), "");
        dlg.EndDialog(IDOK);
    });
}

TEST_F(DialogTemplateTest, IconGroupsLoadAtEachOfTheirSizes)
{
    // Each icon group must offer exactly 16, 32 and 48 pixel images in that order; an unknown icon
    // id gives nullptr and an id with no string gives an empty string.
    for (const int id : {IDI_PROBE, IDI_PROBE_SMALL}) {
        SCOPED_TRACE(id);
        HICON icon = AfxGetApp()->LoadIcon(id);
        ASSERT_NE(icon, nullptr);
        QList<QSize> sizes;
        for (const int side : {16, 32, 48}) {
            sizes.push_back(QSize(side, side));
        }
        EXPECT_EQ(icon->icon.availableSizes(), sizes);
    }
    EXPECT_EQ(AfxGetApp()->LoadIcon(999), nullptr);
    EXPECT_EQ(AfxLoadString(IDS_PROBE_ABOUT), "关于 Probe(&A)...");
    EXPECT_EQ(AfxLoadString(IDD_PROBE_FORM), "");
}

TEST_F(DialogTemplateTest, AnApplicationWindowTemplateMakesATopLevelWindowNotADialog)
{
    struct Case
    {
        int templateId;
        Qt::WindowType type;
    };
    // The form template becomes a plain top-level window, the progress template a dialog.
    const Case cases[] = {{IDD_PROBE_FORM, Qt::Window}, {IDD_PROBE_PROGRESS, Qt::Dialog}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        TestDialog dlg(c.templateId);
        ASSERT_TRUE(dlg.Create(c.templateId));
        EXPECT_EQ(dlg.Widget()->windowType(), c.type);
        dlg.DestroyWindow();
    }
}

TEST_F(DialogTemplateTest, ASingleLineEditDrawsItsTextAtTheTop)
{
    TestDialog dlg(IDD_PROBE_FORM);
    ASSERT_TRUE(dlg.Create(IDD_PROBE_FORM));
    auto* edit = qobject_cast<QLineEdit*>(Control(dlg, IDC_NAME));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->alignment(), Qt::AlignLeft | Qt::AlignTop);
    dlg.DestroyWindow();
}

TEST_F(DialogTemplateTest, TheAboutIconIsDrawnAtTheSystemIconSize)
{
    TestDialog about(IDD_PROBE_ABOUT);
    ASSERT_TRUE(about.Create(IDD_PROBE_ABOUT));
    QLabel* icon = nullptr;
    for (auto* label : about.Widget()->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            icon = label;
        }
    }
    ASSERT_NE(icon, nullptr);
    const QPixmap pixmap = icon->pixmap();
    // The size independent of device pixel ratio keeps the check valid on high-density screens.
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(icon->size(), QSize(32, 32)) << "the whole icon shows";
    about.DestroyWindow();
}

TEST_F(DialogTemplateTest, MissingTemplateMakesNoWindow)
{
    TestDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.Create(4242));
    EXPECT_FALSE(dlg.IsWindow());
}

}  // namespace
