// Programs run as children: their status, their environment and log, and a wait that
// runs out ending the child's whole group.

#include "platform/os/private/ChildProcess.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "tests/support/TemporaryFolder.h"

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    // A file that cannot be opened reads as an empty string, which the search below handles for a
    // process whose /proc entry has gone.
    return {std::istreambuf_iterator<char>(file), {}};
}

ChildProcess::Options Shell(const std::string& script, std::filesystem::path log = {})
{
    // Runs the script under /bin/sh -c with one extra variable, which the first case echoes back
    // through the log to show the child's environment carries it.
    return {{"/bin/sh", "-c", script}, {{"QUENMAR_CHILD_TEST", "set for the child"}}, log};
}

}  // namespace

TEST(ChildProcess, GivesTheExitStatusAndWritesItsOutputToTheLog)
{
    TemporaryFolder folder;
    const auto log = folder.Path() / "child.log";
    // A child ended by a signal reports 128 plus its number, so the TERM case expects 128 + 15 =
    // 143.
    const struct
    {
        const char* script;
        int status;
    } cases[] = {
        {"echo \"$QUENMAR_CHILD_TEST\"; echo to-error >&2", 0},
        {"exit 5", 5},
        {"kill -TERM $$", 128 + SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ChildProcess child(Shell(c.script, log));
        ASSERT_TRUE(child.Started());
        EXPECT_EQ(child.Wait(std::chrono::seconds(10)), c.status);
    }
    // All three cases share one log, and it holds only the first script's two lines: standard
    // output and standard error both go there.
    EXPECT_EQ(ReadFile(log), "set for the child\nto-error\n");
}

TEST(ChildProcess, AWaitThatRunsOutLeavesItRunningAndKillEndsItsWholeGroup)
{
    TemporaryFolder folder;
    const auto pidFile = folder.Path() / "grandchild";
    // The pid is written to a .new file and then renamed, so the reader below finds no file or the
    // whole number, never part of one; `wait` keeps the shell running as long as the sleep.
    ChildProcess child(Shell("sleep 60 & echo $! > '" + pidFile.string() + "'.new; mv '" +
                             pidFile.string() + "'.new '" + pidFile.string() + "'; wait"));
    ASSERT_TRUE(child.Started());
    // Both a zero and a 300 ms wait come back empty: the child still runs, and a wait that runs
    // out does not end it.
    EXPECT_EQ(child.Wait(std::chrono::milliseconds(0)), std::nullopt);
    ASSERT_EQ(child.Wait(std::chrono::milliseconds(300)), std::nullopt);
    int grandchild = 0;
    // Up to 500 tries 10 ms apart; while the file is absent the extraction fails and grandchild
    // stays 0.
    for (int tries = 0; tries < 500 && grandchild == 0; ++tries) {
        std::ifstream(pidFile) >> grandchild;
        if (grandchild == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ASSERT_GT(grandchild, 0);
    child.Kill();
    // Right after Kill, a zero-length wait already gives 128 + SIGKILL, that is 137.
    EXPECT_EQ(child.Wait(std::chrono::milliseconds(0)), 128 + SIGKILL);
    // The grandchild went with the group; once init has reaped it, it is gone.
    bool gone = false;
    for (int tries = 0; tries < 500 && !gone; ++tries) {
        // Signal 0 only probes whether the pid exists; a zombie shows state Z after the
        // parenthesised command name in /proc/pid/stat and counts as gone, since it no longer
        // runs.
        gone = ::kill(grandchild, 0) != 0 ||
               ReadFile("/proc/" + std::to_string(grandchild) + "/stat").find(") Z ") !=
                   std::string::npos;
        if (!gone) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_TRUE(gone);
}

TEST(ChildProcess, AProgramThatDoesNotExistDoesNotStart)
{
    ChildProcess child({{"/nonexistent/program"}, {}, {}});
    EXPECT_FALSE(child.Started());
    // A child that never started gives no status, only an empty wait.
    EXPECT_EQ(child.Wait(std::chrono::seconds(1)), std::nullopt);
}
