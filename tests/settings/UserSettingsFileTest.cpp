// The user's settings file read from a path: what counts, and the line said for each
// thing that cannot be used.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "settings/UserSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// An empty optional means the file gave no usable value for that key.
struct Expected
{
    std::optional<CatalogServer> server;
    std::optional<std::string> base;
    std::vector<std::string> complaints;  // "FILE" stands for the file's path
};

// Binary mode keeps "\r\n" exactly as written, so line endings reach the reader unchanged.
void Write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Replaces the first four characters of each line, so every expected line must start with "FILE";
// "FILE:3: ..." becomes "/tmp/.../quenmar.conf:3: ...".
std::vector<std::string> WithPath(std::vector<std::string> lines, const std::string& path)
{
    for (auto& line : lines) {
        line.replace(0, 4, path);
    }
    return lines;
}

void ExpectRead(const std::filesystem::path& file, const Expected& expected)
{
    std::vector<std::string> complaints;
    // Complaints are appended to the vector passed in; the settings come back as the result.
    const UserSettings settings = ReadUserSettings(file, complaints);
    EXPECT_EQ(settings.catalogServer, expected.server);
    EXPECT_EQ(settings.downloadBase, expected.base);
    EXPECT_EQ(complaints, WithPath(expected.complaints, file.string()));
}

// One file is rewritten for each case; the lines below show the rules: the first value of a key
// wins, unknown keys and malformed lines are each said, and what is usable still counts.
TEST(UserSettingsFile, ReadsWhatIsUsableAndSaysWhatIsNot)
{
    struct Case
    {
        std::string text;
        Expected expected;
    };
    const Case cases[] = {
        {"", {}},
        {"# Quenmar's servers\n"
         "; another comment\n"
         "\n"
         "  [catalog]  \n"
         "\tserver =  db.example:3307  \n"
         "[download]\n"
         "base=https://mirror.example/dll",
         {CatalogServer{"db.example", 3307}, "https://mirror.example/dll", {}}},
        {"[catalog]\r\nserver = 10.0.0.5:65535\r\n", {CatalogServer{"10.0.0.5", 65535}, {}, {}}},
        {"[download]\nbase = HTTP://127.0.0.1:8080\n", {{}, "HTTP://127.0.0.1:8080", {}}},
        {"[catalog]\n"
         "# a comment\n"
         "server = localhost\n",
         {{}, {}, {"FILE:3: \"server = localhost\" is not HOST:PORT; the line is ignored"}}},
        // Each line that cannot be used is said and skipped; the others still count.
        {"server = 127.0.0.1:1\n"
         "[catalog]\n"
         "just words\n"
         "port = 3306\n"
         "server = 127.0.0.1:4000\n"
         "server = 127.0.0.1:5000\n"
         "[Catalog]\n"
         "server = 127.0.0.1:6000\n"
         "[download]\n"
         "base = ftp://mirror.example/\n"
         "base = https://mirror.example/\n"
         "= nothing\n"
         "[]\n",
         {CatalogServer{"127.0.0.1", 4000},
          {},
          {
              "FILE:1: \"server = 127.0.0.1:1\" comes before any [section]; the line is ignored",
              "FILE:3: \"just words\" is neither [section] nor key = value; the line is ignored",
              "FILE:4: \"port = 3306\" is not a known key of [catalog]; the line is ignored",
              "FILE:6: \"server = 127.0.0.1:5000\" sets a key already set on line 5; the line is "
              "ignored",
              "FILE:7: \"[Catalog]\" is not a known section; its lines are ignored",
              "FILE:10: \"base = ftp://mirror.example/\" is not an http:// or https:// address; "
              "the line is ignored",
              "FILE:11: \"base = https://mirror.example/\" sets a key already set on line 10; the "
              "line is ignored",
              "FILE:12: \"= nothing\" is neither [section] nor key = value; the line is ignored",
              "FILE:13: \"[]\" is neither [section] nor key = value; the line is ignored",
          }}},
        {"[colors]\nserver = 127.0.0.1:1\n[catalog]\nserver = 127.0.0.1:2\n",
         {CatalogServer{"127.0.0.1", 2},
          {},
          {"FILE:1: \"[colors]\" is not a known section; its lines are ignored"}}},
        // What the file holds reaches the terminal without its control characters, and cut.
        {"[catalog]\nserver = \x1b[31mred\x07:1x\n",
         {{}, {}, {"FILE:2: \"server = ?[31mred?:1x\" is not HOST:PORT; the line is ignored"}}},
        {std::string(100, 'x') + "\n",
         {{},
          {},
          {"FILE:1: \"" + std::string(80, 'x') +
           "...\" is neither [section] nor key = value; the line is ignored"}}},
    };
    TemporaryFolder folder;
    const auto file = folder.Path() / "quenmar.conf";
    // Each case rewrites the same file, so no case sees what an earlier one wrote.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(file, c.text);
        ExpectRead(file, c.expected);
    }
}

// Whether the catalogue connection must use TLS: yes or no, 1 or 0, in any case; any other
// word is said and leaves the choice to the default.
TEST(UserSettingsFile, TakesTlsAsYesOrNo)
{
    const struct
    {
        const char* line;
        std::optional<bool> tls;
        bool complained;
    } cases[] = {
        {"tls = yes", true, false}, {"tls = YES", true, false},     {"tls = 1", true, false},
        {"tls = no", false, false}, {"tls = No", false, false},     {"tls = 0", false, false},
        {"tls = true", {}, true},   {"tls = on", {}, true},         {"tls = 2", {}, true},
        {"tls =", {}, true},        {"tls = yes please", {}, true},
    };
    TemporaryFolder folder;
    const auto file = folder.Path() / "quenmar.conf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Write(file, std::string("[catalog]\n") + c.line + "\n");
        std::vector<std::string> complaints;
        // A rejected word leaves catalogTls empty, not false, so the default still decides.
        EXPECT_EQ(ReadUserSettings(file, complaints).catalogTls, c.tls);
        if (c.complained) {
            EXPECT_EQ(complaints, std::vector<std::string>{file.string() + ":2: \"" + c.line +
                                                           "\" is not yes or no; the line is "
                                                           "ignored"});
        } else {
            EXPECT_TRUE(complaints.empty());
        }
    }
}

