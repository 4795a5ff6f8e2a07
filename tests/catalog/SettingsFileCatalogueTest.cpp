// The catalogue that the user's settings file names, searched as the user searches it: a
// program of its own, since the file is read once in a process.

#include <fstream>

#include "tests/catalog/CatalogueGuiTest.h"

namespace {

class SettingsFileCatalogueTest : public CatalogueGuiTest
{
};

TEST_F(SettingsFileCatalogueTest, ASearchFindsTheRowsOfTheServerTheFileNames)
{
    LocalCatalogue catalogue;
    TemporaryFolder config;
    std::filesystem::create_directories(config.Path() / "quenmar");
    std::ofstream(config.Path() / "quenmar" / "quenmar.conf")
        << "# the test's own server\n[catalog]\nserver = 127.0.0.1:" << catalogue.Address().port
        << "\n";
    const ScopedEnvironment settingsHome("XDG_CONFIG_HOME", config.Path().c_str());
    const ScopedEnvironment noVariable(kCatalogServerVariable, nullptr);
    ASSERT_NE(catalogue.Address().port, 3306u) << "the default server would answer too";

    const auto logStart = catalogue.LogPosition();
    CMainDlg dlg;
    RunModal(dlg, [&] {
        Search(dlg, "msvcr71.dll");
        EXPECT_EQ(
            catalogue.AccountStatementsSince(logStart),
            std::vector<std::string>{"select * from fdb_dlls where UPPER(dllname)='MSVCR71.DLL'"});
        const ListRows listed = ListedRows(dlg);
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(
            listed,
            RowsAsListed(catalogue, "select * from fdb_dlls where UPPER(dllname)='MSVCR71.DLL'"));
        CloseBox(dlg);
    });
}

}  // namespace
