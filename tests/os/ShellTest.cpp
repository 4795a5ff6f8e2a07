// Handing documents and addresses to the desktop's opener.

#include "platform/os/Shell.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/os/TestPrefix.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using namespace std::chrono_literals;

intptr_t ResultOf(HINSTANCE result)
{
    return reinterpret_cast<intptr_t>(result);
}

// Processes whose parent is this one, zombies included: /proc/<pid>/stat reads
// "pid (name) state ppid ...".
std::vector<std::string> ChildrenOfThisProcess()
{
    std::vector<std::string> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == getpid()) {
            children.push_back(line);
        }
    }
    return children;
}

// An xdg-open of our own, first on PATH: it records its process id and its argument,
// then stays, as a desktop's opener may while its program runs.
class Shell : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto opener = m_bin.Path() / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n"
                              << "printf '%s\\n%s\\n' \"$$\" \"$1\" > '" << m_record.string()
                              << ".new'\n"
                              << "mv '" << m_record.string() << ".new' '" << m_record.string()
                              << "'\n"
                              << "exec sleep 30\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }

    void TearDown() override
    {
        for (const pid_t opener : m_openers) {
            kill(opener, SIGKILL);
        }
    }

    // The opener's argument, once it has recorded it; empty if it never does.
    std::string WaitForArgument()
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(m_record) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        std::ifstream record(m_record);
        pid_t opener = 0;
        std::string argument;
        if (!(record >> opener) || !std::getline(record >> std::ws, argument)) {
            return {};
        }
        m_openers.push_back(opener);
        std::filesystem::remove(m_record);
        return argument;
    }

    TestPrefix m_prefix{releases::kWindows7x64};
    TemporaryFolder m_bin;
    ScopedEnvironment m_path{"PATH", (m_bin.Path().string() + ":" + std::getenv("PATH")).c_str()};
    const std::filesystem::path m_record = m_bin.Path() / "record";
    std::vector<pid_t> m_openers;
};

}  // namespace

TEST_F(Shell, OpenStartsTheOpenerAndReturnsWithoutWaitingForIt)
{
    struct Case
    {
        const char* verb;
        const char* file;
        std::string argument;
    };
    const Case cases[] = {
        {"open", "https://example.com/get?name=a b.dll", "https://example.com/get?name=a b.dll"},
        {nullptr, "C:\\Windows\\SysWOW64", (m_prefix.Path() / "drive_c/windows/syswow64").string()},
        {"Open", "Z:\\tmp", "/tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto start = std::chrono::steady_clock::now();
        const HINSTANCE result =
            ShellExecuteA(nullptr, c.verb, c.file, nullptr, nullptr, SW_SHOWNORMAL);
        const auto elapsed = std::chrono::steady_clock::now() - start;

        EXPECT_GT(ResultOf(result), 32);
        // The opener stays for 30 seconds, so a caller that waited for it would show.
        EXPECT_LT(elapsed, 10s);
        // The opener's parent, reaped before the call returned, left it to init: this
        // process has no child to reap, neither a zombie nor a running one.
        EXPECT_EQ(ChildrenOfThisProcess(), std::vector<std::string>{});
        EXPECT_EQ(WaitForArgument(), c.argument);
    }
}

TEST_F(Shell, OtherVerbsHaveNoHandler)
{
    for (const char* verb : {"edit", "print", "runas", ""}) {
        SCOPED_TRACE(verb);
        EXPECT_EQ(
            ResultOf(ShellExecuteA(nullptr, verb, "C:\\Windows", nullptr, nullptr, SW_SHOWNORMAL)),
            31);
    }
    EXPECT_FALSE(std::filesystem::exists(m_record));
}

TEST_F(Shell, NothingStartsWithoutAnOpenerOrADocument)
{
    {
        ScopedEnvironment noOpener("PATH", m_prefix.Path().c_str());
        EXPECT_EQ(ResultOf(ShellExecuteA(nullptr, "open", "https://example.com/", nullptr, nullptr,
                                         SW_SHOWNORMAL)),
                  2);
    }
    EXPECT_EQ(
        ResultOf(ShellExecuteA(nullptr, "open", "Q:\\x.txt", nullptr, nullptr, SW_SHOWNORMAL)), 2);
    EXPECT_EQ(ResultOf(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, SW_SHOWNORMAL)),
              2);
    EXPECT_EQ(ChildrenOfThisProcess(), std::vector<std::string>{});
}