// The bounds are inclusive: 1 is taken, while 0 and 65536 are refused. An empty host or port, a
// sign, a letter or a space after the colon makes the whole line unusable.
TEST(UserSettingsFile, TakesHostAndPortWithAPortFrom1To65535)
{
    const struct
    {
        const char* line;
        std::optional<CatalogServer> server;
    } cases[] = {
        {"server = catalogue.example:1", CatalogServer{"catalogue.example", 1}},
        {"server = 127.0.0.1:3306", CatalogServer{"127.0.0.1", 3306}},
        {"server = :3307", {}},
        {"server = db.example:", {}},
        {"server = db.example:0", {}},
        {"server = db.example:65536", {}},
        {"server = db.example:-5", {}},
        {"server = db.example:33o6", {}},
        {"server = db.example: 3307", {}},
        {"server =", {}},
    };
    TemporaryFolder folder;
    const auto file = folder.Path() / "quenmar.conf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Write(file, std::string("[catalog]\n") + c.line + "\n");
        // A complaint is expected exactly when the case gives no server.
        ExpectRead(file, {c.server,
                          {},
                          c.server ? std::vector<std::string>{}
                                   : std::vector<std::string>{"FILE:2: \"" + std::string(c.line) +
                                                              "\" is not HOST:PORT; the line is "
                                                              "ignored"}});
    }
}

// A scheme alone, or one followed by a path but no host, is refused, as are a space in the host, a
// missing scheme and any scheme besides http and https.
TEST(UserSettingsFile, TakesAnHttpOrHttpsAddressWithAHostAsTheDownloadBase)
{
    const struct
    {
        const char* line;
        std::optional<std::string> base;
    } cases[] = {
        {"base = http://mirror.example", "http://mirror.example"},
        {"base = https://mirror.example:8443/dll/", "https://mirror.example:8443/dll/"},
        {"base = http://", {}},
        {"base = https:///dll/", {}},
        {"base = mirror.example/dll/", {}},
        {"base = file:///srv/dll/", {}},
        {"base = http://mirror example/", {}},
        {"base =", {}},
    };
    TemporaryFolder folder;
    const auto file = folder.Path() / "quenmar.conf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Write(file, std::string("[download]\n") + c.line + "\n");
        ExpectRead(file, {{},
                          c.base,
                          c.base ? std::vector<std::string>{}
                                 : std::vector<std::string>{
                                       "FILE:2: \"" + std::string(c.line) +
                                       "\" is not an http:// or https:// address; the line is "
                                       "ignored"}});
    }
}

// A file that cannot be used as a whole is one line; a missing one is none.
TEST(UserSettingsFile, IsOneLineWhenItCannotBeUsedAndNoneWhenMissing)
{
    TemporaryFolder folder;
    const auto file = folder.Path() / "quenmar.conf";
    // 10 + 21 bytes of settings and a comment up to the limit of 65536 bytes.
    const std::string atTheLimit =
        "[catalog]\nserver = 127.0.0.1:7\n#" + std::string(65536 - 31 - 2, 'x') + "\n";
    // The total is 10 bytes for "[catalog]\n", 21 for the server line, 1 for "#", the x's and 1
    // for the final newline, which comes to exactly 65536.
    ASSERT_EQ(atTheLimit.size(), 65536u);
    const std::string ignored = "FILE: is larger than 64 KiB; the file is ignored";

    // Before any file exists, reading gives no values and no complaints.
    ExpectRead(file, {});
    Write(file, atTheLimit);
    ExpectRead(file, {CatalogServer{"127.0.0.1", 7}, {}, {}});
    Write(file, atTheLimit + "\n");
    // One byte over the limit and the whole file is ignored, the valid server line included, with
    // a single complaint.
    ExpectRead(file, {{}, {}, {ignored}});

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    ExpectRead(file, {{}, {}, {"FILE: is not a regular file; the file is ignored"}});
    std::filesystem::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    // A directory and a FIFO are both refused by kind, with the same line.
    ExpectRead(file, {{}, {}, {"FILE: is not a regular file; the file is ignored"}});

    // The parent of this path is a regular file, so opening it fails and the system's reason
    // appears in parentheses.
    const auto underAFile = folder.Path() / "plain" / "quenmar.conf";
    Write(folder.Path() / "plain", "[catalog]\n");
    ExpectRead(underAFile,
               {{}, {}, {"FILE: cannot be read (Not a directory); the file is ignored"}});
}

TEST(UserSettingsFile, IsOneLineWhenItsPermissionsForbidReadingIt)
{
    // The superuser can read a file whatever its permission bits say, so this test cannot fail the
    // read as root.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads any file";
    }
    TemporaryFolder folder;
    const auto file = folder.Path() / "quenmar.conf";
    Write(file, "[catalog]\nserver = 127.0.0.1:7\n");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // With every permission bit cleared, the read fails and the server line in the file is not
    // used.
    ExpectRead(file, {{}, {}, {"FILE: cannot be read (Permission denied); the file is ignored"}});
}

}  // namespace
