// A missing library repaired from search to success window, on the local stack, in a
// Windows installation of the test's own.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/Resource.h"
#include "tests/install/InstallTest.h"

namespace {

constexpr const char* kOffer =
    "Do you want install Kestrin PRO version ?\nClick Yes button Visit FREE Kestrin Homepage Now.";

using EndToEnd = InstallTest;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// In installations that Wine made, of either width: the library is copied where its
// programs look, registered by Wine's regsvr32 (the sample's DllRegisterServer leaves its
// line), and a second install finds it there and registers it again.
TEST_F(EndToEnd, RepairsAMissingLibraryThenFindsItAlreadyThere)
{
    struct Case
    {
        const char* label;
        WineArch arch;
        const char* systemFolder;  // where the installation keeps 32-bit libraries
    };
    const Case cases[] = {
        {"64-bit Windows 7", WineArch::win64, "drive_c/windows/syswow64"},
        {"32-bit Windows 7", WineArch::win32, "drive_c/windows/system32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WineTestPrefix prefix(c.arch);
        const auto installed = prefix.Path() / c.systemFolder / "msvcr120d.dll";
        const auto staged = prefix.Path() / "drive_c/ProgramData/msvcr120d.dll";
        CMainDlg dlg;
        RunMainDialog(dlg, [&] {
            SearchAndChoose(dlg, "msvcr120d.dll");
            DownloadAndInstall(dlg);

            EXPECT_TRUE(std::filesystem::is_regular_file(installed));
            EXPECT_EQ(Registrations(prefix.Path()), std::vector<std::string>{"msvcr120d.dll"});
            EXPECT_FALSE(std::filesystem::exists(staged)) << "the staged copy is deleted";
            const auto windows = SuccessWindows();
            ASSERT_EQ(windows.size(), 1u);
            EXPECT_EQ(windows[0]->GetDlgItemText(IDC_SUCCESS_TEXT),
                      "Congratulation! The Missing DLL: msvcr120d.dll Error was Fixed!");
            auto offer = AnswerNextMessageBox(IDNO);
            Click(*windows[0], IDOK);
            EXPECT_EQ(offer->text, kOffer);
            EXPECT_TRUE(WaitFor([] { return SuccessWindows().empty(); }));

            // The same again: the library is there already, and registered once more.
            auto exists = AnswerNextMessageBox(IDOK);
            DownloadAndInstall(dlg);
            EXPECT_EQ(exists->text, "The DLL File already Exists!");
            EXPECT_EQ(Registrations(prefix.Path()),
                      (std::vector<std::string>{"msvcr120d.dll", "msvcr120d.dll"}));
            EXPECT_TRUE(std::filesystem::exists(staged)) << "the staged copy stays";
            EXPECT_TRUE(SuccessWindows().empty());
        });
    }
}

// Wine provides most system libraries itself, as files of the installation: for those
// the library is there already, and registering it runs Wine's own, not the download.
TEST_F(EndToEnd, ALibraryThatWineProvidesIsThereAlready)
{
    WineTestPrefix prefix(WineArch::win64);
    const auto wines = prefix.Path() / "drive_c/windows/syswow64/msvcr71.dll";
    const std::string before = ReadFile(wines);
    ASSERT_EQ(before.substr(0x40, 16), "Wine builtin DLL");
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        SearchAndChoose(dlg, "msvcr71.dll");
        auto exists = AnswerNextMessageBox(IDOK);
        DownloadAndInstall(dlg);
        EXPECT_EQ(exists->text, "The DLL File already Exists!");
        EXPECT_TRUE(SuccessWindows().empty());
    });
    EXPECT_TRUE(ReadFile(wines) == before) << "Wine's library was replaced";
    EXPECT_TRUE(Registrations(prefix.Path()).empty());
}

// A server that answers with an error page as the library: the download ends with "Exit"
// and nothing reaches the installation. The catalogue lists the library's SHA-256, so the
// page is refused as another file than the one listed, before it is looked at as an
// image.
TEST_F(EndToEnd, AnErrorPageServedAsTheLibraryIsNeverInstalled)
{
    const std::string served = "files/download/d/d3dx9d.dll";
    DownloadServer().PutFile(served, "<html><body><h1>Sorry, not here</h1></body></html>");
    WineTestPrefix prefix(WineArch::win64);
    const auto systemFolder = prefix.Path() / "drive_c/windows/syswow64";
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        SearchAndChoose(dlg, "d3dx9d.dll");
        std::string status;
        WhenModalOpens([&](CDialog& download) {
            Click(download, IDC_DOWNLOAD);
            ASSERT_TRUE(WaitFor([&] { return download.GetDlgItemText(IDCANCEL) == "Exit"; }));
            status = download.GetDlgItemText(IDC_STATUS);
            Click(download, IDCANCEL);
        });
        Click(dlg, IDC_DOWNLOAD_INSTALL);
        EXPECT_EQ(status,
                  "The file that the server sent is not the one the catalogue lists! Click "
                  "\"Exit\" Button Cancel Install!");
        EXPECT_TRUE(SuccessWindows().empty());
    });
    EXPECT_FALSE(std::filesystem::exists(systemFolder / "d3dx9d.dll"));
    EXPECT_FALSE(std::filesystem::exists(prefix.Path() / "drive_c/ProgramData/d3dx9d.dll"));
    DownloadServer().PutFile(served,
                             ReadFile(LocalDownloadServer::SamplesDir() / "registering.dll"));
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
