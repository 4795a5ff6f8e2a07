// Windows paths over the prefix.

#include "platform/os/PathMapping.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/os/CodePage.h"
#include "tests/os/TestLocale.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class PathMapping : public testing::Test
{
protected:
    void SetUp() override
    {
        SelectAnsiCodePage();  // as the program starts
        m_prefix.WriteFile("drive_c/Windows/system32/kernel32.dll");
        m_prefix.WriteFile("drive_c/ProgramData/Caf\xc3\xa9/notes.txt");
        std::filesystem::create_directories(m_elsewhere.Path() / "Games");
        std::filesystem::create_directories(m_prefix.Path() / "dosdevices");
        std::filesystem::create_directory_symlink(m_elsewhere.Path(),
                                                  m_prefix.Path() / "dosdevices" / "d:");
    }

    void TearDown() override { std::setlocale(LC_ALL, "C"); }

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

// Drive letters are ASCII: a Turkish code page, which lowers 'I' to a dotless i, still
// finds drive I:, and its dotted capital I (0xDD), which it lowers to 'i', names no drive.
TEST_F(PathMapping, DriveLettersAreAsciiInAnyCodePage)
{
    std::filesystem::create_directory_symlink(m_elsewhere.Path(),
                                              m_prefix.Path() / "dosdevices" / "i:");
    ScopedCodePage codePage("tr_TR.ISO-8859-9");
    ASSERT_TRUE(codePage.Selected());
    EXPECT_EQ(UnixPathOf("I:\\GAMES"), m_prefix.Path() / "dosdevices/i:/Games");
    EXPECT_EQ(UnixPathOf("i:\\games"), m_prefix.Path() / "dosdevices/i:/Games");
    EXPECT_EQ(UnixPathOf("C:\\WINDOWS\\SYSTEM32\\KERNEL32.DLL"),
              m_prefix.Path() / "drive_c/Windows/system32/kernel32.dll");
    EXPECT_FALSE(UnixPathOf("\xDD:\\games"));
}

// Names that differ in characters outside ASCII, or in bytes that form no character of
// the code page, are different names in any code page.
TEST(PathMappingInAnyCodePage, DifferentNamesOfTheSameLengthAreDifferentFiles)
{
    struct Case
    {
        const char* locale;
        const char* onDisk;
        const char* asked;
        const char* mapped;  // the name on disk that answers, or the name as asked
    };
    const Case cases[] = {
        {"C", "caf\xc3\xa9", "CAF\xc3\xa8", "CAF\xc3\xa8"},
        {"C", "caf\xc3\xa9", "CAF\xc3\xa9", "caf\xc3\xa9"},
        {"C.UTF-8", "caf\xc3\xa9", "CAF\xc3\xa8", "CAF\xc3\xa8"},
        {"C.UTF-8", "caf\xc3\xa9", "CAF\xc3\x89", "caf\xc3\xa9"},
        {"C.UTF-8", "x\xff", "X\xfe", "X\xfe"},
        {"C.UTF-8", "x\xff", "X\xff", "x\xff"},
        {"C.UTF-8", "\xcf\x83\xce\xbf\xcf\x86", "\xce\xa3\xce\x9f\xce\xa6",
         "\xcf\x83\xce\xbf\xcf\x86"},
        {"C.UTF-8", "\xd0\xb6.dll", "\xd0\x96.DLL", "\xd0\xb6.dll"},
        {"C.UTF-8", "\xd0\xb6.dll", "\xd0\x97.DLL", "\xd0\x97.DLL"},
        {"zh_CN.GBK", "\x95\\.dll", "\x95\\.DLL", "\x95\\.dll"},
        {"zh_CN.GBK", "\x95\\.dll", "\x95|.DLL", "\x95|.DLL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.asked);
        TestPrefix prefix;
        prefix.WriteFile(std::string("drive_c/") + c.onDisk);
        ScopedCodePage codePage(c.locale);
        ASSERT_TRUE(codePage.Selected());
        EXPECT_EQ(UnixPathOf(std::string("C:\\") + c.asked), prefix.Path() / "drive_c" / c.mapped);
    }
}

// In GBK '\' and '|' are also trailing bytes of characters: a name that holds such a
// character is one name, and not a forbidden one.
TEST(PathMappingInAnyCodePage, TrailingBytesOfDoubleByteCharactersAreNoSeparators)
{
    TestPrefix prefix;
    prefix.WriteFile("drive_c/\x95\\/\x81|.txt");
    ScopedCodePage codePage("zh_CN.GBK");
    ASSERT_TRUE(codePage.Selected());
    EXPECT_EQ(UnixPathOf("C:\\\x95\\\\\x81|.TXT"), prefix.Path() / "drive_c/\x95\\/\x81|.txt");
    EXPECT_EQ(UnixPathOf("C:\\\x95\\\\new\\x.dll"), prefix.Path() / "drive_c/\x95\\/new/x.dll");
    EXPECT_FALSE(UnixPathOf("C:\\\x95\\\\a|b"));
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
