// The servers a program is told, from its environment, its settings file or its defaults,
// in a process of its own each time: the file is read once in a process, whichever thread
// asks first, and what cannot be used in it is said once.

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ProgramRun.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// The probe asks from four threads and prints one line each, so the expected output is one line
// repeated four times.
std::string FourTimes(const std::string& line)
{
    return line + line + line + line;
}

TEST(SettingsPrecedence, EnvironmentThenSettingsFileThenDefault)
{
    TemporaryFolder folder;
    const auto xdg = folder.Path() / "xdg";
    const auto home = folder.Path() / "home";
    const auto empty = folder.Path() / "empty";
    const auto settingsText =
        "[catalog]\n"
        "server = files.example:3310\n"
        "[download]\n"
        "base = http://files.example/dll\n"
        "surprise\n";
    // The same text goes under XDG_CONFIG_HOME and under the home's .config, so the cases differ
    // only in which folder is chosen, which shows in the path of the complaint.
    for (const auto& config : {xdg, home / ".config"}) {
        std::filesystem::create_directories(config / "quenmar");
        std::ofstream(config / "quenmar" / "quenmar.conf") << settingsText;
    }
    // This folder exists but holds no quenmar.conf, so the defaults apply and nothing is
    // complained of.
    std::filesystem::create_directories(empty);
    const auto complaint = [](const std::filesystem::path& config) {
        return "settings_probe: " + (config / "quenmar" / "quenmar.conf").string() +
               ":5: \"surprise\" is neither [section] nor key = value; the line is ignored\n";
    };
    // The file's base has no trailing slash, yet the answer ends in one, so a slash is appended to
    // the base.
    const std::string fromFile = FourTimes("files.example:3310 http://files.example/dll/\n");

    // An empty variable such as "QUENMAR_CATALOG_SERVER=" counts as unset; a server without a port
    // or an ftp base in the environment is passed over for the file without any complaint.
    const struct
    {
        const char* what;
        std::vector<std::string> environment;
        std::string out;
        std::string err;
    } cases[] = {
        {"the file",
         {"XDG_CONFIG_HOME=" + xdg.string(), "HOME=" + home.string(),
          "QUENMAR_CATALOG_SERVER=", "QUENMAR_DOWNLOAD_BASE="},
         fromFile,
         complaint(xdg)},
        {"the environment over the file",
         {"XDG_CONFIG_HOME=" + xdg.string(), "QUENMAR_CATALOG_SERVER=env.example:4000",
          "QUENMAR_DOWNLOAD_BASE=https://env.example/d/"},
         FourTimes("env.example:4000 https://env.example/d/\n"),
         ""},
        {"the file over an environment that names no server",
         {"XDG_CONFIG_HOME=" + xdg.string(), "QUENMAR_CATALOG_SERVER=env.example",
          "QUENMAR_DOWNLOAD_BASE=ftp://env.example/"},
         fromFile,
         complaint(xdg)},
        {"a relative XDG_CONFIG_HOME passed over for the home's",
         {"XDG_CONFIG_HOME=xdg", "HOME=" + home.string(),
          "QUENMAR_CATALOG_SERVER=", "QUENMAR_DOWNLOAD_BASE="},
         fromFile,
         complaint(home / ".config")},
        {"the home's without XDG_CONFIG_HOME",
         {"XDG_CONFIG_HOME=", "HOME=" + home.string(),
          "QUENMAR_CATALOG_SERVER=", "QUENMAR_DOWNLOAD_BASE="},
         fromFile,
         complaint(home / ".config")},
        {"the defaults without a file",
         {"XDG_CONFIG_HOME=" + empty.string(), "QUENMAR_CATALOG_SERVER=", "QUENMAR_DOWNLOAD_BASE="},
         FourTimes("127.0.0.1:3306 http://download.quenmar.localhost/files/download/\n"),
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is a new process with only these variables changed, so the read-once state
        // starts fresh every time.
        const ProgramRun run = RunWithoutDisplay(SETTINGS_PROBE, {}, c.environment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
