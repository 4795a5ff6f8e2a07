// Files opened on Windows paths, held by their opener alone.

#include "platform/os/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "tests/os/FileContents.h"
#include "tests/os/TestPrefix.h"

namespace {

// Create-and-write in binary mode, the flags most tests open with; modeCreate empties an existing
// file unless modeNoTruncate is added.
constexpr unsigned kCreateForWriting = CFile::modeCreate | CFile::modeWrite | CFile::typeBinary;

// Turns the exception into its message, expecting GetErrorMessage to succeed; the zeroed 200-byte
// buffer keeps the string terminated.
std::string MessageOf(const CFileException& error)
{
    char message[200] = {};
    EXPECT_TRUE(error.GetErrorMessage(message, sizeof message));
    return message;
}

class File : public testing::Test
{
protected:
    // Each test starts with x.dll holding ten digits, so any change to the old file shows.
    void SetUp() override { m_prefix.WriteFile("drive_c/ProgramData/x.dll", "0123456789"); }

    TestPrefix m_prefix{releases::kWindows7x64};
    // Declared after m_prefix, whose Path() it uses; members are built in declaration order.
    const std::filesystem::path m_file = m_prefix.Path() / "drive_c/ProgramData/x.dll";
};

}  // namespace

TEST_F(File, ANewFileTakesTheNameWholeWhenClosedAndReplacesTheOldOneOnlyThen)
{
    CFile file;
    // The path differs in case from x.dll on disk and still names it.
    ASSERT_TRUE(file.Open("C:\\PROGRAMDATA\\X.DLL", kCreateForWriting));
    file.Write("MZ\0\x90", 4);
    // A zero-length write adds nothing.
    file.Write("", 0);
    file.Write("abc", 3);
    // Until it is whole, the name keeps the old file and nothing else appears beside it.
    EXPECT_EQ(ContentsOf(m_file), "0123456789");
    EXPECT_EQ(NamesIn(m_file.parent_path()), std::set<std::string>{"x.dll"});
    file.Close();
    // The literal is split so that abc is not read as more hex digits of \x90, and the length 7
    // keeps the embedded zero byte.
    EXPECT_EQ(ContentsOf(m_file), std::string("MZ\0\x90"
                                              "abc",
                                              7));
    // Closing put the new contents under the old name and left no second file.
    EXPECT_EQ(NamesIn(m_file.parent_path()), std::set<std::string>{"x.dll"});
}

TEST_F(File, ANewFileThatIsNotClosedLeavesNothing)
{
    // Both ways of dropping an unclosed file, Abort and the destructor, must leave no New.dll and
    // nothing else.
    for (const bool aborted : {true, false}) {
        SCOPED_TRACE(aborted ? "aborted" : "destroyed");
        {
            CFile file;
            ASSERT_TRUE(file.Open("C:\\ProgramData\\New.dll", kCreateForWriting));
            file.Write("new", 3);
            if (aborted) {
                file.Abort();
            }
        }
        EXPECT_EQ(NamesIn(m_file.parent_path()), std::set<std::string>{"x.dll"});
    }
    // Closed, the same steps do create the file.
    CFile file;
    ASSERT_TRUE(file.Open("C:\\ProgramData\\New.dll", kCreateForWriting));
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(ContentsOf(m_prefix.Path() / "drive_c/ProgramData/New.dll"), "new");
}

