// A missing library repaired from search to success window, on the local stack, in a
// Windows installation of the test's own.

#include <algorithm>
#include <filesystem>

#include "app/Resource.h"
#include "tests/install/InstallTest.h"

namespace {

constexpr const char* kOffer =
    "Do you want install Kestrin PRO version ?\nClick Yes button Visit FREE Kestrin Homepage Now.";

using EndToEnd = InstallTest;

TEST_F(EndToEnd, RepairsAMissingLibraryThenFindsItAlreadyThere)
{
    struct Case
    {
        const WindowsRelease& release;
        const char* systemFolder;  // where the prefix keeps the library
    };
    const Case cases[] = {
        {releases::kWindows7x64, "drive_c/windows/syswow64"},
        {releases::kWindows7, "drive_c/windows/system32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release.label);
        TestPrefix prefix(c.release);
        const auto installed = prefix.Path() / c.systemFolder / "msvcr71.dll";
        const auto staged = prefix.Path() / "drive_c/ProgramData/msvcr71.dll";
        CMainDlg dlg;
        RunMainDialog(dlg, [&] {
            SearchAndChoose(dlg, "msvcr71.dll");
            DownloadAndInstall(dlg);

            EXPECT_TRUE(std::filesystem::is_regular_file(installed));
            EXPECT_EQ(Registrations(prefix), std::vector<std::string>{"msvcr71.dll"});
            EXPECT_FALSE(std::filesystem::exists(staged)) << "the staged copy is deleted";
            const auto windows = SuccessWindows();
            ASSERT_EQ(windows.size(), 1u);
            EXPECT_EQ(windows[0]->GetDlgItemText(IDC_SUCCESS_TEXT),
                      "Congratulation! The Missing DLL: msvcr71.dll Error was Fixed!");
            auto offer = AnswerNextMessageBox(IDNO);
            Click(*windows[0], IDOK);
            EXPECT_EQ(offer->text, kOffer);
            EXPECT_TRUE(WaitFor([] { return SuccessWindows().empty(); }));

            // The same again: the library is there already, and registered once more.
            auto exists = AnswerNextMessageBox(IDOK);
            DownloadAndInstall(dlg);
            EXPECT_EQ(exists->text, "The DLL File already Exists!");
            EXPECT_EQ(Registrations(prefix),
                      (std::vector<std::string>{"msvcr71.dll", "msvcr71.dll"}));
            EXPECT_TRUE(std::filesystem::exists(staged)) << "the staged copy stays";
            EXPECT_TRUE(SuccessWindows().empty());
        });
    }
}

// Names that would lead outside the staging and system directories are refused before
// anything is downloaded; nothing is written anywhere.
TEST_F(EndToEnd, AHostileCatalogueNameWritesNothingAnywhere)
{
    ReplacedCatalogueTable table(Catalogue(), R"(
        CREATE TABLE fdb_dlls LIKE fdb_dlls_seed;
        INSERT INTO fdb_dlls (dllname, description, company, copyright, version, language,
                              size, release_date)
        VALUES ('../../evil.dll', 'd', 'c', 'r', '1.0', 'English', 1, '2001-01-01'),
               ('..\\..\\evilback.dll', 'd', 'c', 'r', '1.0', 'English', 1, '2001-01-01'),
               ('C:evildrive.dll', 'd', 'c', 'r', '1.0', 'English', 1, '2001-01-01'),
               (CONCAT('evil', CHAR(1), '.dll'), 'd', 'c', 'r', '1.0', 'English', 1,
                '2001-01-01');
    )");
    TestPrefix prefix(releases::kWindows7x64);
    const auto before = FilesBelow(prefix.Path());
    const std::size_t requests = DownloadServer().AccessLog().size();
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        Type(dlg, IDC_SEARCH_TEXT, "evil");
        Click(dlg, IDC_SEARCH);
        ASSERT_EQ(dlg.m_listResult.GetItemCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const std::string name = dlg.GetResultText(row, 0);
            ClickRow(dlg.m_listResult, row);
            auto refusal = AnswerNextMessageBox(IDOK);
            Click(dlg, IDC_DOWNLOAD_INSTALL);
            EXPECT_EQ(refusal->text, "The DLL File name \"" + name + "\" can not be installed!");
        }
    });
    EXPECT_EQ(FilesBelow(prefix.Path()), before);
    EXPECT_EQ(DownloadServer().AccessLog().size(), requests);
}

}  // namespace
