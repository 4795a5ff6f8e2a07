// Registration as the os layer runs it, with a stand-in for Wine on PATH that records how
// it was called and answers as regsvr32 does: which command, where, in which
// installation, and what its exit statuses become. Real Wine has tests of its own
// (RealWineRegistrationTest.cpp).

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/os/Library.h"
#include "platform/os/Module.h"
#include "platform/os/private/WineRegistration.h"
#include "tests/os/FileContents.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

using RegisterFunction = int32_t (*)();

const fs::path kImages = QUENMAR_TEST_IMAGES_DIR;

// Records its arguments and Wine's variables, chatters on both outputs, then exits with
// FAKE_WINE_EXIT.
constexpr const char* kFakeWine = R"(#!/bin/sh
{ printf '%s\n' "$@"; echo "WINEPREFIX=$WINEPREFIX"; echo "WINEDEBUG=$WINEDEBUG"
  echo "WINEDLLOVERRIDES=$WINEDLLOVERRIDES"; } >"$FAKE_WINE_RECORD"
echo "chatter on standard output"
echo "chatter on standard error" >&2
exit "$FAKE_WINE_EXIT"
)";

class Registration : public testing::Test
{
protected:
    Registration()
    {
        WriteProgram(m_bin.Path() / "wine", kFakeWine);
        // Wine leaves this file in every prefix it has set up.
        m_prefix.WriteFile(".update-timestamp", "1676758571\n");
        fs::copy_file(kImages / "exports.dll", m_prefix.Path() / "drive_c/windows/syswow64/x.dll");
    }

    static void WriteProgram(const fs::path& path, const std::string& script)
    {
        std::ofstream(path) << script;
        fs::permissions(path, fs::perms::owner_all);
    }

    // Loads the library as the program does and calls its DllRegisterServer.
    static int32_t Register(const char* path)
    {
        const HMODULE module = LoadLibraryA(path);
        if (!module) {
            ADD_FAILURE() << path << " did not load";
            return 0;
        }
        const auto registerServer =
            reinterpret_cast<RegisterFunction>(GetProcAddress(module, "DllRegisterServer"));
        const int32_t status = registerServer ? registerServer() : 0;
        FreeLibrary(module);
        return status;
    }

    std::string Recorded() const { return ContentsOf(m_record); }

    TestPrefix m_prefix{releases::kWindows7x64};
    TemporaryFolder m_bin;
    const fs::path m_record = m_bin.Path() / "record";
    ScopedEnvironment m_path{"PATH", m_bin.Path().c_str()};
    ScopedEnvironment m_recordVariable{"FAKE_WINE_RECORD", m_record.c_str()};
    ScopedEnvironment m_exit{"FAKE_WINE_EXIT", "0"};
    ScopedEnvironment m_overrides{"WINEDLLOVERRIDES", nullptr};
};

}  // namespace

TEST_F(Registration, RunsRegsvr32OnTheFileWhereWineFindsItInTheLibrarysInstallation)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(Register("C:\\Windows\\System32\\X.DLL"), 0);
    // Wine's output goes to the installation's log, never to ours.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Recorded(),
              "regsvr32\n/s\nC:\\windows\\syswow64\\x.dll\nWINEPREFIX=" + m_prefix.Path().string() +
                  "\nWINEDEBUG=-all\nWINEDLLOVERRIDES=winemenubuilder.exe=d\n");
    EXPECT_EQ(ContentsOf(m_prefix.Path() / "quenmar-wine.log"),
              "chatter on standard output\nchatter on standard error\n");
}

TEST_F(Registration, KeepsTheUsersOwnLibraryOverrides)
{
    const ScopedEnvironment overrides("WINEDLLOVERRIDES", "msxml3=n,b");
    EXPECT_EQ(Register("C:\\Windows\\SysWOW64\\x.dll"), 0);
    EXPECT_NE(Recorded().find("\nWINEDLLOVERRIDES=msxml3=n,b;winemenubuilder.exe=d\n"),
              std::string::npos);
}

TEST_F(Registration, AFileOutsideDriveCIsGivenByItsZPath)
{
    const TemporaryFolder elsewhere;
    fs::copy_file(kImages / "exports.dll", elsewhere.Path() / "y.dll");
    const std::string path = "Z:" + (elsewhere.Path() / "y.dll").string();
    EXPECT_EQ(Register(path.c_str()), 0);
    std::string expected = path;
    std::replace(expected.begin(), expected.end(), '/', '\\');
    EXPECT_EQ(Recorded().substr(0, Recorded().find("\nWINEPREFIX")), "regsvr32\n/s\n" + expected);
}

