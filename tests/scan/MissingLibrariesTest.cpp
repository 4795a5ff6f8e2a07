// The scan for missing libraries over programs built with mingw-w64, in installations
// that Wine made: what Wine provides is found, what the program's folder holds is
// followed, and the rest is named with the chain that needs it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/MissingLibraries.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WineTestPrefix.h"

namespace {

const std::filesystem::path kImages = QUENMAR_SCAN_IMAGES_DIR;

struct Expected
{
    std::string chain;
    bool delayLoaded;
};

std::vector<Expected> Found(const LibraryScan& scan)
{
    std::vector<Expected> found;
    for (const auto& library : scan.missing) {
        found.push_back({ChainText(library), library.delayLoaded});
        EXPECT_EQ(library.chain.back(), library.name);
    }
    return found;
}

bool operator==(const Expected& a, const Expected& b)
{
    return a.chain == b.chain && a.delayLoaded == b.delayLoaded;
}

void PrintTo(const Expected& expected, std::ostream* out)
{
    *out << expected.chain << (expected.delayLoaded ? " (delay-loaded)" : "");
}

std::vector<Expected> MissingOf(const std::filesystem::path& program)
{
    const auto scan = ScanMissingLibraries(program.string());
    EXPECT_EQ(scan.outcome, LibraryScanOutcome::scanned);
    EXPECT_FALSE(scan.cut);
    return Found(scan);
}

// The program's own imports first, in the order of its table, then its library's, then
// what is only delay-loaded; kernel32.dll and msvcrt.dll are Wine's.
const std::vector<Expected> kGameMissing = {
    {"game.exe -> glut32.dll", false},
    {"game.exe -> msvcr120d.dll", false},
    {"game.exe -> physics.dll -> cudart32_65.dll", false},
    {"game.exe -> steam_api.dll", true},
};

TEST(MissingLibrariesTest, NamesWhatTheProgramAndItsLibrariesLackWithTheirChains)
{
    WineTestPrefix prefix;
    EXPECT_EQ(MissingOf(kImages / "game" / "game.exe"), kGameMissing);
}

TEST(MissingLibrariesTest, FindsTheProgramsLibrariesWhateverTheirCase)
{
    WineTestPrefix prefix;
    TemporaryFolder folder;
    std::filesystem::copy_file(kImages / "game" / "game.exe", folder.Path() / "game.exe");
    std::filesystem::copy_file(kImages / "game" / "physics.dll", folder.Path() / "PHYSICS.DLL");
    EXPECT_EQ(MissingOf(folder.Path() / "game.exe"), kGameMissing);
}

TEST(MissingLibrariesTest, ReadsEachLibraryOfACycleOnce)
{
    WineTestPrefix prefix;
    const std::vector<Expected> expected = {
        {"cycle.exe -> ping.dll -> pong.dll -> lost.dll", false}};
    EXPECT_EQ(MissingOf(kImages / "cycle" / "cycle.exe"), expected);
}

TEST(MissingLibrariesTest, EachWidthLooksInItsOwnSystemDirectory)
{
    // A 64-bit library in system32 alone: the 64-bit program finds it, the 32-bit one
    // looks in syswow64 and does not.
    WineTestPrefix prefix(WineArch::win64);
    std::filesystem::copy_file(kImages / "native64.dll",
                               prefix.Path() / "drive_c/windows/system32/native64.dll");
    EXPECT_EQ(MissingOf(kImages / "wide" / "wide.exe"), std::vector<Expected>{});
    const std::vector<Expected> narrow = {{"narrow.exe -> native64.dll", false}};
    EXPECT_EQ(MissingOf(kImages / "narrow" / "narrow.exe"), narrow);

    // The 32-bit loader passes over an image of the other width in its own folder.
    std::filesystem::copy_file(kImages / "native64.dll",
                               prefix.Path() / "drive_c/windows/syswow64/native64.dll");
    EXPECT_EQ(MissingOf(kImages / "narrow" / "narrow.exe"), narrow);
}

TEST(MissingLibrariesTest, In32BitWindowsThe32BitProgramLooksInSystem32)
{
    WineTestPrefix prefix(WineArch::win32);
    std::filesystem::copy_file(kImages / "native32" / "native64.dll",
                               prefix.Path() / "drive_c/windows/system32/native64.dll");
    EXPECT_EQ(MissingOf(kImages / "narrow" / "narrow.exe"), std::vector<Expected>{});
}

TEST(MissingLibrariesTest, AnApiSetIsPresentWhenWinesSchemaMapsIt)
{
    WineTestPrefix prefix;
    const std::vector<Expected> expected = {
        {"apisets.exe -> ext-ms-win-quenmar-l1-1-0.dll", false}};
    EXPECT_EQ(MissingOf(kImages / "apisets" / "apisets.exe"), expected);
}

TEST(MissingLibrariesTest, TellsAFileThatIsNoImageFromOneThatCannotBeRead)
{
    WineTestPrefix prefix;
    TemporaryFolder folder;
    const auto text = folder.Path() / "readme.exe";
    std::filesystem::create_directory(folder.Path() / "folder.exe");
    {
        std::ofstream(text) << "MZ, but nothing more";
    }
    std::filesystem::create_symlink(kImages / "game" / "game.exe", folder.Path() / "link.exe");

    EXPECT_EQ(ScanMissingLibraries(text.string()).outcome, LibraryScanOutcome::notAnImage);
    for (const char* name : {"absent.exe", "folder.exe", "link.exe"}) {
        EXPECT_EQ(ScanMissingLibraries((folder.Path() / name).string()).outcome,
                  LibraryScanOutcome::unreadable)
            << name;
    }
}

TEST(MissingLibrariesTest, ShortensALongChainInTheMiddle)
{
    const MissingLibrary library{"lost.dll", {"cycle.exe", "ping.dll", "pong.dll", "lost.dll"}};
    EXPECT_EQ(ChainText(library), "cycle.exe -> ping.dll -> pong.dll -> lost.dll");
    EXPECT_EQ(ChainText(library, 30), "cycle.exe -> ... -> lost.dll");
}

}  // namespace