// A link planted under the name, dangling or pointing at a file elsewhere, is never
// written through, nor replaced: not when the file is opened, and not when a link comes
// while it is written.
TEST_F(File, ALinkUnderTheNameIsNeitherFollowedNorReplaced)
{
    const auto victim = m_prefix.Path() / "victim.txt";
    const auto link = m_prefix.Path() / "drive_c/ProgramData/linked.dll";
    const std::string message =
        "C:\\ProgramData\\linked.dll cannot be written: a link stands under its name.";
    for (const bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a file");
        std::filesystem::remove(victim);
        if (!dangling) {
            m_prefix.WriteFile("victim.txt", "precious");
        }
        std::filesystem::remove(link);
        // The link points at victim.txt outside drive_c; in the dangling case that file does not
        // exist.
        std::filesystem::create_symlink(victim, link);

        CFile file;
        CFileException error;
        // Opening is refused with access denied while the link stands at the name.
        EXPECT_FALSE(file.Open("C:\\ProgramData\\linked.dll", kCreateForWriting, &error));
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        EXPECT_EQ(MessageOf(error), message);

        std::filesystem::remove(link);
        // With the link gone the open succeeds; the link is planted again before Close, as if it
        // came during the write.
        ASSERT_TRUE(file.Open("C:\\ProgramData\\linked.dll", kCreateForWriting));
        file.Write("download", 8);
        std::filesystem::create_symlink(victim, link);
        // Close throws a CFileException pointer, released with Delete rather than delete; the
        // unique_ptr calls it when the loop body ends.
        std::unique_ptr<CFileException, void (*)(CFileException*)> thrown(
            nullptr, [](CFileException* e) { e->Delete(); });
        try {
            file.Close();
        } catch (CFileException* e) {
            thrown.reset(e);
        }
        ASSERT_TRUE(thrown);
        EXPECT_EQ(MessageOf(*thrown), message);

        // The link survives, its target is neither created nor changed, and no scratch file is
        // left beside it.
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::exists(victim), !dangling);
        if (!dangling) {
            EXPECT_EQ(ContentsOf(victim), "precious");
        }
        EXPECT_EQ(NamesIn(m_file.parent_path()), (std::set<std::string>{"linked.dll", "x.dll"}));
    }
}

