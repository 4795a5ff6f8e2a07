// The scan over programs made byte by byte: long chains, wide tables, closures past the
// bound and files that only pretend to be libraries each end with an answer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/MissingLibraries.h"
#include "tests/os/TestImportImage.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Each test gets a fresh temporary folder to build programs and libraries in, and a TestPrefix
// made with releases::kWindows7x64 that lives as long as the test does.
class HostileProgramsTest : public ::testing::Test
{
protected:
    // Writes in binary mode so the image bytes reach the file exactly as given; a file already of
    // that name is replaced.
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_folder.Path() / name, std::ios::binary) << bytes;
    }
    // Hands the scan the full path inside the test's folder, built from the folder and the bare
    // file name.
    LibraryScan Scan(const std::string& program) const
    {
        return ScanMissingLibraries((m_folder.Path() / program).string());
    }

private:
    TestPrefix m_prefix{releases::kWindows7x64};
    TemporaryFolder m_folder;
};

// For example, 7 gives "lib7.dll", which a test can later also expect as a name in the scan's
// answer.
std::string LibraryName(int i)
{
    return "lib" + std::to_string(i) + ".dll";
}

TEST_F(HostileProgramsTest, FollowsAChainOfAHundredLibraries)
{
    Write("chain.exe", MakeImportingImage({LibraryName(0)}));
    for (int i = 0; i < 100; ++i) {
        // Only the libraries are written, never end.dll, so end.dll is the single missing name;
        // its chain runs chain.exe, lib0.dll to lib99.dll, end.dll.
        Write(LibraryName(i), MakeImportingImage({i == 99 ? "end.dll" : LibraryName(i + 1)}));
    }
    const auto scan = Scan("chain.exe");
    ASSERT_EQ(scan.missing.size(), 1u);
    EXPECT_FALSE(scan.cut);
    // 102 entries, of which the first 12 and the last 11 stay.
    const auto& chain = scan.missing[0].chain;
    ASSERT_EQ(chain.size(), 24u);
    EXPECT_EQ(chain[0], "chain.exe");
    EXPECT_EQ(chain[11], "lib10.dll");
    EXPECT_EQ(chain[12], "...");
    EXPECT_EQ(chain[13], "lib90.dll");
    EXPECT_EQ(chain[22], "lib99.dll");
    EXPECT_EQ(chain[23], "end.dll");
    // With a width of 60, even the kept ends do not fit, so only the first and last entries stay
    // around the ellipsis.
    EXPECT_EQ(ChainText(scan.missing[0], 60), "chain.exe -> ... -> end.dll");
}

TEST_F(HostileProgramsTest, NamesEachOfAThousandMissingImportsOnce)
{
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        names.push_back(LibraryName(i));
    }
    auto imports = names;
    imports.push_back("LIB0.DLL");  // the same library, spelt otherwise
    Write("wide.exe", MakeImportingImage(imports));
    const auto scan = Scan("wide.exe");
    // None of the thousand libraries is written, so all are missing; exactly 1000 in table order
    // means the case-different LIB0.DLL was taken as the same name and not reported again.
    ASSERT_EQ(scan.missing.size(), 1000u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(scan.missing[i].name, names[i]);
    }
}

TEST_F(HostileProgramsTest, TellsNoMoreMissingNamesThanItsBoundAndSaysSo)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kMostMissingLibraries + 10; ++i) {
        names.push_back(LibraryName(static_cast<int>(i)));
    }
    Write("many.exe", MakeImportingImage(names));
    const auto scan = Scan("many.exe");
    EXPECT_TRUE(scan.cut);
    ASSERT_EQ(scan.missing.size(), kMostMissingLibraries);
    // The names kept are the first ones in table order, so the last one reported has index
    // kMostMissingLibraries - 1.
    EXPECT_EQ(scan.missing.back().name, LibraryName(kMostMissingLibraries - 1));
}

TEST_F(HostileProgramsTest, AFileThatIsNoImageIsNoLibrary)
{
    // text.dll starts with "MZ" but is no image, so it counts as missing; self.dll imports itself
    // and must neither be reported nor loop.
    Write("pretender.exe", MakeImportingImage({"text.dll", "self.dll"}));
    Write("text.dll", "MZ and a letter");
    Write("self.dll", MakeImportingImage({"self.dll"}));
    const auto scan = Scan("pretender.exe");
    ASSERT_EQ(scan.missing.size(), 1u);
    EXPECT_EQ(ChainText(scan.missing[0]), "pretender.exe -> text.dll");
}

TEST_F(HostileProgramsTest, StopsAtTheBoundOfLibrariesAndSaysSo)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kMostScannedLibraries + 10; ++i) {
        names.push_back(LibraryName(static_cast<int>(i)));
        // Each library exists and imports nothing, so nothing is missing; the only thing the scan
        // can report is that it stopped at kMostScannedLibraries.
        Write(names.back(), MakeImportingImage({}));
    }
    Write("many.exe", MakeImportingImage(names));
    const auto scan = Scan("many.exe");
    EXPECT_TRUE(scan.cut);
    EXPECT_TRUE(scan.missing.empty());
}

}  // namespace
