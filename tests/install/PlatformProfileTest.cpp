// The version predicates and the two directory rules, over every release they tell
// apart.

#include "install/PlatformProfile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Platform ids for the Windows family and for NT as these tests pass them; the cases also try 0
// and 3, which no predicate and no directory rule accepts.
constexpr uint32_t kWindows = 1;
constexpr uint32_t kNt = 2;
// Given to StageDirFor as the program's own directory; every release without a staging rule must
// get it back unchanged.
const std::string kExeDir = "Z:\\opt\\quenmar\\";

// Evaluates all ten predicates on one profile and returns the names of those that hold, so a
// single set comparison checks both that the expected ones hold and that no other does; a
// predicate left out of this table would go unchecked.
std::set<std::string> TruePredicates(const PlatformProfile& p)
{
    const std::pair<const char*, bool> all[] = {
        {"IsNt50", p.IsNt50()},           {"IsNt51", p.IsNt51()},
        {"IsNt60", p.IsNt60()},           {"IsNt61", p.IsNt61()},
        {"IsNt61Wow64", p.IsNt61Wow64()}, {"IsNt62Native", p.IsNt62Native()},
        {"IsNt62Wow64", p.IsNt62Wow64()}, {"Is9x40", p.Is9x40()},
        {"Is9x4Later", p.Is9x4Later()},   {"Is9x490", p.Is9x490()},
    };
    std::set<std::string> names;
    for (const auto& [name, value] : all) {
        if (value) {
            names.insert(name);
        }
    }
    return names;
}

}  // namespace

// Worked pairs: 6.1 with WOW64 holds IsNt61 and IsNt61Wow64, but 6.2 with WOW64 holds only
// IsNt62Wow64 and not IsNt62Native; 6.0 holds IsNt60 at either width; Windows 4.89 holds only
// Is9x4Later while 4.90 and 4.91 also hold Is9x490.
TEST(PlatformProfile, EachPredicateHoldsForItsReleaseOnly)
{
    struct Case
    {
        PlatformProfile profile;
        std::set<std::string> expected;
    };
    // Rows with an empty set are releases outside every predicate: NT 4.0, 5.2, 6.3 and 10.0, the
    // Windows family past 4, and the platform ids 0 and 3.
    const Case cases[] = {
        {{kNt, 5, 0, false}, {"IsNt50"}},
        {{kNt, 5, 1, false}, {"IsNt51"}},
        {{kNt, 6, 0, false}, {"IsNt60"}},
        {{kNt, 6, 0, true}, {"IsNt60"}},
        {{kNt, 6, 1, false}, {"IsNt61"}},
        {{kNt, 6, 1, true}, {"IsNt61", "IsNt61Wow64"}},
        {{kNt, 6, 2, false}, {"IsNt62Native"}},
        {{kNt, 6, 2, true}, {"IsNt62Wow64"}},
        {{kWindows, 4, 0, false}, {"Is9x40"}},
        {{kWindows, 4, 10, false}, {"Is9x4Later"}},
        {{kWindows, 4, 89, false}, {"Is9x4Later"}},
        {{kWindows, 4, 90, false}, {"Is9x4Later", "Is9x490"}},
        {{kWindows, 4, 91, false}, {"Is9x4Later", "Is9x490"}},
        {{kNt, 4, 0, false}, {}},
        {{kNt, 5, 2, true}, {}},
        {{kNt, 6, 3, false}, {}},
        {{kNt, 10, 0, true}, {}},
        {{kWindows, 5, 0, false}, {}},
        {{kWindows, 6, 1, false}, {}},
        {{0, 6, 1, false}, {}},
        {{3, 6, 1, false}, {}},
        {{0, 0, 0, false}, {}},
    };
    for (const auto& c : cases) {
        // Every row shares this line, so the trace prints the profile to tell which row failed.
        SCOPED_TRACE(testing::Message()
                     << "platform " << c.profile.platformId << ", " << c.profile.major << "."
                     << c.profile.minor << (c.profile.wow64 ? ", WOW64" : ""));
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(TruePredicates(c.profile), c.expected);
    }
}

