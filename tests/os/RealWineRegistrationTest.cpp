// Libraries registered as the program registers them, by Wine's own regsvr32 in copies of
// prefixes that wineboot made: the sample libraries that the download server sends, and
// Wine's own libraries, which stand in the system directory as Wine's images.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/os/FileSystem.h"
#include "platform/os/Library.h"
#include "platform/os/Module.h"
#include "tests/support/WineTestPrefix.h"

namespace fs = std::filesystem;

namespace {

using RegisterFunction = int32_t (*)();

// The samples folder, fixed at build time by the QUENMAR_SAMPLES_DIR definition.
const fs::path kSamples = QUENMAR_SAMPLES_DIR;

// Reads the whole file as bytes. A missing file gives an empty string, which RegisteredLog turns
// into "nothing was registered".
std::string ContentsOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// The fields record how far Register got: loaded, then exported, then the status. When an earlier
// step fails, the later fields keep their defaults.
struct Outcome
{
    bool loaded = false;
    bool exported = false;
    int32_t status = 0;
};

// What the program does with a library it has installed (CMainDlg::RegisterServer).
Outcome Register(const std::string& path)
{
    Outcome outcome;
    // Takes a Windows path such as C:\windows\System32\name, which Wine resolves in the current
    // prefix.
    const HMODULE module = LoadLibraryA(path.c_str());
    outcome.loaded = module != nullptr;
    if (!module) {
        return outcome;
    }
    const auto registerServer =
        reinterpret_cast<RegisterFunction>(GetProcAddress(module, "DllRegisterServer"));
    outcome.exported = registerServer != nullptr;
    if (registerServer) {
        // The raw HRESULT. Tests compare it as uint32_t so that failure codes such as 0x80004005
        // match.
        outcome.status = registerServer();
    }
    FreeLibrary(module);
    return outcome;
}

std::string RegisteredLog(const WineTestPrefix& prefix)
{
    // Going by the expected traces, a sample that registers successfully appends its own installed
    // name as one line of this file.
    return ContentsOf(prefix.Path() / "drive_c/windows/quenmar-registered.log");
}

// One case: the sample to copy, the name it is installed under, and what loading and registering
// it must give.
struct Sample
{
    const char* label;
    WineArch arch;
    const char* sample;
    const char* installedAs;
    bool exported;
    uint32_t status;
    const char* trace;  // the registration log afterwards
};

class SampleRegistration : public testing::TestWithParam<Sample>
{
};

}  // namespace

TEST_P(SampleRegistration, RunsTheLibrarysOwnFunctionInWine)
{
    const Sample& given = GetParam();
    // A fresh prefix of the given architecture for each case, so the logs of different cases never
    // mix.
    const WineTestPrefix prefix(given.arch);
    // The sample is copied on the Unix side into the library folder, then loaded through System32
    // under the same name, so both names must match byte for byte.
    fs::copy_file(kSamples / given.sample, prefix.LibraryFolder() / given.installedAs);

    const Outcome outcome = Register(std::string("C:\\windows\\System32\\") + given.installedAs);
    EXPECT_TRUE(outcome.loaded);
    EXPECT_EQ(outcome.exported, given.exported);
    // Compared as unsigned so that E_FAIL from the Failing case matches its 0x80004005 literal.
    EXPECT_EQ(static_cast<uint32_t>(outcome.status), given.status);
    EXPECT_EQ(RegisteredLog(prefix), given.trace);
}

