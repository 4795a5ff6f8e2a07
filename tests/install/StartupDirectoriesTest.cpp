// The main window's staging and system directories after it has started, in a prefix of
// each release.

#include <gtest/gtest.h>

#include "app/MainDlg.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/GuiTest.h"

namespace {

// Starts the real main dialog inside a test prefix, so the directories it reports come from its
// own start-up code.
class StartupDirectories : public GuiTest
{
protected:
    struct Directories
    {
        std::string exeDir, stageDir, systemDir;
    };

    // Starts the main window as the program does, reads the directories it chose and
    // closes it.
    Directories StartMainWindow()
    {
        // A fresh dialog for each call, so each row sees what is chosen at start-up in the prefix
        // that is live then.
        CMainDlg dlg;
        Directories seen;
        RunModal(dlg, [&] {
            // The members are copied while the dialog is still running; Escape then ends the modal
            // run so that RunModal returns.
            seen = {dlg.m_strExeDir, dlg.m_strStageDir, dlg.m_strSystemDir};
            Press(Qt::Key_Escape);
        });
        return seen;
    }
};

// Expected system directories use the lower-case "windows" spelling that the prefixes report.
constexpr const char* kProgramData = "C:\\ProgramData\\";
constexpr const char* kSystem32 = "C:\\windows\\System32\\";
constexpr const char* kSysWow64 = "C:\\windows\\SysWOW64\\";
constexpr const char* kSystem = "C:\\windows\\System\\";
// Null means the row expects the staging directory to equal the program's directory.
constexpr const char* kBesideProgram = nullptr;

}  // namespace

TEST_F(StartupDirectories, FollowTheReleaseOfThePrefix)
{
    using namespace releases;
    struct Case
    {
        const WindowsRelease& release;
        const char* stageDir;  // kBesideProgram: the program's own directory
        const char* systemDir;
    };
    const Case cases[] = {
        {kWindows2000, kBesideProgram, kSystem32}, {kWindowsXp, kBesideProgram, kSystem32},
        {kVista, kProgramData, kSystem32},         {kVista64, kProgramData, kSystem32},
        {kWindows7, kProgramData, kSystem32},      {kWindows7x64, kProgramData, kSysWow64},
        {kWindows8, kProgramData, kSystem32},      {kWindows8x64, kProgramData, kSysWow64},
        {kWindows81, kProgramData, kSysWow64},     {kWindows10x32, kProgramData, kSystem32},
        {kWindows10x64, kProgramData, kSysWow64},  {kWindows95, kBesideProgram, kSystem},
        {kWindows98, kBesideProgram, kSystem},     {kWindowsMe, kBesideProgram, kSystem},
        {kWindowsNt40, kBesideProgram, ""},        {kWindowsXp64, kBesideProgram, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release.label);
        // Built inside the loop, so each row's prefix exists only while that row's dialog runs.
        TestPrefix prefix(c.release);
        const auto seen = StartMainWindow();
        // The program's directory must lie on Z: and end with a backslash, the form kExeDir has in
        // the profile tests.
        EXPECT_TRUE(seen.exeDir.starts_with("Z:\\") && seen.exeDir.ends_with("\\")) << seen.exeDir;
        EXPECT_EQ(seen.stageDir, c.stageDir ? c.stageDir : seen.exeDir);
        EXPECT_EQ(seen.systemDir, c.systemDir);
    }
}

// Without a readable version, start-up must behave as for a release no rule covers: staging beside
// the program and no system directory.
TEST_F(StartupDirectories, APrefixThatDoesNotSayItsVersionStillStarts)
{
    struct Case
    {
        const char* label;
        const char* systemRegistry;  // null: none
    };
    // Three ways the version can be missing: no registry file, bytes that are not a registry, and
    // a registry cut off inside the CurrentVersion value.
    const Case cases[] = {
        {"no system.reg", nullptr},
        {"garbage", "MZ\x90\x00\x03 this is not a registry \xff\xfe"},
        {"cut short",
         "WINE REGISTRY Version 2\n#arch=win64\n"
         "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1\n"
         "\"CurrentVersion\"=\"6."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestPrefix prefix;
        // With no text the prefix keeps no system registry at all, which is the first case.
        if (c.systemRegistry) {
            prefix.WriteSystemRegistry(c.systemRegistry);
        }
        const auto seen = StartMainWindow();
        EXPECT_EQ(seen.stageDir, seen.exeDir);
        EXPECT_EQ(seen.systemDir, "");
    }
}
