// The program's windows at the sizes and places the platform gives them, worked out by hand
// from the templates: Verdana 9 measures 7 x 15 base units, SimSun 9 6 x 12 and the system
// font 8 x 16; a dialog unit is a quarter of the base width across and an eighth of the
// base height down, halves rounded up. And every static text shows whole in its control.

#include <QFontMetrics>
#include <QLabel>
#include <ostream>

#include "platform/ui/Dialog.h"
#include "tests/support/GuiTest.h"

// Sizes and rectangles in failure messages as numbers, not bytes.
void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << " x " << rect.height();
}

namespace {

class TemplateGeometryTest : public GuiTest
{
};

constexpr int kAbout = 100;
constexpr int kMain = 102;
constexpr int kFixed = 129;
constexpr int kDownload = 130;

// A static control of no id, found by its text.
QWidget* LabelWithText(const CWnd& window, const QString& text)
{
    for (auto* label : window.Widget()->findChildren<QLabel*>()) {
        if (label->text() == text) {
            return label;
        }
    }
    ADD_FAILURE() << "no label " << text.toStdString();
    return nullptr;
}

TEST_F(TemplateGeometryTest, EachWindowHasTheClientSizeItsTemplateGives)
{
    struct Case
    {
        int templateId;
        QSize client;
    };
    const Case cases[] = {
        {kAbout, {353, 83}},      // 235 x 55 units: 352.5 x 82.5
        {kMain, {586, 452}},      // 335 x 241: 586.25 x 451.875
        {kFixed, {408, 172}},     // 204 x 86
        {kDownload, {412, 300}},  // 206 x 150
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        CDialog dlg(c.templateId);
        ASSERT_TRUE(dlg.Create(c.templateId));
        EXPECT_EQ(dlg.Widget()->size(), c.client);
        dlg.DestroyWindow();
    }
}

TEST_F(TemplateGeometryTest, ControlsSitWhereTheirTemplateRectanglesSay)
{
    struct Case
    {
        int templateId;
        int id;         // 0: the label below
        QString label;  // the text of a static control without an id
        QRect pixels;
    };
    const Case cases[] = {
        // {13, 16, 56, 27}
        {kMain, 0, "Search DLL File - Supports 31434 DLLs Files:", {23, 30, 98, 51}},
        {kMain, 1007, "", {124, 28, 284, 53}},                         // {71, 15, 162, 28}
        {kMain, 1001, "", {12, 92, 557, 264}},                         // {7, 49, 318, 141}
        {kMain, 1, "", {306, 371, 128, 56}},                           // {175, 198, 73, 30}
        {kAbout, 1, "", {267, 11, 75, 21}},                            // {178, 7, 50, 14}
        {kAbout, 0, "Copyright (C) 2026 Quenmar", {60, 38, 179, 12}},  // {40, 25, 119, 8}
        {kFixed, 1006, "", {16, 58, 358, 46}},                         // {8, 29, 179, 23}
        {kDownload, 1017, "", {226, 28, 172, 30}},                     // {113, 14, 86, 15}
        {kDownload, 1018, "", {118, 176, 244, 52}},                    // {59, 88, 122, 26}
        {kDownload, 2, "", {236, 236, 100, 38}},                       // {118, 118, 50, 19}
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.templateId << " " << c.id << " " << c.label.toStdString());
        CDialog dlg(c.templateId);
        ASSERT_TRUE(dlg.Create(c.templateId));
        const QWidget* control = c.id ? Control(dlg, c.id) : LabelWithText(dlg, c.label);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), c.pixels);
        dlg.DestroyWindow();
    }
}

TEST_F(TemplateGeometryTest, EveryStaticTextShowsWholeInItsControl)
{
    for (const int templateId : {kAbout, kMain, kFixed, kDownload}) {
        CDialog dlg(templateId);
        ASSERT_TRUE(dlg.Create(templateId));
        for (const auto* label : dlg.Widget()->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) {
                continue;  // an icon, or a text the program sets later
            }
            SCOPED_TRACE(testing::Message() << templateId << " " << label->text().toStdString());
            const QRect inside(QPoint(0, 0), label->size());
            const int flags =
                Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect drawn =
                QFontMetrics(label->font()).boundingRect(inside, flags, label->text());
            EXPECT_TRUE(inside.contains(drawn))
                << "drawn " << drawn.width() << " x " << drawn.height() << " in " << inside.width()
                << " x " << inside.height();
        }
        dlg.DestroyWindow();
    }
}

}  // namespace
