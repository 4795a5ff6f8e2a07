// A program dropped on the main window, or named on its command line: the user is told
// what it lacks and the catalogue's rows for the first missing name are listed, ready to
// Download & Install.

#include <QAbstractButton>
#include <filesystem>
#include <fstream>

#include "app/InstallApp.h"
#include "app/Resource.h"
#include "tests/catalog/CatalogueGuiTest.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WineTestPrefix.h"

// The program's own application object, whose InitInstance reads the command line.
CInstallApp theApp;

namespace {

const std::filesystem::path kImages = QUENMAR_SCAN_IMAGES_DIR;
const std::string kGlutRows = "select * from fdb_dlls where UPPER(dllname)='GLUT32.DLL'";
const std::string kGlutBox =
    "glut.exe needs libraries that this Windows installation lacks:\n\n"
    "glut32.dll: glut.exe -> glut32.dll\n"
    "msvcr120d.dll: glut.exe -> msvcr120d.dll\n\n"
    "The catalogue is searched for glut32.dll.";

class MissingWindowTest : public CatalogueGuiTest
{
protected:
    // The main window, owner of the message boxes, as the program's InitInstance makes it.
    void SetUp() override { theApp.m_pMainWnd = &m_dlg; }
    void TearDown() override
    {
        theApp.m_pMainWnd = nullptr;
        CatalogueGuiTest::TearDown();
    }

    // What the window shows is the same for nothing found and for a refused file.
    static void ExpectSearchUntouched(const CMainDlg& dlg)
    {
        EXPECT_EQ(dlg.GetDlgItemText(IDC_SEARCH_TEXT), "");
        EXPECT_TRUE(ListedRows(dlg).empty());
    }

    // Made after the base's prefix of our own, so that this one is the current one.
    WineTestPrefix m_wine;
    CMainDlg m_dlg;
};

TEST_F(MissingWindowTest, ADroppedProgramsMissingNamesAreShownAndTheFirstIsSearched)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    CMainDlg& dlg = m_dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        const auto box = AnswerNextMessageBox(IDOK);
        EXPECT_TRUE(DropFiles(dlg, {(kImages / "glut" / "glut.exe").string()}));

        ASSERT_TRUE(box->answered);
        EXPECT_EQ(box->text, kGlutBox);
        EXPECT_EQ(box->caption, "Quenmar");
        EXPECT_EQ(box->icon, QMessageBox::Warning);
        EXPECT_EQ(box->owner, &dlg);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_SEARCH_TEXT), "glut32.dll");
        const ListRows expected = RowsAsListed(catalogue, kGlutRows);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ListedRows(dlg), expected);
        EXPECT_TRUE(dlg.m_bFound);
    });
}

TEST_F(MissingWindowTest, AProgramDroppedOnTheSearchBoxIsTheWindowsToo)
{
    CMainDlg& dlg = m_dlg;
    RunMainDialog(dlg, SharedCatalogue().Address(), [&] {
        const auto box = AnswerNextMessageBox(IDOK);
        EXPECT_TRUE(DropFiles(*dlg.GetDlgItem(IDC_SEARCH_TEXT),
                              {(kImages / "glut" / "glut.exe").string()}));
        ASSERT_TRUE(box->answered);
        EXPECT_EQ(box->text, kGlutBox);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_SEARCH_TEXT), "glut32.dll")
            << "the box holds the name searched, not the file's address";
    });
}

TEST_F(MissingWindowTest, AProgramThatLacksNothingIsSaidToAndNothingIsSearched)
{
    std::filesystem::copy_file(kImages / "native64.dll",
                               m_wine.Path() / "drive_c/windows/system32/native64.dll");
    CMainDlg& dlg = m_dlg;
    RunMainDialog(dlg, SharedCatalogue().Address(), [&] {
        const auto box = AnswerNextMessageBox(IDOK);
        EXPECT_TRUE(DropFiles(dlg, {(kImages / "wide" / "wide.exe").string()}));
        ASSERT_TRUE(box->answered);
        EXPECT_EQ(box->text,
                  "wide.exe finds every library it imports in this Windows installation.");
        EXPECT_EQ(box->icon, QMessageBox::Information);
        ExpectSearchUntouched(dlg);
    });
}

TEST_F(MissingWindowTest, AFileThatIsNoProgramIsSaidToBeNone)
{
    TemporaryFolder folder;
    const auto notes = folder.Path() / "notes.txt";
    {
        std::ofstream(notes) << "not a program";
    }
    CMainDlg& dlg = m_dlg;
    RunMainDialog(dlg, SharedCatalogue().Address(), [&] {
        const auto box = AnswerNextMessageBox(IDOK);
        EXPECT_TRUE(DropFiles(dlg, {notes.string()}));
        ASSERT_TRUE(box->answered);
        // The path as the window was handed it: on drive Z:, as Wine shows the file system.
        std::string windowsPath = "Z:" + notes.string();
        std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
        EXPECT_EQ(box->text, windowsPath + " is not a Windows program or library.");
        EXPECT_EQ(box->owner, &dlg);
        ExpectSearchUntouched(dlg);
    });
}

TEST_F(MissingWindowTest, RefusesWhatIsNoLocalFile)
{
    CMainDlg& dlg = m_dlg;
    RunMainDialog(dlg, SharedCatalogue().Address(), [&] {
        EXPECT_FALSE(DropUrls(dlg, {QUrl("https://example.com/game.exe")}));
        EXPECT_FALSE(DropUrls(
            dlg,
            {QUrl::fromLocalFile(QString::fromStdString((kImages / "glut" / "glut.exe").string())),
             QUrl("https://example.com/game.exe")}));
        ExpectSearchUntouched(dlg);
    });
}

TEST_F(MissingWindowTest, TheProgramNamedOnTheCommandLineIsScannedOnceTheWindowIsUp)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    const ScopedCatalogueServer aimed(catalogue.Address());
    StartedWith({(kImages / "glut" / "glut.exe").string()});
    const auto box = AnswerNextMessageBox(IDOK);
    WhenModalOpens([&](CDialog& dlg) {
        auto& main = static_cast<CMainDlg&>(dlg);
        ASSERT_TRUE(WaitFor([&] { return main.m_bFound; }));
        EXPECT_EQ(box->text, kGlutBox);
        EXPECT_EQ(box->owner, &dlg);
        EXPECT_FALSE(box->ownerEnabled) << "the box opened over the window, modal to it";
        EXPECT_EQ(ListedRows(main), RowsAsListed(catalogue, kGlutRows));
        CloseBox(dlg);
    });
    theApp.InitInstance();
    StartedWith({});
}

}  // namespace