// The last argument names each instance by its label, for example
// Wine/SampleRegistration.RunsTheLibrarysOwnFunctionInWine/Failing. The Failing and NoExport cases
// expect an empty log.
INSTANTIATE_TEST_SUITE_P(
    Wine, SampleRegistration,
    testing::Values(Sample{"Registering64", WineArch::win64, "registering.dll",
                           "Kestrin Helper.DLL", true, 0, "Kestrin Helper.DLL\n"},
                    Sample{"Registering32", WineArch::win32, "registering.dll", "kestrin.dll", true,
                           0, "kestrin.dll\n"},
                    Sample{"RegisteringUnderAUtf8Name", WineArch::win64, "registering.dll",
                           "k\xC3\xA9strin.dll", true, 0, "k\xC3\xA9strin.dll\n"},
                    Sample{"Failing", WineArch::win64, "failing.dll", "kestrin.dll", true,
                           0x80004005u /* E_FAIL */, ""},
                    Sample{"NoExport", WineArch::win64, "no-export.dll", "kestrin.dll", false, 0,
                           ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Four threads each register their own library three times at the same moment. Each name must then
// appear on whole lines exactly three times, so no two writes are torn or lost.
TEST(WineRegistration, RegistrationsAtOnceEachLeaveTheirWholeLine)
{
    constexpr int kLibraries = 4;
    constexpr int kCalls = 3;
    const WineTestPrefix prefix;
    std::vector<std::thread> threads;
    for (int i = 0; i < kLibraries; ++i) {
        const std::string name = "library-number-" + std::to_string(i) + ".dll";
        fs::copy_file(kSamples / "registering.dll", prefix.LibraryFolder() / name);
        // name is captured by value because the loop variable ends before the thread runs.
        threads.emplace_back([name] {
            for (int call = 0; call < kCalls; ++call) {
                EXPECT_EQ(Register("C:\\windows\\System32\\" + name).status, 0) << name;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Counting lines ignores the order in which the threads finished.
    std::map<std::string, int> lines;
    std::istringstream log(RegisteredLog(prefix));
    for (std::string line; std::getline(log, line);) {
        ++lines[line];
    }
    EXPECT_EQ(lines, (std::map<std::string, int>{{"library-number-0.dll", 3},
                                                 {"library-number-1.dll", 3},
                                                 {"library-number-2.dll", 3},
                                                 {"library-number-3.dll", 3}}));
}

TEST(WineRegistration, AWineLibraryLoadsAsWinesAndRegistersThroughWine)
{
    const WineTestPrefix prefix;
    const std::string quartz = ContentsOf(prefix.LibraryFolder() / "quartz.dll");
    // Wine's own images carry this 16-byte mark at offset 0x40. The test stops here if the file
    // under that name is something else.
    ASSERT_EQ(quartz.substr(0x40, 16), "Wine builtin DLL");

    const Outcome outcome = Register("C:\\windows\\System32\\quartz.dll");
    EXPECT_TRUE(outcome.loaded);
    EXPECT_TRUE(outcome.exported);
    EXPECT_EQ(outcome.status, 0);
}

TEST(WineRegistration, ALibraryUnderANameThatWineImplementsRegistersWinesOwn)
{
    // The user's copy stands there, but Wine loads its own library of that name.
    const WineTestPrefix prefix;
    // Removed first because fs::copy_file fails when the target already exists.
    fs::remove(prefix.LibraryFolder() / "quartz.dll");
    fs::copy_file(kSamples / "registering.dll", prefix.LibraryFolder() / "quartz.dll");

    const Outcome outcome = Register("C:\\windows\\System32\\quartz.dll");
    EXPECT_TRUE(outcome.exported);
    EXPECT_EQ(outcome.status, 0);
    // An empty log shows that the sample's own DllRegisterServer never ran.
    EXPECT_EQ(RegisteredLog(prefix), "");
}

TEST(WineRegistration, EveryLibraryThatWineGivesA32BitProgramLoadsExceptSixteenBitOnes)
{
    const WineTestPrefix prefix;
    int builtins = 0;
    int placeholders = 0;
    for (const auto& entry : fs::directory_iterator(prefix.LibraryFolder())) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !name.ends_with(".dll")) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        // Reads the 20 bytes at offset 0x40, the length of the placeholder mark. Bytes that a
        // short file leaves unread stay NUL, so such a file matches neither mark.
        std::string mark(20, '\0');
        file.seekg(0x40);
        file.read(mark.data(), 20);
        const std::string path = "C:\\windows\\System32\\" + name;
        // Cleared first so that the GetLastError check below sees only this load.
        SetLastError(ERROR_SUCCESS);
        const HMODULE module = LoadLibraryA(path.c_str());
        // starts_with is used for the 16-character builtin mark and equality for the 20-character
        // placeholder mark. A DLL with neither mark is loaded and freed but not counted.
        if (mark.starts_with("Wine builtin DLL")) {
            ++builtins;
            EXPECT_NE(module, nullptr) << name;
        } else if (mark == "Wine placeholder DLL") {
            // As Wine's own loader answers a 32-bit program: these are 16-bit images.
            ++placeholders;
            EXPECT_EQ(module, nullptr) << name;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT)) << name;
        }
        if (module) {
            FreeLibrary(module);
        }
    }
    // Wine 8 installs some six hundred of the first and a few dozen of the second.
    EXPECT_GT(builtins, 500);
    EXPECT_GT(placeholders, 10);
}
