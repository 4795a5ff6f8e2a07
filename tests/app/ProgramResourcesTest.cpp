// The program's own templates, strings and icons, as the windows made from them show them.

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Resource.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/WinApp.h"
#include "res/Resources.h"
#include "tests/support/GuiTest.h"

namespace {

// Creates dialogs straight from their templates by id and checks what they show: captions, control
// texts, tab order, starting states, and icon groups and strings looked up by id. Each test builds
// its own CDialog under the GuiTest fixture. NthControl reaches controls that carry no id of their
// own. The last test compares the icon groups' SVG text with the file in the source tree named by
// QUENMAR_SOURCE_DIR, so it needs that variable set.
class ProgramResources : public GuiTest
{
};

// The n-th control of a window in template order, ids or not.
QWidget* NthControl(const CWnd& window, int n)
{
    // Only child widgets that are not windows count. seen++ == n compares before incrementing, so
    // n = 0 returns the first of them. The count follows the order of children(), which the tests
    // take to be template order.
    int seen = 0;
    for (QObject* child : window.Widget()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && seen++ == n) {
            return widget;
        }
    }
    // Null when the window has fewer than n + 1 such children.
    return nullptr;
}

TEST_F(ProgramResources, CaptionsAndTextsAreTheTemplates)
{
    CDialog main(IDD_MAIN);
    ASSERT_TRUE(main.Create(IDD_MAIN));
    EXPECT_EQ(main.GetWindowText(), "FREE Kestrin - www.quenmar.localhost");
    EXPECT_EQ(main.GetDlgItemText(IDC_DOWNLOAD_INSTALL), "Download && Install");
    EXPECT_EQ(static_cast<QAbstractButton*>(Control(main, IDC_DOWNLOAD_INSTALL))->text(),
              "Download && Install");
    // The label is found through id -1, the id it carries in the template.
    EXPECT_EQ(main.GetDlgItemText(-1), "Search DLL File - Supports 31434 DLLs Files:");
    EXPECT_TRUE(static_cast<QLabel*>(Control(main, -1))->wordWrap());

    CDialog about(IDD_ABOUTBOX);
    ASSERT_TRUE(about.Create(IDD_ABOUTBOX));
    EXPECT_EQ(about.GetWindowText(), "关于 Quenmar");
    // The icon control is the About template's first control and has no id to look it up by.
    EXPECT_FALSE(static_cast<QLabel*>(NthControl(about, 0))->pixmap().isNull())
        << "the icon control shows icon group 128";
    about.DestroyWindow();
    main.DestroyWindow();
}

TEST_F(ProgramResources, FocusStartsOnTheFirstTabStopAndTabFollowsTemplateOrder)
{
    struct Case
    {
        int templateId;
        std::vector<int> tabCycle;  // from the first focus, back to it
    };
    const Case cases[] = {
        {IDD_MAIN,
         {IDOK, IDC_SEARCH, IDC_RESULT_LIST, IDC_DOWNLOAD_INSTALL, IDC_SEARCH_TEXT, IDOK}},
        // Hidden and disabled controls are skipped.
        {IDD_DOWNLOAD, {IDCANCEL, IDC_DOWNLOAD, IDCANCEL}},
        {IDD_ABOUTBOX, {IDOK, IDOK}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        CDialog dlg(c.templateId);
        // FocusThroughTabs is given one press fewer than the cycle's length because the returned
        // list starts with the first focus. For the main dialog, 5 presses give 6 ids, ending back
        // on IDOK.
        EXPECT_EQ(FocusThroughTabs(dlg, c.tabCycle.size() - 1), c.tabCycle);
    }
}

TEST_F(ProgramResources, TheDownloadDialogStartsWithSomeControlsHiddenOrDisabled)
{
    const std::vector<ControlState> states = {
        {IDCANCEL, true, true},   {IDC_DOWNLOAD, true, true},  {1011, false, true},
        {IDC_URL, false, false},  {IDC_SIZE, true, false},     {IDC_DOWNLOADED, true, false},
        {IDC_RATE, true, false},  {IDC_PERCENT, false, false}, {IDC_PROGRESS, false, true},
        {IDC_STATUS, true, true}, {IDC_DLL_NAME, true, false},
    };
    CDialog dlg(IDD_DOWNLOAD);
    RunModal(dlg, [&] {
        ExpectControlStates(dlg, states);
        dlg.EndDialog(IDOK);
    });
}

TEST_F(ProgramResources, IconGroupsComeAtAllSevenSizesAndTheAboutItemIsAString)
{
    for (const int id : {IDR_APPICON, IDI_MAINICON}) {
        SCOPED_TRACE(id);
        EXPECT_NE(AfxGetApp()->LoadIcon(id), nullptr);
        const IconGroup* group = res::FindIconGroup(id);
        ASSERT_NE(group, nullptr);
        // The group's sizes are compared in ascending order, 16 up to 256.
        EXPECT_EQ(std::vector<int>(group->sizes.begin(), group->sizes.end()),
                  (std::vector<int>{16, 32, 48, 64, 96, 128, 256}));
    }
    // An id with no icon group gives null rather than a fallback icon.
    EXPECT_EQ(AfxGetApp()->LoadIcon(999), nullptr);
    EXPECT_EQ(AfxLoadString(IDS_ABOUTBOX), "关于 Quenmar(&A)...");
    // IDD_MAIN names a template, not a string, so loading it as a string gives empty.
    EXPECT_EQ(AfxLoadString(IDD_MAIN), "");
}

// The desktop installs res/icons/quenmar.svg as the program's icon: the windows must draw
// that very file, not a copy that could drift from it.
TEST_F(ProgramResources, IconGroupsDrawTheInstalledIconFileByteForByte)
{
    // ASSERT ends the test here when the variable is unset, before any path is built from a null
    // pointer.
    const char* source = std::getenv("QUENMAR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::string(source) + "/res/icons/quenmar.svg", std::ios::binary);
    ASSERT_TRUE(file);
    // The file is read in binary mode so that no line endings are translated, keeping the
    // comparison byte for byte.
    const std::string installed{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(installed.empty());
    for (const int id : {IDR_APPICON, IDI_MAINICON}) {
        SCOPED_TRACE(id);
        const IconGroup* group = res::FindIconGroup(id);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->svg, installed);
    }
}

}  // namespace
