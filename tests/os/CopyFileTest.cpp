// Copying files into the Windows installation.

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include "platform/os/File.h"
#include "platform/os/FileSystem.h"
#include "tests/os/FileContents.h"
#include "tests/os/TestPrefix.h"

namespace {

// A download staged in C:\ProgramData\Staging beside a library already in SysWOW64,
// which Wine spells in lower case on disk.
class CopyFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // Written afresh before each test; the lower-case folder names on disk are what the
        // mixed-case Windows paths in the tests must find.
        m_prefix.WriteFile("drive_c/ProgramData/Staging/a.dll", "library A");
        m_prefix.WriteFile("drive_c/windows/syswow64/old.dll", "old library");
    }

    // The host path of the folder, so results are checked on disk rather than through the calls
    // under test.
    std::filesystem::path SysWow64() const { return m_prefix.Path() / "drive_c/windows/syswow64"; }

    TestPrefix m_prefix{releases::kWindows7x64};
};

}  // namespace

TEST_F(CopyFile, CopiesWholeOrFailsWithTheReasonAndLeavesNothingBehind)
{
    struct Case
    {
        const char* label;
        const char* source;
        const char* destination;
        BOOL failIfExists;
        BOOL copied;
        DWORD error;  // left by a failure; a success leaves what was there
        const char* oldDll;
        // Every name expected in syswow64 afterwards; comparing the whole folder catches a
        // leftover temporary file as well as a wrong destination.
        std::set<std::string> sysWow64;
    };
    // The paths differ in case from the disk (PROGRAMDATA, A.DLL, OLD.dll), so each case also
    // checks that names resolve whatever their case.
    const Case cases[] = {
        {"a new file",
         "C:\\PROGRAMDATA\\staging\\A.DLL",
         "C:\\Windows\\SysWOW64\\a.dll",
         TRUE,
         TRUE,
         ERROR_SUCCESS,
         "old library",
         {"a.dll", "old.dll"}},
        {"onto a file that is kept",
         "C:\\ProgramData\\Staging\\a.dll",
         "C:\\Windows\\SysWOW64\\OLD.dll",
         TRUE,
         FALSE,
         ERROR_FILE_EXISTS,
         "old library",
         {"old.dll"}},
        {"onto a file that is replaced",
         "C:\\ProgramData\\Staging\\a.dll",
         "C:\\Windows\\SysWOW64\\OLD.dll",
         FALSE,
         TRUE,
         ERROR_SUCCESS,
         "library A",
         {"old.dll"}},
        {"from a file that is not there",
         "C:\\ProgramData\\Staging\\b.dll",
         "C:\\Windows\\SysWOW64\\b.dll",
         TRUE,
         FALSE,
         ERROR_FILE_NOT_FOUND,
         "old library",
         {"old.dll"}},
        {"from a folder that is not there",
         "C:\\ProgramData\\Missing\\a.dll",
         "C:\\Windows\\SysWOW64\\a.dll",
         TRUE,
         FALSE,
         ERROR_PATH_NOT_FOUND,
         "old library",
         {"old.dll"}},
        {"from a folder",
         "C:\\ProgramData\\Staging",
         "C:\\Windows\\SysWOW64\\a.dll",
         TRUE,
         FALSE,
         ERROR_ACCESS_DENIED,
         "old library",
         {"old.dll"}},
        {"into a folder that is not there",
         "C:\\ProgramData\\Staging\\a.dll",
         "C:\\Windows\\Missing\\a.dll",
         TRUE,
         FALSE,
         ERROR_PATH_NOT_FOUND,
         "old library",
         {"old.dll"}},
        {"onto a folder",
         "C:\\ProgramData\\Staging\\a.dll",
         "C:\\Windows\\SysWOW64",
         FALSE,
         FALSE,
         ERROR_ACCESS_DENIED,
         "old library",
         {"old.dll"}},
        {"onto a drive that maps nowhere",
         "C:\\ProgramData\\Staging\\a.dll",
         "Q:\\a.dll",
         TRUE,
         FALSE,
         ERROR_PATH_NOT_FOUND,
         "old library",
         {"old.dll"}},
        {"from a null path",
         nullptr,
         "C:\\Windows\\SysWOW64\\a.dll",
         TRUE,
         FALSE,
         ERROR_PATH_NOT_FOUND,
         "old library",
         {"old.dll"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Restores old.dll and removes a.dll so each case starts from the same folder; removing an
        // absent a.dll does nothing.
        m_prefix.WriteFile("drive_c/windows/syswow64/old.dll", "old library");
        std::filesystem::remove(SysWow64() / "a.dll");

        // Cleared first so that a success is seen to leave the last error as it was.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CopyFileA(c.source, c.destination, c.failIfExists), c.copied);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(ContentsOf(SysWow64() / "old.dll"), c.oldDll);
        EXPECT_EQ(NamesIn(SysWow64()), c.sysWow64);
        if (c.copied && c.sysWow64.count("a.dll")) {
            EXPECT_EQ(ContentsOf(SysWow64() / "a.dll"), "library A");
        }
    }
    // After every case the source is still there and the failed copy into Windows\Missing made no
    // folder.
    EXPECT_EQ(NamesIn(m_prefix.Path() / "drive_c/ProgramData/Staging"),
              std::set<std::string>{"a.dll"});
    EXPECT_EQ(NamesIn(m_prefix.Path() / "drive_c/windows"),
              (std::set<std::string>{"system32", "syswow64"}));
}

TEST_F(CopyFile, ACopyCanBeLoadedAsALibrary)
{
    // A known umask around the copy, so the expected 0755 does not depend on the runner's;
    // restored at once for the tests after.
    const mode_t previous = umask(022);
    const BOOL copied =
        CopyFileA("C:\\ProgramData\\Staging\\a.dll", "C:\\windows\\syswow64\\a.dll", TRUE);
    umask(previous);
    ASSERT_TRUE(copied);
    struct stat status = {};
    ASSERT_EQ(stat((SysWow64() / "a.dll").c_str(), &status), 0);
    // Read, write and execute for the owner and read and execute for others: the execute bits are
    // what let the copy be loaded.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
}

TEST_F(CopyFile, ASourceHeldForItsOpenerAloneIsNotCopiedUntilItIsClosed)
{
    CFile writer;
    // Opened for writing with no share flag, the file is held for this opener alone: the copy
    // fails with a sharing violation and puts nothing in syswow64.
    ASSERT_TRUE(writer.Open("C:\\ProgramData\\Staging\\a.dll", CFile::modeWrite));
    EXPECT_FALSE(
        CopyFileA("C:\\ProgramData\\Staging\\a.dll", "C:\\windows\\syswow64\\a.dll", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(NamesIn(SysWow64()), std::set<std::string>{"old.dll"});

    // Once the writer is closed, the same copy goes through.
    writer.Close();
    EXPECT_TRUE(CopyFileA("C:\\ProgramData\\Staging\\a.dll", "C:\\windows\\syswow64\\a.dll", TRUE));
    EXPECT_EQ(ContentsOf(SysWow64() / "a.dll"), "library A");
}

TEST_F(CopyFile, ASourceThatOthersMayReadIsCopied)
{
    CFile reader;
    // shareDenyWrite lets others open it for reading, which is all a copy needs.
    ASSERT_TRUE(
        reader.Open("C:\\ProgramData\\Staging\\a.dll", CFile::modeRead | CFile::shareDenyWrite));
    EXPECT_TRUE(CopyFileA("C:\\ProgramData\\Staging\\a.dll", "C:\\windows\\syswow64\\a.dll", TRUE));
    EXPECT_EQ(ContentsOf(SysWow64() / "a.dll"), "library A");
}

TEST_F(CopyFile, OfCopiesThatRaceToOneNameExactlyOneArrivesWhole)
{
    // 8 threads racing to one name, repeated 50 times.
    constexpr int kCopies = 8;
    constexpr int kRounds = 50;
    // Large enough that a copy takes many writes, so a half-written one would show.
    std::vector<std::string> sources;
    for (int i = 0; i < kCopies; ++i) {
        // 256 KiB of one letter per source ('A' to 'H'), so the destination's bytes tell which
        // copy wrote it and show any mix of two.
        sources.emplace_back(256 * 1024, static_cast<char>('A' + i));
        m_prefix.WriteFile("drive_c/ProgramData/Staging/" + std::to_string(i) + ".dll",
                           sources.back());
    }
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        // Each thread waits at the latch until all eight have arrived, so the copies start
        // together.
        std::latch start(kCopies);
        std::vector<BOOL> copied(kCopies);
        std::vector<DWORD> errors(kCopies);
        std::vector<std::thread> copies;
        for (int i = 0; i < kCopies; ++i) {
            // i is captured by value; each thread writes only its own element of copied and
            // errors.
            copies.emplace_back([&, i] {
                const std::string source =
                    "C:\\ProgramData\\Staging\\" + std::to_string(i) + ".dll";
                start.arrive_and_wait();
                copied[i] = CopyFileA(source.c_str(), "C:\\Windows\\SysWOW64\\race.dll", TRUE);
                // Read in the same thread straight after the call, before anything else can change
                // it.
                errors[i] = GetLastError();
            });
        }
        for (auto& copy : copies) {
            copy.join();
        }

        // Compared as a whole, but told in short: the sources are too long to print.
        const std::string destination = ContentsOf(SysWow64() / "race.dll");
        int winners = 0;
        for (int i = 0; i < kCopies; ++i) {
            if (copied[i]) {
                ++winners;
                EXPECT_TRUE(destination == sources[i])
                    << "copy " << i << " arrived, but the destination holds " << destination.size()
                    << " bytes";
            } else {
                EXPECT_EQ(errors[i], static_cast<DWORD>(ERROR_FILE_EXISTS));
            }
        }
        // Exactly one copy wins; the others must fail with ERROR_FILE_EXISTS since failIfExists is
        // TRUE, and the folder must hold no temporary file left by a loser.
        EXPECT_EQ(winners, 1);
        EXPECT_EQ(NamesIn(SysWow64()), (std::set<std::string>{"old.dll", "race.dll"}));
        // Removed so the next round races to a name that does not exist yet.
        std::filesystem::remove(SysWow64() / "race.dll");
    }
}

// The copy has no name until it is whole: a process killed while it writes one leaves
// nothing in the folder, and nothing for a later start to sweep.
TEST_F(CopyFile, ACopyKilledWhileItWritesLeavesNothing)
{
    const auto source = m_prefix.Path() / "drive_c/ProgramData/Staging/slow.dll";
    // The source is a FIFO: once the bytes written to it are read, the child's next read blocks,
    // holding the copy part-way.
    ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
    // The copy runs in a forked child so that it can be killed without ending the test; _exit
    // skips the exit handlers of the test process the child inherited.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CopyFileA("C:\\ProgramData\\Staging\\slow.dll", "C:\\Windows\\SysWOW64\\slow.dll", TRUE);
        _exit(0);
    }
    // Half a library arrives, then the source holds the rest back: the copy is written
    // half-way when the child is killed.
    const int writer = open(source.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    const std::string half(200 * 1024, 'M');
    ASSERT_EQ(write(writer, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    int unread = 1;
    // Polls up to 5000 times, 1 ms apart, until FIONREAD shows the child has read all 200 KiB.
    for (int tries = 0; tries < 5000 && unread > 0; ++tries) {
        ioctl(writer, FIONREAD, &unread);
        if (unread > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_EQ(unread, 0) << "the copy did not read its source";
    // The copy holds half the data, yet nothing new has a name in the folder.
    EXPECT_EQ(NamesIn(SysWow64()), std::set<std::string>{"old.dll"});

    // SIGKILL gives the copy no chance to clean up, so an unchanged folder shows that no file
    // under any name was left there.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    // Closed only after the child is reaped.
    close(writer);
    EXPECT_EQ(NamesIn(SysWow64()), std::set<std::string>{"old.dll"});
}
