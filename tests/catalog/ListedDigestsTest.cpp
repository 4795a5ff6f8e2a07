// The SHA-256 that each catalogue row lists: kept beside the listed row as the server sent
// it, and, in the seeded catalogue, that of the very file the download server sends.

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/catalog/CatalogueGuiTest.h"
#include "tests/support/LocalDownloadServer.h"
#include "tests/support/ProgramRun.h"

namespace {

const std::string kAbc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

using ListedDigestsTest = CatalogueGuiTest;

TEST_F(ListedDigestsTest, EachListedRowKeepsItsOwnDigestAsSent)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    ReplacedCatalogueTable table(catalogue, R"(
        CREATE TABLE fixture_rows LIKE fdb_dlls_seed;
        ALTER TABLE fixture_rows MODIFY sha256 VARCHAR(100) NULL;
        INSERT INTO fixture_rows (dllname, description, company, copyright, version, language,
                                  size, release_date, sha256) VALUES
            ('digest.dll', 'listed', 'D', '(c) D', '1.0', 'English', 10, '2001-01-01',
             ')" + kAbc + R"('),
            ('digest.dll', 'null', 'D', '(c) D', '1.0', 'German', 10, '2001-01-01', NULL),
            ('digest.dll', 'malformed', 'D', '(c) D', '1.0', 'French', 10, '2001-01-01',
             'not a digest'),
            ('digest.dll', 'long', 'D', '(c) D', '1.0', 'Czech', 10, '2001-01-01',
             ')" + kAbc + R"(0123456789'),
            ('digest.dll', 'zero byte', 'D', '(c) D', '1.0', 'Dutch', 10, '2001-01-01',
             CONCAT(LEFT(')" + kAbc + R"(', 63), CHAR(0))),
            ('other.dll', 'null', 'O', '(c) O', '1.0', 'English', 10, '2001-01-01', NULL);
        CREATE VIEW fdb_dlls AS SELECT * FROM fixture_rows;
    )");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "digest.dll");
        const ListRows rows = ListedRows(dlg);
        ASSERT_EQ(rows.size(), 5u);
        // The list shows the same eight texts as ever: the digest is no column of it.
        EXPECT_EQ(rows[0], (std::vector<std::string>{"digest.dll", "listed", "D", "(c) D", "1.0",
                                                     "English", "10KB", "2001-01-01"}));
        EXPECT_EQ(dlg.GetResultSha256(0), kAbc);
        EXPECT_EQ(dlg.GetResultSha256(1), "");
        EXPECT_EQ(dlg.GetResultSha256(2), "not a digest");
        // Of a longer value, one character more than a digest's tells that it is none.
        EXPECT_EQ(dlg.GetResultSha256(3), kAbc + "0");
        EXPECT_EQ(dlg.GetResultSha256(4), kAbc.substr(0, 63) + std::string(1, '\0'));
        EXPECT_EQ(dlg.GetResultSha256(5), "");
        EXPECT_EQ(dlg.GetResultSha256(-1), "");

        // A new search keeps no digest of the last one.
        Search(dlg, "other.dll");
        ASSERT_EQ(ListedRows(dlg).size(), 1u);
        EXPECT_EQ(dlg.GetResultSha256(0), "");
        EXPECT_EQ(dlg.GetResultSha256(1), "");
    });
}

TEST_F(ListedDigestsTest, ACatalogueWithoutTheColumnListsNoDigests)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    ReplacedCatalogueTable table(catalogue, R"(
        CREATE TABLE fixture_rows LIKE fdb_dlls_seed;
        INSERT INTO fixture_rows SELECT * FROM fdb_dlls_seed WHERE dllname = 'zlib1.dll';
        CREATE VIEW fdb_dlls AS
            SELECT id, dllname, description, company, copyright, version, language, size,
                   release_date FROM fixture_rows;
    )");
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Search(dlg, "zlib1.dll");
        ASSERT_FALSE(ListedRows(dlg).empty());
        EXPECT_EQ(dlg.GetResultSha256(0), "");
    });
}

// sha256sum's digest of each file that the download server sends, by the name it is
// sent under.
std::map<std::string, std::string> ServedDigests(const LocalDownloadServer& server)
{
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(server.Dir() / "www/files/download")) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().string());
        }
    }
    const ProgramRun run = RunWithoutDisplay("/usr/bin/sha256sum", files);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::string> digests;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.substr(64, 2), "  ") << line;
        digests[std::filesystem::path(line.substr(66)).filename().string()] = line.substr(0, 64);
    }
    EXPECT_EQ(digests.size(), files.size()) << "a name is served twice or is escaped";
    return digests;
}

TEST(SeededDigests, AreThoseOfTheFilesTheDownloadServerSends)
{
    LocalCatalogue& catalogue = SharedCatalogue();
    LocalDownloadServer server;
    const std::map<std::string, std::string> served = ServedDigests(server);

    std::map<std::string, std::string> listed;
    for (const auto& row : catalogue.Query(
             "SELECT dllname, MIN(sha256), COUNT(DISTINCT sha256), COUNT(*) - COUNT(sha256) "
             "FROM fdb_dlls GROUP BY dllname")) {
        const std::string name = row[0].value_or("(null)");
        EXPECT_EQ(row[2], "1") << name << ": each row of a name lists the same digest";
        EXPECT_EQ(row[3], "0") << name << ": no row without one";
        listed[name] = row[1].value_or("(null)");
    }
    EXPECT_EQ(listed.size(), 824u);
    EXPECT_EQ(listed, served);
    // The three samples are served, each under the names that nginx/other-samples.tsv or
    // the default gives it.
    EXPECT_NE(listed["msvcr71.dll"], listed["zlib1.dll"]);
    EXPECT_NE(listed["msvcr71.dll"], listed["msxml4.dll"]);
    EXPECT_NE(listed["zlib1.dll"], listed["msxml4.dll"]);
    EXPECT_EQ(listed["zlib1.dll"], listed["msvcp60.dll"]);
}

}  // namespace
