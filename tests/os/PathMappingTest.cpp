// Windows paths over the prefix.

#include "platform/os/PathMapping.h"

#include <gtest/gtest.h>

#include <clocale>

#include "tests/os/TestPrefix.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class PathMapping : public testing::Test
{
protected:
    void SetUp() override
    {
        std::setlocale(LC_ALL, "C.UTF-8");
        m_prefix.WriteFile("drive_c/Windows/system32/kernel32.dll");
        m_prefix.WriteFile("drive_c/ProgramData/Caf\xc3\xa9/notes.txt");
        std::filesystem::create_directories(m_elsewhere.Path() / "Games");
        std::filesystem::create_directories(m_prefix.Path() / "dosdevices");
        std::filesystem::create_directory_symlink(m_elsewhere.Path(),
                                                  m_prefix.Path() / "dosdevices" / "d:");
    }

    TestPrefix m_prefix;
    TemporaryFolder m_elsewhere;
};

}  // namespace

TEST_F(PathMapping, NamesResolveCaseAsideAgainstWhatIsOnDisk)
{
    const auto c = m_prefix.Path() / "drive_c";
    struct Case
    {
        const char* windowsPath;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"C:\\windows\\System32\\KERNEL32.DLL", c / "Windows/system32/kernel32.dll"},
        {"c:/WINDOWS/SYSTEM32/", c / "Windows/system32"},
        {"C:\\windows\\\\System32\\", c / "Windows/system32"},  // a drive-root join
        {"C:\\windows\\.\\Temp\\..\\system32", c / "Windows/system32"},
        {"C:\\..\\..\\windows", c / "Windows"},
        {"C:\\PROGRAMDATA\\CAF\xc3\x89\\Notes.TXT", c / "ProgramData/Caf\xc3\xa9/notes.txt"},
        // The first name that is not there, and all after it, stay as written.
        {"C:\\Windows\\SysWOW64\\New.dll", c / "Windows/SysWOW64/New.dll"},
        {"C:\\windows\\system32\\kernel32.dll\\Inside", c / "Windows/system32/kernel32.dll/Inside"},
        {"C:", c},
        {"D:\\games", m_prefix.Path() / "dosdevices/d:/Games"},
        {"Z:\\", "/"},
        {"z:\\tmp", "/tmp"},
        {"\\tmp", "/tmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsPath);
        const auto path = UnixPathOf(c.windowsPath);
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, c.expected);
    }
}

TEST_F(PathMapping, RelativePathsStartAtTheCurrentDirectory)
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(m_prefix.Path() / "drive_c" / "Windows");
    const auto here = UnixPathOf("SYSTEM32\\Kernel32.dll");
    const auto parent = UnixPathOf("..\\programdata");
    std::filesystem::current_path(previous);

    EXPECT_EQ(here, m_prefix.Path() / "drive_c/Windows/system32/kernel32.dll");
    EXPECT_EQ(parent, m_prefix.Path() / "drive_c/ProgramData");
}

TEST_F(PathMapping, PathsThatMapNowhereDoNotExist)
{
    const char* cases[] = {
        "Q:\\anything",          // no such drive
        "E:",                    // nor this one
        "\\\\server\\share\\x",  // network paths
        "\\\\?\\C:\\windows",    // device namespace
        "C:\\windows\\a<b",      // names that Windows forbids
        "C:\\windows\\what?",
        "C:\\windows\\sys\x01tem32",
        "C:\\windows:stream",
    };
    for (const char* windowsPath : cases) {
        SCOPED_TRACE(windowsPath);
        EXPECT_FALSE(UnixPathOf(windowsPath));
    }
}

TEST(PathMappingWithoutPrefix, DriveCOfAMissingPrefixIsStillAPath)
{
    TemporaryFolder folder;
    ScopedEnvironment prefix("WINEPREFIX", (folder.Path() / "none").c_str());
    EXPECT_EQ(UnixPathOf("C:\\windows\\system32"), folder.Path() / "none/drive_c/windows/system32");
    EXPECT_FALSE(UnixPathOf("D:\\"));
}

TEST(WindowsPathOf, FileSystemPathsAreZPaths)
{
    EXPECT_EQ(WindowsPathOf("/usr/bin/quenmar"), "Z:\\usr\\bin\\quenmar");
    EXPECT_EQ(WindowsPathOf("/"), "Z:\\");
    EXPECT_EQ(WindowsPathOf("/opt//q/./bin/../Quenmar"), "Z:\\opt\\q\\Quenmar");
}