TEST_F(File, ASecondOpenerIsRefusedWhileTheFirstHoldsTheFile)
{
    constexpr unsigned kRead = CFile::modeRead | CFile::typeBinary;
    struct Case
    {
        const char* label;
        unsigned first;
        unsigned second;
        bool secondOpens;
    };
    // A writer refuses every second opener unless both open with shareDenyNone; readers that deny
    // only writing admit each other.
    const Case cases[] = {
        {"writer, then writer", kCreateForWriting, kCreateForWriting, false},
        {"writer, then reader that lets others read", kCreateForWriting,
         kRead | CFile::shareDenyWrite, false},
        // The refused writer must not empty the file under the reader that holds it.
        {"reader that lets others read, then writer", kRead | CFile::shareDenyWrite,
         kCreateForWriting, false},
        {"writer that lets others in, then writer", kCreateForWriting | CFile::shareDenyNone,
         kCreateForWriting | CFile::shareDenyNone, true},
        {"readers that let others read", kRead | CFile::shareDenyWrite,
         kRead | CFile::shareDenyWrite, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_prefix.WriteFile("drive_c/ProgramData/x.dll", "0123456789");
        CFile first;
        // modeNoTruncate keeps the ten digits, so a refused second open can be checked for not
        // emptying the file.
        ASSERT_TRUE(first.Open("C:\\ProgramData\\x.dll", c.first | CFile::modeNoTruncate));

        CFile second;
        CFileException error;
        // The second opener spells the path in other case, so the hold is on the file, not on its
        // spelling.
        EXPECT_EQ(second.Open("c:\\programdata\\X.dll", c.second, &error), c.secondOpens);
        if (!c.secondOpens) {
            EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
            // The OS error recorded for a refusal is EWOULDBLOCK.
            EXPECT_EQ(error.m_lOsError, EWOULDBLOCK);
            EXPECT_EQ(MessageOf(error),
                      "c:\\programdata\\X.dll cannot be opened: another program is using it.");
            EXPECT_EQ(ContentsOf(m_file), "0123456789");
        }
    }
}

TEST_F(File, TheFileIsFreeOnceItsOpenerClosesIt)
{
    CFile first;
    ASSERT_TRUE(first.Open("C:\\ProgramData\\x.dll", kCreateForWriting));
    first.Write("first", 5);
    // Close frees the file; its write has already replaced the ten digits with first.
    first.Close();

    CFile second;
    // With modeNoTruncate the contents the first opener left stay readable: first, not the old ten
    // digits.
    EXPECT_TRUE(second.Open("C:\\ProgramData\\x.dll", kCreateForWriting | CFile::modeNoTruncate));
    EXPECT_EQ(ContentsOf(m_file), "first");
}

TEST_F(File, OpeningAnotherFileLetsTheFirstGo)
{
    CFile file;
    ASSERT_TRUE(file.Open("C:\\ProgramData\\x.dll", kCreateForWriting));
    // Opening y.dll with the same object lets x.dll go, so another object can open x.dll.
    ASSERT_TRUE(file.Open("C:\\ProgramData\\y.dll", kCreateForWriting));

    CFile other;
    EXPECT_TRUE(other.Open("C:\\ProgramData\\x.dll", kCreateForWriting));
}

TEST_F(File, OpeningFailsWithTheReasonAndTheFileAsTheUserNamedIt)
{
    struct Case
    {
        const char* windowsPath;
        unsigned flags;
        int cause;
        LONG osError;
        const char* message;
    };
    // A missing folder and a file in the folder's place both give badPath, told apart only by
    // ENOENT and ENOTDIR; a folder opened as a file gives EISDIR.
    const Case cases[] = {
        {"C:\\Missing\\x.dll", kCreateForWriting, CFileException::badPath, ENOENT,
         "C:\\Missing\\x.dll cannot be opened: the folder does not exist."},
        // A file stands where the folder should be.
        {"C:\\ProgramData\\x.dll\\y.dll", kCreateForWriting, CFileException::badPath, ENOTDIR,
         "C:\\ProgramData\\x.dll\\y.dll cannot be opened: the folder does not exist."},
        {"Q:\\x.dll", kCreateForWriting, CFileException::badPath, ENOENT,
         "Q:\\x.dll cannot be opened: the folder does not exist."},
        {"C:\\ProgramData\\missing.dll", CFile::modeRead, CFileException::fileNotFound, ENOENT,
         "C:\\ProgramData\\missing.dll cannot be opened: the file does not exist."},
        {"C:\\ProgramData", kCreateForWriting, CFileException::accessDenied, EISDIR,
         "C:\\ProgramData cannot be opened: access is denied."},
        // sysfs takes no new files, not even from root, whom a read-only folder would not
        // stop.
        {"Z:\\sys\\x.dll", kCreateForWriting, CFileException::accessDenied, EACCES,
         "Z:\\sys\\x.dll cannot be opened: access is denied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsPath);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.windowsPath, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_lOsError, c.osError);
        // The name kept is the Windows path as the caller gave it, not the Unix path.
        EXPECT_EQ(error.m_strFileName, c.windowsPath);
        EXPECT_EQ(MessageOf(error), c.message);
    }
    // No failed open touched the fixture's file.
    EXPECT_EQ(ContentsOf(m_file), "0123456789");
}

TEST_F(File, AFullDiskIsThrownFromWrite)
{
    CFile file;
    // Z:\dev\full reaches /dev/full, which accepts the open but fails every write with ENOSPC.
    ASSERT_TRUE(file.Open("Z:\\dev\\full", kCreateForWriting));
    std::unique_ptr<CFileException, void (*)(CFileException*)> thrown(
        nullptr, [](CFileException* error) { error->Delete(); });
    try {
        // Write reports the full disk by throwing, not by a return value.
        file.Write("x", 1);
    } catch (CFileException* error) {
        thrown.reset(error);
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->m_cause, CFileException::diskFull);
    EXPECT_EQ(thrown->m_lOsError, ENOSPC);
    EXPECT_EQ(MessageOf(*thrown), "Z:\\dev\\full cannot be written: the disk is full.");
}

TEST(FileException, TheMessageIsCutToTheBuffer)
{
    const CFileException error(CFileException::diskFull, ENOSPC, "C:\\x.dll");
    char message[6];
    unsigned helpContext = 7;
    // Six bytes hold the first five characters and the terminator, so C:\x. is the start of the
    // full message.
    EXPECT_TRUE(error.GetErrorMessage(message, sizeof message, &helpContext));
    EXPECT_STREQ(message, "C:\\x.");
    // The help context, when asked for, is set to 0.
    EXPECT_EQ(helpContext, 0u);

    char untouched[] = "untouched";
    // A zero-size buffer gives FALSE and nothing is written.
    EXPECT_FALSE(error.GetErrorMessage(untouched, 0));
    EXPECT_STREQ(untouched, "untouched");
    // A default-constructed exception has no message to give and leaves the buffer as it was.
    EXPECT_FALSE(CFileException().GetErrorMessage(untouched, sizeof untouched));
    EXPECT_STREQ(untouched, "untouched");
}