TEST(RegistrationIn32BitWindows, RegistersTheFileInSystem32)
{
    const TestPrefix prefix(releases::kWindows7);
    prefix.WriteFile(".update-timestamp", "1676758571\n");
    fs::copy_file(kImages / "exports.dll", prefix.Path() / "drive_c/windows/system32/x.dll");
    const TemporaryFolder bin;
    std::ofstream(bin.Path() / "wine") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"$0.record\"\n";
    fs::permissions(bin.Path() / "wine", fs::perms::owner_all);
    const ScopedEnvironment path("PATH", bin.Path().c_str());

    const HMODULE module = LoadLibraryA("C:\\Windows\\System32\\x.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(reinterpret_cast<RegisterFunction>(GetProcAddress(module, "DllRegisterServer"))(), 0);
    FreeLibrary(module);
    EXPECT_EQ(ContentsOf(bin.Path() / "wine.record"),
              "regsvr32\n/s\nC:\\windows\\system32\\x.dll\n");
}

TEST_F(Registration, Regsvr32sExitStatusBecomesTheHresult)
{
    const struct
    {
        const char* exit;
        uint32_t status;
    } cases[] = {
        {"0", 0},
        {"5", 0x80004005u},  // E_FAIL: the library's function failed
        {"3", 0x8007007Eu},  // did not load
        {"4", 0x8007007Fu},  // no DllRegisterServer
        {"1", 0x8000FFFFu},  // anything else: E_UNEXPECTED
        {"42", 0x8000FFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exit);
        const ScopedEnvironment exit("FAKE_WINE_EXIT", c.exit);
        EXPECT_EQ(static_cast<uint32_t>(Register("C:\\Windows\\SysWOW64\\x.dll")), c.status);
    }
}

TEST_F(Registration, WithoutWineNothingRunsAndOneLineSaysWhatToInstall)
{
    const ScopedEnvironment path("PATH", (m_bin.Path() / "empty").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(static_cast<uint32_t>(Register("C:\\Windows\\SysWOW64\\x.dll")), 0x8007000Au);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "os_tests: x.dll was copied but not registered, because Wine is not installed; "
              "install it with: sudo dpkg --add-architecture i386 && sudo apt update && sudo "
              "apt install wine wine64 wine32:i386\n");
}

TEST_F(Registration, InAnInstallationThatWineHasNotSetUpNothingRuns)
{
    // Wine would first make it a whole installation: a gigabyte and many seconds.
    fs::remove(m_prefix.Path() / ".update-timestamp");
    testing::internal::CaptureStderr();
    EXPECT_EQ(static_cast<uint32_t>(Register("C:\\Windows\\SysWOW64\\x.dll")), 0x80070015u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "os_tests: x.dll was copied but not registered, because Wine has not set up the "
              "Windows installation in " +
                  m_prefix.Path().string() + "; set it up with: WINEPREFIX='" +
                  m_prefix.Path().string() + "' wineboot -i\n");
    EXPECT_FALSE(fs::exists(m_record));
}

TEST_F(Registration, ARegistrationThatHangsIsEndedWithEverythingItStarted)
{
    // The stand-in starts a program of its own, which the time-out must end too.
    WriteProgram(m_bin.Path() / "wine",
                 "#!/bin/sh\n/bin/sleep 300 &\necho $! >\"$FAKE_WINE_RECORD\"\nwait\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(
        static_cast<uint32_t>(RegisterInWine(m_prefix.Path() / "drive_c/windows/syswow64/x.dll",
                                             m_prefix.Path(), std::chrono::milliseconds(300))),
        0x800705B4u);  // ERROR_TIMEOUT
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    // The signal ends it, or has ended it already (then there is no such process).
    const int sleeper = ::syscall(SYS_pidfd_open, std::stoi(Recorded()), 0);
    if (sleeper >= 0) {
        pollfd ended{sleeper, POLLIN, 0};
        EXPECT_EQ(::poll(&ended, 1, 5000), 1) << "the program that the stand-in started still runs";
        ::close(sleeper);
    }
}