TEST(PlatformProfile, DirectoriesFollowTheReleaseAndWidth)
{
    struct Case
    {
        const char* release;
        PlatformProfile profile;
        std::string windowsDir;
        std::string stageDir;
        std::string systemDir;
    };
    // The Windows directory text is kept as given, case and all: "C:\\Windows" for a 5.1 profile
    // yields "C:\\Windows\\System32\\", and "E:\\Windows" for 6.2 yields a staging directory on E:
    // too.
    const Case cases[] = {
        // Every release, 32- and 64-bit.
        {"NT 5.0", {kNt, 5, 0, false}, "C:\\WINNT", kExeDir, "C:\\WINNT\\System32\\"},
        {"NT 5.0 WOW64", {kNt, 5, 0, true}, "C:\\WINNT", kExeDir, "C:\\WINNT\\System32\\"},
        {"NT 5.1", {kNt, 5, 1, false}, "C:\\WINDOWS", kExeDir, "C:\\WINDOWS\\System32\\"},
        {"NT 5.1 WOW64", {kNt, 5, 1, true}, "C:\\WINDOWS", kExeDir, "C:\\WINDOWS\\System32\\"},
        {"NT 6.0",
         {kNt, 6, 0, false},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\System32\\"},
        {"NT 6.0 WOW64",
         {kNt, 6, 0, true},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\System32\\"},
        {"NT 6.1",
         {kNt, 6, 1, false},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\System32\\"},
        {"NT 6.1 WOW64",
         {kNt, 6, 1, true},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\SysWOW64\\"},
        {"NT 6.2",
         {kNt, 6, 2, false},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\System32\\"},
        {"NT 6.2 WOW64",
         {kNt, 6, 2, true},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\SysWOW64\\"},
        {"95", {kWindows, 4, 0, false}, "C:\\WINDOWS", kExeDir, "C:\\WINDOWS\\System\\"},
        {"95 WOW64", {kWindows, 4, 0, true}, "C:\\WINDOWS", kExeDir, "C:\\WINDOWS\\System\\"},
        {"98", {kWindows, 4, 10, false}, "C:\\WINDOWS", kExeDir, "C:\\WINDOWS\\System\\"},
        {"Me", {kWindows, 4, 90, false}, "C:\\WINDOWS", kExeDir, "C:\\WINDOWS\\System\\"},
        {"Me WOW64", {kWindows, 4, 90, true}, "C:\\WINDOWS", kExeDir, "C:\\WINDOWS\\System\\"},
        // Releases that no rule covers.
        {"NT 4.0", {kNt, 4, 0, false}, "C:\\WINNT", kExeDir, ""},
        {"NT 5.2 WOW64", {kNt, 5, 2, true}, "C:\\WINDOWS", kExeDir, ""},
        {"NT 6.3", {kNt, 6, 3, false}, "C:\\Windows", kExeDir, ""},
        {"NT 10.0 WOW64", {kNt, 10, 0, true}, "C:\\Windows", kExeDir, ""},
        {"Windows family 5.0", {kWindows, 5, 0, false}, "C:\\WINDOWS", kExeDir, ""},
        {"failed query", {0, 0, 0, false}, "C:\\windows", kExeDir, ""},
        {"failed query WOW64", {0, 0, 0, true}, "C:\\windows", kExeDir, ""},
        // The worked cases.
        {"worked: 6.1 WOW64",
         {kNt, 6, 1, true},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\SysWOW64\\"},
        {"worked: 5.1", {kNt, 5, 1, false}, "C:\\Windows", kExeDir, "C:\\Windows\\System32\\"},
        {"worked: 6.2 on E:",
         {kNt, 6, 2, false},
         "E:\\Windows",
         "E:\\ProgramData\\",
         "E:\\Windows\\System32\\"},
        {"worked: 6.0 WOW64",
         {kNt, 6, 0, true},
         "C:\\Windows",
         "C:\\ProgramData\\",
         "C:\\Windows\\System32\\"},
        // A Windows directory that is a drive root: the texts are joined as they are.
        {"root: 5.1", {kNt, 5, 1, false}, "D:\\", kExeDir, "D:\\\\System32\\"},
        {"root: 6.1 WOW64", {kNt, 6, 1, true}, "D:\\", "D:\\ProgramData\\", "D:\\\\SysWOW64\\"},
        {"root: 98", {kWindows, 4, 10, false}, "D:\\", kExeDir, "D:\\\\System\\"},
    };
    // Each row checks both functions with the same profile and Windows directory, always with
    // kExeDir as the program's directory.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release);
        // Worked: "D:\\" for 6.1 WOW64 gives "D:\\ProgramData\\", because only the drive is taken,
        // while the system directory below becomes "D:\\\\SysWOW64\\" since the texts are joined
        // without trimming.
        EXPECT_EQ(StageDirFor(c.profile, c.windowsDir, kExeDir), c.stageDir);
        EXPECT_EQ(SystemDirFor(c.profile, c.windowsDir), c.systemDir);
    }
}
