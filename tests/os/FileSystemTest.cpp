// Testing for and deleting files on Windows paths, and the reason a call failed.

#include "platform/os/FileSystem.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/os/FileContents.h"
#include "tests/os/TestPrefix.h"

namespace {

// Each test starts with a 64-bit Windows 7 test installation holding
// drive_c/windows/syswow64/x.dll, spelled in lowercase on disk.
class FileSystem : public testing::Test
{
protected:
    void SetUp() override { m_prefix.WriteFile("drive_c/windows/syswow64/x.dll", "x"); }

    TestPrefix m_prefix{releases::kWindows7x64};
};

}  // namespace

TEST_F(FileSystem, PathsAreFilesOrFolders)
{
    struct Case
    {
        const char* path;
        BOOL exists;
        BOOL isDirectory;
    };
    // Names match without regard to case and a trailing backslash is accepted; a path through a
    // file, an unmapped drive and null all give FALSE to both questions.
    const Case cases[] = {
        {"C:\\Windows\\SysWOW64\\X.DLL", TRUE, FALSE},
        {"C:\\Windows\\SysWOW64", TRUE, TRUE},
        {"C:\\Windows\\SysWOW64\\", TRUE, TRUE},
        {"C:\\Windows\\SysWOW64\\y.dll", FALSE, FALSE},
        {"C:\\Windows\\SysWOW64\\x.dll\\y.dll", FALSE, FALSE},
        {"Q:\\", FALSE, FALSE},
        {nullptr, FALSE, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        EXPECT_EQ(PathFileExistsA(c.path), c.exists);
        EXPECT_EQ(PathIsDirectoryA(c.path), c.isDirectory);
    }
}

TEST_F(FileSystem, DeletingTellsWhyAFileWasNotDeleted)
{
    struct Case
    {
        const char* path;
        BOOL deleted;
        DWORD error;
    };
    // A folder cannot be deleted as a file and reports access denied; an unmapped drive reads as a
    // missing path. The last case deletes x.dll through another spelling, so the folder ends
    // empty.
    const Case cases[] = {
        {"C:\\Windows\\SysWOW64\\y.dll", FALSE, ERROR_FILE_NOT_FOUND},
        {"C:\\Windows\\Missing\\x.dll", FALSE, ERROR_PATH_NOT_FOUND},
        {"C:\\Windows\\SysWOW64", FALSE, ERROR_ACCESS_DENIED},
        {"Q:\\x.dll", FALSE, ERROR_PATH_NOT_FOUND},
        {"C:\\Windows\\SysWOW64\\X.DLL", TRUE, ERROR_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared first so each check sees the error this call set, not one left from the case
        // before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(DeleteFileA(c.path), c.deleted);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(NamesIn(m_prefix.Path() / "drive_c/windows/syswow64").empty());
}

TEST(LastError, EachThreadKeepsItsOwn)
{
    SetLastError(ERROR_FILE_EXISTS);
    DWORD seenByOther = 1;
    // A new thread starts with ERROR_SUCCESS, and what it sets does not reach the main thread.
    std::thread other([&] {
        seenByOther = GetLastError();
        SetLastError(ERROR_DISK_FULL);
    });
    other.join();
    EXPECT_EQ(seenByOther, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
}
