// The staged file's name and the figures a download shows.

#include <gtest/gtest.h>

#include "download/DownloadBound.h"
#include "download/DownloadFigures.h"
#include "download/FileName.h"

TEST(FileNameOfUrl, IsWhatFollowsTheLastSlash)
{
    const struct
    {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://h/files/download/m/msvcr71.dll", "msvcr71.dll"},
        {"http://h/files/download/others/my lib.dll", "my lib.dll"},
        {"http://h/files/download/others/../../evil.dll", "evil.dll"},
        {"http://h/files/download/others/", ""},
        {"no slash at all", "no slash at all"},
        {"http://h/files/download/others/..\\..\\evil.dll", "..\\..\\evil.dll"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOfUrl(c.url), c.name) << c.url;
    }
}

TEST(IsPlainFileName, AcceptsOnlyNamesThatStayInTheirFolder)
{
    const struct
    {
        const char* name;
        bool plain;
    } cases[] = {
        {"msvcr71.dll", true},
        {"my lib.dll", true},
        {"d3dx9_43.dll", true},
        {"", false},
        {".", false},
        {"..", false},
        {"..\\evil.dll", false},
        {"a/b.dll", false},
        {"C:evil.dll", false},
        {"evil\x01.dll", false},
        {"evil\x7F.dll", false},
        {"tab\t.dll", false},
        {"a|b.dll", false},
        {"what?.dll", false},
        {"star*.dll", false},
        {"<a>.dll", false},
        {"\"quoted\".dll", false},
        {"...dll", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlainFileName(c.name), c.plain) << '"' << c.name << '"';
    }
}

TEST(DownloadFigures, WorkedExamples)
{
    const struct
    {
        int64_t total, downloaded;
        double seconds;
        DownloadFigures expected;
    } cases[] = {
        // A file under a kilobyte shows 0 KB, and 100% at the end.
        {1000, 1000, 1.0, {0, 0, 0, 100, 1000, 1000}},
        {2047, 512, 0.5, {1, 0, 0, 25, 2047, 512}},
        // 64 MiB, half of it in two seconds.
        {67108864, 33554432, 2.0, {65536, 32768, 16384, 50, 67108864, 33554432}},
        // Past 2 GiB the bar counts in units of two bytes; nothing turns negative.
        {3221225472, 1073741824, 4.0, {3145728, 1048576, 262144, 33, 1610612736, 536870912}},
        // No length told: the size is what has arrived, and no percentage.
        {-1, 5000, 0.0, {4, 4, 4000, 0, 0, 0}},
        {0, 0, 0.0, {0, 0, 0, 0, 0, 0}},
        // 8 TiB: the kilobyte figures stop at the largest number "%d" prints.
        {8796093022208,
         8796093022208,
         1.0,
         {2147483647, 2147483647, 2147483647, 100, 1073741824, 1073741824}},
    };
    for (const auto& c : cases) {
        const DownloadFigures f = FiguresOf(c.total, c.downloaded, c.seconds);
        const DownloadFigures& e = c.expected;
        EXPECT_EQ(f.sizeKb, e.sizeKb) << c.total << " " << c.downloaded;
        EXPECT_EQ(f.downloadedKb, e.downloadedKb) << c.total << " " << c.downloaded;
        EXPECT_EQ(f.kbPerSecond, e.kbPerSecond) << c.total << " " << c.downloaded;
        EXPECT_EQ(f.percent, e.percent) << c.total << " " << c.downloaded;
        EXPECT_EQ(f.progressUpper, e.progressUpper) << c.total << " " << c.downloaded;
        EXPECT_EQ(f.progressPosition, e.progressPosition) << c.total << " " << c.downloaded;
    }
}

TEST(DownloadBound, IsTheAnnouncedLengthOrFourTimesTheListedSizeAndAMebibyte)
{
    const struct
    {
        int64_t announced;
        const char* listedSize;
        int64_t bound;
    } cases[] = {
        {5000, "1278KB", 5000},
        {0, "1278KB", 0},
        {-1, "1278KB", 6283264},  // 4 * 1278 * 1024 + 1048576
        {-1, "12KB", 1097728},
        {-1, "0KB", 1048576},
        // A size that says nothing falls back to 128 MiB.
        {-1, "KB", 134217728},
        {-1, "", 134217728},
        {-1, "-5KB", 134217728},
        {-1, "99999999999999999999KB", 134217728},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DownloadBound(c.announced, c.listedSize), c.bound)
            << c.announced << " " << c.listedSize;
    }
}
