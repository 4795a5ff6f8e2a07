// The download dialog and its worker, driven as the user drives them, against a real
// nginx and a server that fails on purpose.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "download/DownloadDlg.h"
#include "download/DownloadFlags.h"
#include "platform/os/FileSystem.h"
#include "platform/os/PathMapping.h"
#include "tests/os/TestPrefix.h"
#include "tests/support/FaultServer.h"
#include "tests/support/GuiTest.h"
#include "tests/support/LocalDownloadServer.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Drives the download dialog through one modal run per case, as a user would, and checks what it
// shows, the global flags it sets and what it leaves in a staging folder. Servers are built once
// and shared: nginx over http and https, and a fault server whose URL paths ask for paced,
// stalled, chunked, compressed, reset or refused answers. Each test gets a Windows 7 prefix and an
// empty staging folder from the fixture. Run fills the dialog's fields and opens it modally with a
// script that runs while it is open. The script clicks or presses keys, waits on the status text
// or progress position, checks them, and ends the dialog.
constexpr const char* kOpened =
    "Click \"Download\" Button to Start Download Now! Click \"Cancel\"  Button  Cancel Download!";
constexpr const char* kCompleted =
    "Download Completed! Click \"Install DLL\" Button Installing DLL File Now! Click \"Cancel\" "
    "Button Cancel Install!";
constexpr const char* kDownloadError = "Download Error! Click \"Exit\" Button Cancel Install!";
constexpr const char* kUpgrade =
    "Please upgrade You IE to IE7! Click \"Exit\" Button Cancel Install!";
// Every failure or refusal status in these tests ends with this tail. DownloadToTheEnd relies on
// that to tell an ended run from a running one.
constexpr const char* kExitHint = " Click \"Exit\" Button Cancel Install!";

LocalDownloadServer& Nginx()
{
    // A function-local static is started on the first call and then shared by every later test in
    // the process. Files put on it by one test therefore stay there for the others.
    static LocalDownloadServer server;
    return server;
}

LocalDownloadServer& SecureNginx()
{
    // A second nginx that serves https. Its certificate authority is handed to the dialog through
    // SSL_CERT_FILE in the https test.
    static LocalDownloadServer server(LocalDownloadServer::Scheme::https);
    return server;
}

FaultServer& Faulty()
{
    static FaultServer server;
    return server;
}

std::string ReadFile(const std::filesystem::path& path)
{
    // If the file cannot be opened, the stream reads nothing and the result is the empty string. A
    // missing file then fails HoldsBytes by size.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Compared by size, then by content, so that a failure does not print the bytes.
::testing::AssertionResult HoldsBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Returning an AssertionResult lets EXPECT_TRUE print the path and the two sizes when they
    // differ.
    const std::string held = ReadFile(path);
    if (held.size() != bytes.size()) {
        return ::testing::AssertionFailure()
               << path << " holds " << held.size() << " bytes, not " << bytes.size();
    }
    if (held != bytes) {
        return ::testing::AssertionFailure() << path << " holds other bytes";
    }
    return ::testing::AssertionSuccess();
}

std::string Patterned(std::size_t size)
{
    // The expected bytes come from the same FaultServer::Pattern that the fault server serves.
    // Files put on nginx with Patterned therefore compare byte for byte with what either server
    // sends.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = FaultServer::Pattern(i);
    }
    return bytes;
}

// A 32-bit Windows 7 whose Internet Explorer reports `ieVersion`.
std::string RegistryWithInternetExplorer(const std::string& ieVersion)
{
    std::string text = SystemRegistryText(releases::kWindows7);
    // The dots are escaped so that only the literal version string in the Windows 7 registry text
    // is replaced. If the text did not hold it, the registry would come back unchanged.
    return std::regex_replace(text, std::regex("8\\.0\\.7601\\.17514"), ieVersion);
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    // Truncates to whole milliseconds on the steady clock, so changes to the wall clock cannot
    // skew the pause checks.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

class DownloadDialogTest : public GuiTest
{
protected:
    // A Windows 7 prefix for each test. Its registry is rewritten per case in the IE test, and it
    // holds the files that planted links point at.
    TestPrefix m_prefix{releases::kWindows7};
    TemporaryFolder m_stage;

    // The trailing backslash matters: the expected status texts join this directory and the
    // library name with nothing between them, e.g. StageDir() + "linked.dll".
    std::string StageDir() const { return WindowsPathOf(m_stage.Path()) + "\\"; }
    std::filesystem::path Staged(const std::string& name) const { return m_stage.Path() / name; }

    // Opens the dialog for `url` as the main window does, with "12KB" as the listed size.
    static int Run(CDownloadDlg& dlg, const std::string& url, const std::string& stageDir,
                   const std::function<void()>& script)
    {
        // The fields are set before RunModal because the dialog shows them as soon as it opens, as
        // the first test checks.
        dlg.m_strUrl = url;
        // The name is what follows the last '/', e.g. ".../m/msvcr71.dll" gives "msvcr71.dll". A
        // URL with no '/' gives npos + 1 == 0, which is the whole URL.
        dlg.m_strDllName = url.substr(url.rfind('/') + 1);
        dlg.m_strSize = "12KB";
        dlg.m_strStageDir = stageDir;
        return RunModal(dlg, script);
    }

    static std::string Text(const CDownloadDlg& dlg, int id) { return dlg.GetDlgItemText(id); }
    // Whether the control takes input, as the program set it; the widget the user sees
    // must show the same once the next frame is drawn.
    static bool Enabled(const CDownloadDlg& dlg, int id)
    {
        // Reads the state the program recorded, then waits for the Qt widget to match it. A
        // mismatch is reported, but the recorded state is still returned.
        const bool set = dlg.GetDlgItem(id)->IsWindowEnabled();
        EXPECT_TRUE(WaitFor([&] { return Control(dlg, id)->isEnabled() == set; }))
            << "control " << id << " is shown " << (set ? "disabled" : "enabled");
        return set;
    }

    // Presses "Download" and waits until the run has ended: completed, failed or refused.
    static void DownloadToTheEnd(CDownloadDlg& dlg)
    {
        Click(dlg, IDC_DOWNLOAD);
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::string status = Text(dlg, IDC_STATUS);
                // Stops on success or on any status ending with kExitHint. Runs that never reach
                // either fail after 30 seconds, and the last status is printed.
                return status == kCompleted || status.ends_with(kExitHint);
            },
            30000))
            << Text(dlg, IDC_STATUS);
    }

    // What the user sees catches up with the record at screen rate.
    static bool ShownEnabled(const CDownloadDlg& dlg, int id)
    {
        // Waits only for the widget to become enabled, not for the recorded state. Tests call this
        // before clicking a button that was just enabled.
        return WaitFor([&] { return Control(dlg, id)->isEnabled(); });
    }
};

TEST_F(DownloadDialogTest, OpensWithTheNameAndSizeAndTheFocusOnCancel)
{
    CDownloadDlg dlg;
    const int result = Run(dlg, Nginx().BaseUrl() + "m/msvcr71.dll", StageDir(), [&] {
        // Focus starts on Cancel, so a stray Enter or Space cannot start a download.
        EXPECT_EQ(FocusedControlId(), IDCANCEL);
        EXPECT_EQ(Text(dlg, IDC_DLL_NAME), "msvcr71.dll");
        EXPECT_EQ(Text(dlg, IDC_SIZE), "12KB");
        EXPECT_EQ(Text(dlg, IDC_URL), Nginx().BaseUrl() + "m/msvcr71.dll");
        EXPECT_EQ(Text(dlg, IDC_DOWNLOADED), "");
        EXPECT_EQ(Text(dlg, IDC_STATUS), kOpened);
        EXPECT_EQ(Text(dlg, IDC_DOWNLOAD), "Download");

        // Enter where no button has the focus is the dialog's OK: it changes nothing.
        QApplication::focusWidget()->clearFocus();
        // With the focus cleared, Return is taken as the dialog's OK. The dialog must stay open
        // with its opening status.
        Press(Qt::Key_Return);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(Text(dlg, IDC_STATUS), kOpened);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DownloadDialogTest, ACompletedDownloadShowsItsFiguresAndInstallEndsWithOk)
{
    struct Case
    {
        const char* name;
        std::size_t size;
        // Expected figures are whole kibibytes rounded down: 1000/1024 shows 0 KB, and 5000/1024 ≈
        // 4.88 shows 4 KB.
        const char* sizeText;  // 1013
        const char* downloaded;
        const char* percent;
        const char* button;
    };
    const Case cases[] = {
        {"small.dll", 1000, "0 KB", "0 KB", "100%", "Install DLL"},
        {"five.dll", 5000, "4 KB", "4 KB", "100%", "Install DLL"},
        {"large.dll", 3 * 1024 * 1024 + 100, "3072 KB", "3072 KB", "100%", "Install DLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = Patterned(c.size);
        Nginx().PutFile(std::string("files/download/others/") + c.name, bytes);
        CDownloadDlg dlg;
        const int result = Run(dlg, Nginx().BaseUrl() + "others/" + c.name, StageDir(), [&] {
            DownloadToTheEnd(dlg);
            EXPECT_EQ(Text(dlg, IDC_STATUS), kCompleted);
            EXPECT_EQ(Text(dlg, IDC_SIZE), c.sizeText);
            EXPECT_EQ(Text(dlg, IDC_DOWNLOADED), c.downloaded);
            EXPECT_EQ(Text(dlg, IDC_PERCENT), c.percent);
            EXPECT_TRUE(std::regex_match(Text(dlg, IDC_RATE), std::regex("[0-9]+ KB/Second")))
                << Text(dlg, IDC_RATE);
            // The progress position counts bytes, not percent, so at the end it equals the file
            // size.
            EXPECT_EQ(dlg.m_progress.GetPos(), static_cast<int>(c.size));
            EXPECT_EQ(Text(dlg, IDC_DOWNLOAD), c.button);
            EXPECT_EQ(Text(dlg, IDCANCEL), "Cancel");
            EXPECT_EQ(g_bDownloadOk, 1);
            EXPECT_TRUE(HoldsBytes(Staged(c.name), bytes));
            ASSERT_TRUE(ShownEnabled(dlg, IDC_DOWNLOAD));
            const auto pressed = std::chrono::steady_clock::now();
            // After a completed run, the same button now reads "Install DLL". Pressing it ends the
            // modal loop with IDOK, and the timing check requires that to happen within 400 ms.
            Click(dlg, IDC_DOWNLOAD);
            EXPECT_LT(MillisecondsSince(pressed), 400) << "Install DLL ends at once";
        });
        EXPECT_EQ(result, IDOK);
    }
}

// "Download" keeps the focus while it is disabled, as on the platform: the key that
// started the download presses nothing while it runs, not "Cancel", and presses
// "Install DLL" once that is enabled.
TEST_F(DownloadDialogTest, TheButtonThatStartedTheDownloadKeepsTheFocus)
{
    CDownloadDlg dlg;
    const int result = Run(dlg, Faulty().Url("/paced/60000/focus.dll"), StageDir(), [&] {
        // Focus starts on Cancel, so one Tab moves it to Download and Space presses Download.
        Press(Qt::Key_Tab);
        ASSERT_EQ(FocusedControlId(), IDC_DOWNLOAD);
        Press(Qt::Key_Space);
        // Waits until at least two 512-byte blocks have arrived, so the key presses below happen
        // while the worker is running.
        ASSERT_TRUE(WaitFor([&] { return dlg.m_progress.GetPos() >= 1024; }, 10000));
        EXPECT_NE(FocusedControlId(), IDCANCEL);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            Press(key);
        }
        // Neither Space nor Return reached Cancel, because the cancel flag is still 0.
        EXPECT_EQ(g_bCancel, 0);
        EXPECT_EQ(Text(dlg, IDCANCEL), "Cancel");
        // If all 60000 bytes had already arrived, the presses above would prove nothing about a
        // running download.
        EXPECT_LT(dlg.m_progress.GetPos(), 60000) << "the presses came too late to tell";
        ASSERT_TRUE(WaitFor([&] { return Text(dlg, IDC_STATUS) == kCompleted; }, 10000));
        ASSERT_TRUE(ShownEnabled(dlg, IDC_DOWNLOAD));
        EXPECT_EQ(FocusedControlId(), IDC_DOWNLOAD);
        // Space now presses "Install DLL", which is enabled and focused, so the run returns IDOK.
        Press(Qt::Key_Space);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(HoldsBytes(Staged("focus.dll"), Patterned(60000)));
}

TEST_F(DownloadDialogTest, CancelStopsBetweenBlocksAndLeavesNothingUnderTheName)
{
    CDownloadDlg dlg;
    const int result = Run(dlg, Faulty().Url("/paced/3000000/paced.dll"), StageDir(), [&] {
        Click(dlg, IDC_DOWNLOAD);
        ASSERT_TRUE(WaitFor([&] { return dlg.m_progress.GetPos() >= 2048; }, 10000));
        // During the run the button already reads "Install DLL" but stays disabled until the run
        // completes.
        EXPECT_EQ(Text(dlg, IDC_DOWNLOAD), "Install DLL");
        EXPECT_FALSE(Enabled(dlg, IDC_DOWNLOAD));

        const auto pressed = std::chrono::steady_clock::now();
        Click(dlg, IDCANCEL);
        // Click returns only after the cancel handling has finished, which takes at least two
        // seconds.
        EXPECT_GE(MillisecondsSince(pressed), 2000);
        EXPECT_EQ(g_bCancel, 1);
        EXPECT_EQ(Text(dlg, IDC_STATUS), "Canceled!");
        const int written = dlg.m_progress.GetPos();
        // The progress is a multiple of 512, so no partial block was counted, and it is below the
        // total, so the run really stopped early.
        EXPECT_EQ(written % 512, 0) << "whole blocks only";
        EXPECT_LT(written, 3000000);
    });
    EXPECT_EQ(result, IDCANCEL);
    // A cancelled run leaves the staging folder empty, with no partial file under the library's
    // name.
    EXPECT_TRUE(std::filesystem::is_empty(m_stage.Path()));
}

TEST_F(DownloadDialogTest, EscapeAndTheCloseBoxAreTheCancelCommandWithItsPause)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        // g_bCancel is a global that outlives each dialog, so it is reset before each case.
        g_bCancel = 0;
        CDownloadDlg dlg;
        auto pressed = std::chrono::steady_clock::now();
        const int result = Run(dlg, Nginx().BaseUrl() + "m/msvcr71.dll", StageDir(), [&] {
            // The start time is taken inside the script, so the measured time covers only the
            // press and the dialog's closing, not its opening.
            pressed = std::chrono::steady_clock::now();
            if (closeBox) {
                CloseBox(dlg);
            } else {
                Press(Qt::Key_Escape);
            }
        });
        // Escape and the close box take the same path as the Cancel button, with the same pause of
        // at least two seconds, even though no download was started.
        EXPECT_GE(MillisecondsSince(pressed), 2000);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(g_bCancel, 1);
    }
}

TEST_F(DownloadDialogTest, FailuresEndWithExitAndStageNothing)
{
    struct Case
    {
        const char* what;
        std::string url;
        // "Install DLL" appears only where some blocks arrived before the failure. Failures before
        // any byte leave "Download".
        const char* button;  // 1010 after the failure
    };
    const Case cases[] = {
        {"refused", Faulty().RefusedUrl("/refused.dll"), "Download"},
        {"not found", Nginx().BaseUrl() + "n/no-such-library.dll", "Download"},
        {"server error", Faulty().Url("/status/500/error.dll"), "Download"},
        {"reset after the first blocks", Faulty().Url("/reset/40000/3000/reset.dll"),
         "Install DLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDownloadDlg dlg;
        auto pressed = std::chrono::steady_clock::now();
        const int result = Run(dlg, c.url, StageDir(), [&] {
            DownloadToTheEnd(dlg);
            EXPECT_EQ(Text(dlg, IDC_STATUS), kDownloadError);
            EXPECT_EQ(Text(dlg, IDCANCEL), "Exit");
            EXPECT_EQ(Text(dlg, IDC_DOWNLOAD), c.button);
            // After a failure the button is disabled whatever it reads, so "Exit" is the only way
            // out.
            EXPECT_FALSE(Enabled(dlg, IDC_DOWNLOAD));
            EXPECT_EQ(g_bDownloadOk, 0);
            EXPECT_TRUE(std::filesystem::is_empty(m_stage.Path()));
            pressed = std::chrono::steady_clock::now();
            Click(dlg, IDCANCEL);
        });
        const long long paused = MillisecondsSince(pressed);
        // "Exit" after a failure pauses too, but for between 0.5 and 2 seconds, which is shorter
        // than Cancel's pause during a run.
        EXPECT_GE(paused, 500);
        EXPECT_LT(paused, 2000);
        EXPECT_EQ(result, IDCANCEL);
    }
}

// Over https the server must prove its name with a certificate of an authority the user
// trusts: the one the environment names here. Every other answer ends the run with
// "Exit", never falling back to an unchecked or plain connection.
TEST_F(DownloadDialogTest, OverHttpsOnlyAServerThatProvesItsNameIsDownloadedFrom)
{
    const std::string bytes = Patterned(5000);
    SecureNginx().PutFile("files/download/others/secure.dll", bytes);
    const std::string port = std::to_string(SecureNginx().Port());
    const std::string authority = SecureNginx().CertificateAuthority().string();
    // Cleared for the whole test, so only SSL_CERT_FILE, set per case below, names the authorities
    // the dialog may trust.
    const ScopedEnvironment otherBundle("CURL_CA_BUNDLE", nullptr);
    struct Case
    {
        const char* what;
        std::string url;
        const char* trusted;  // SSL_CERT_FILE; nullptr: the system's authorities
        bool completes;
    };
    const Case cases[] = {
        {"its own name, its authority trusted", SecureNginx().BaseUrl() + "others/secure.dll",
         authority.c_str(), true},
        {"its authority not trusted", SecureNginx().BaseUrl() + "others/secure.dll", nullptr,
         false},
        {"a certificate that has expired",
         "https://expired.download.quenmar.localhost:" + port + "/files/download/others/secure.dll",
         authority.c_str(), false},
        {"a name its certificate does not hold",
         "https://127.0.0.1:" + port + "/files/download/others/secure.dll", authority.c_str(),
         false},
        {"sent on to plain http",
         "https://download.quenmar.localhost:" + port +
             "/to-plain-http/files/download/others/secure.dll",
         authority.c_str(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set, or cleared when nullptr, for this case only; the scope restores the variable at the
        // end of each loop pass.
        const ScopedEnvironment trusted("SSL_CERT_FILE", c.trusted);
        CDownloadDlg dlg;
        const int result = Run(dlg, c.url, StageDir(), [&] {
            DownloadToTheEnd(dlg);
            if (c.completes) {
                EXPECT_EQ(Text(dlg, IDC_STATUS), kCompleted);
                EXPECT_TRUE(HoldsBytes(Staged("secure.dll"), bytes));
                ASSERT_TRUE(ShownEnabled(dlg, IDC_DOWNLOAD));
                Click(dlg, IDC_DOWNLOAD);
            } else {
                EXPECT_EQ(Text(dlg, IDC_STATUS), kDownloadError);
                EXPECT_EQ(Text(dlg, IDCANCEL), "Exit");
                EXPECT_EQ(g_bDownloadOk, 0);
                EXPECT_TRUE(std::filesystem::is_empty(m_stage.Path()));
                Click(dlg, IDCANCEL);
            }
        });
        // Only a completed run can end with IDOK; every refused connection ends through "Exit"
        // with IDCANCEL.
        EXPECT_EQ(result, c.completes ? IDOK : IDCANCEL);
        // Removing the staged file keeps the next case's empty-folder check meaningful.
        std::filesystem::remove(Staged("secure.dll"));
    }
}

// What arrives is no library, or more than a library: nothing of it is staged, and the
// user leaves with "Exit". Without a length, a body is held to four times the listed
// 12 KB and a mebibyte more: 1,097,728 bytes.
TEST_F(DownloadDialogTest, ABodyThatIsNoLibraryOrRunsPastItsBoundIsRefused)
{
    // A short HTML page, 34 bytes, stands in for a library. It arrives whole but shows as 0 KB and
    // is refused for its content.
    Nginx().PutFile("files/download/others/page.dll", "<html><body>Not here</body></html>");
    // An empty body shows no downloaded figure at all, not "0 KB".
    Nginx().PutFile("files/download/others/empty.dll", "");
    const std::string notALibrary =
        std::string("The file that the server sent is not a Windows library!") + kExitHint;
    struct Case
    {
        const char* what;
        std::string url;
        std::string status;
        const char* downloaded;  // 1014 at the end
    };
    const Case cases[] = {
        {"an error page sent as the file", Nginx().BaseUrl() + "others/page.dll", notALibrary,
         "0 KB"},
        {"an empty file", Nginx().BaseUrl() + "others/empty.dll", notALibrary, ""},
        // 2144 blocks of 512 bytes fill the bound exactly; the next one goes past it.
        {"a body without end", Faulty().Url("/chunked/5000000000/endless.dll"), kDownloadError,
         "1072 KB"},
        {"a body past its bound", Faulty().Url("/chunked/1097729/over.dll"), kDownloadError,
         "1072 KB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDownloadDlg dlg;
        Run(dlg, c.url, StageDir(), [&] {
            DownloadToTheEnd(dlg);
            EXPECT_EQ(Text(dlg, IDC_STATUS), c.status);
            EXPECT_EQ(Text(dlg, IDCANCEL), "Exit");
            EXPECT_EQ(Text(dlg, IDC_DOWNLOADED), c.downloaded);
            EXPECT_FALSE(Enabled(dlg, IDC_DOWNLOAD));
            EXPECT_EQ(g_bDownloadOk, 0);
            dlg.EndDialog(IDCANCEL);
        });
        // Checked after the dialog returns: each refused body, whole or cut off, leaves nothing
        // staged.
        EXPECT_TRUE(std::filesystem::is_empty(m_stage.Path()));
    }
    // One byte less is within the bound.
    CDownloadDlg dlg;
    // 1097728 bytes is exactly 2144 full blocks of 512, which is the largest chunked body this
    // test shows completing.
    Run(dlg, Faulty().Url("/chunked/1097728/within.dll"), StageDir(), [&] {
        DownloadToTheEnd(dlg);
        EXPECT_EQ(Text(dlg, IDC_STATUS), kCompleted);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(HoldsBytes(Staged("within.dll"), Patterned(1097728)));
}

namespace {

// A 32-bit Windows image's 88-byte head ("MZ", 0x40 at 0x3C, there "PE\0\0" and an i386
// COFF header) followed by 5000 times `fill`: 5088 bytes, ten blocks and a part.
std::string ImageFilledWith(char fill)
{
    std::string bytes(88, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    bytes[0x40] = 'P';
    bytes[0x41] = 'E';
    bytes[0x44] = 0x4c;
    bytes[0x45] = 0x01;
    // Both files share this 88-byte head and differ only in the fill byte, so their digests differ
    // while both still look like a library.
    return bytes + std::string(5000, fill);
}

}  // namespace

// The SHA-256 that the catalogue lists for the row decides whether what arrived is kept.
// The digests are sha256sum's of those files, made with
// { printf 'MZ%58s\x40\0\0\0PE\0\0\x4c\x01%18s' '' '' | tr ' ' '\0';
//   head -c 5000 /dev/zero | tr '\0' q; } | sha256sum
TEST_F(DownloadDialogTest, TheListedDigestKeepsOnlyTheFileTheCatalogueLists)
{
    const std::string listedBytes = ImageFilledWith('q');
    Nginx().PutFile("files/download/l/listed.dll", listedBytes);
    Nginx().PutFile("files/download/o/other.dll", ImageFilledWith('r'));
    const std::string listed = "ca3b85d20c4891981f61970c6e654cc5d86eb34ca1b032ed221632f9d1e22d82";
    const std::string notTheListedFile =
        std::string("The file that the server sent is not the one the catalogue lists!") +
        kExitHint;
    const std::string unusableDigest =
        std::string("The catalogue lists a SHA-256 for the DLL File that is not a valid one!") +
        kExitHint;
    struct Case
    {
        const char* what;
        const char* name;  // served from its letter's folder
        std::string sha256;
        std::string status;
        const char* downloaded;  // 1014 at the end
    };
    const Case cases[] = {
        {"the listed digest", "listed.dll", listed, kCompleted, "4 KB"},
        {"the listed digest in capitals", "listed.dll",
         "CA3B85D20C4891981F61970C6E654CC5D86EB34CA1B032ED221632F9D1E22D82", kCompleted, "4 KB"},
        {"no digest", "listed.dll", "", kCompleted, "4 KB"},
        // b8b53f99...fef2 is what other.dll has.
        {"other bytes than the listed ones", "other.dll", listed, notTheListedFile, "4 KB"},
        {"a digest one digit short", "listed.dll", listed.substr(1), unusableDigest, ""},
        {"a digest that is no hex", "listed.dll", "z" + listed.substr(1), unusableDigest, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool completes = c.status == kCompleted;
        CDownloadDlg dlg;
        // An empty digest means nothing is checked, as the "no digest" case shows by completing.
        dlg.m_strSha256 = c.sha256;
        // Each file is served from a folder named after its first letter: "listed.dll" is fetched
        // from BaseUrl() + "l/listed.dll".
        const std::string url = Nginx().BaseUrl() + c.name[0] + "/" + c.name;
        const int result = Run(dlg, url, StageDir(), [&] {
            DownloadToTheEnd(dlg);
            EXPECT_EQ(Text(dlg, IDC_STATUS), c.status);
            // A digest that is not 64 hex digits is refused with nothing counted, which is why the
            // figure is empty. A wrong but well-formed digest is refused only after all 5088
            // bytes, shown as 4 KB.
            EXPECT_EQ(Text(dlg, IDC_DOWNLOADED), c.downloaded);
            EXPECT_EQ(Text(dlg, IDCANCEL), completes ? "Cancel" : "Exit");
            EXPECT_EQ(g_bDownloadOk, completes ? 1 : 0);
            if (completes) {
                EXPECT_EQ(Text(dlg, IDC_DOWNLOAD), "Install DLL");
                // Every case that completes fetched listed.dll, so that name is checked and then
                // removed after each case.
                EXPECT_TRUE(HoldsBytes(Staged("listed.dll"), listedBytes));
                ASSERT_TRUE(ShownEnabled(dlg, IDC_DOWNLOAD));
                Click(dlg, IDC_DOWNLOAD);
            } else {
                EXPECT_FALSE(Enabled(dlg, IDC_DOWNLOAD));
                EXPECT_TRUE(std::filesystem::is_empty(m_stage.Path()));
                Click(dlg, IDCANCEL);
            }
        });
        EXPECT_EQ(result, completes ? IDOK : IDCANCEL);
        std::filesystem::remove(Staged("listed.dll"));
    }
}

TEST_F(DownloadDialogTest, ACompressedAnswerIsStagedAsTheLibraryItself)
{
    CDownloadDlg dlg;
    Run(dlg, Faulty().Url("/gzip/5000/msvcr71.dll"), StageDir(), [&] {
        DownloadToTheEnd(dlg);
        EXPECT_EQ(Text(dlg, IDC_STATUS), kCompleted);
        // The size shows the 5000 decompressed bytes rounded down to 4 KB, not the compressed
        // length on the wire.
        EXPECT_EQ(Text(dlg, IDC_SIZE), "4 KB");
        dlg.EndDialog(IDCANCEL);
    });
    // What is staged is the decompressed body.
    EXPECT_TRUE(HoldsBytes(Staged("msvcr71.dll"), Patterned(5000)));
}

TEST_F(DownloadDialogTest, AnInternetExplorer6IsRefusedAtEveryPress)
{
    struct Case
    {
        const char* version;
        bool refused;
    };
    const Case cases[] = {
        {"6.0.2900.2180", true},   {"5.50.4807.2300", false},  {"7.0.5730.13", false},
        {"8.0.7601.17514", false}, {"9.11.9600.18376", false},
    };
    Nginx().PutFile("files/download/others/ie.dll", Patterned(600));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The registry is rewritten before each dialog is made, so each case sees only its own IE
        // version.
        m_prefix.WriteSystemRegistry(RegistryWithInternetExplorer(c.version));
        CDownloadDlg dlg;
        Run(dlg, Nginx().BaseUrl() + "others/ie.dll", StageDir(), [&] {
            // A refused version is pressed twice, to show that the refusal comes at every press.
            // The other versions are pressed once and left to complete.
            for (int press = 0; press < (c.refused ? 2 : 1); ++press) {
                Click(dlg, IDC_DOWNLOAD);
                if (c.refused) {
                    EXPECT_EQ(Text(dlg, IDC_STATUS), kUpgrade);
                    EXPECT_EQ(Text(dlg, IDCANCEL), "Exit");
                    EXPECT_EQ(Text(dlg, IDC_DOWNLOAD), "Download");
                    // A refusal leaves "Download" enabled, unlike a failed download, so the user
                    // can press again.
                    EXPECT_TRUE(Enabled(dlg, IDC_DOWNLOAD));
                }
            }
            if (!c.refused) {
                ASSERT_TRUE(WaitFor([&] { return Text(dlg, IDC_STATUS) == kCompleted; }));
            }
            // Only a refused version leaves the staging folder without the library.
            EXPECT_EQ(std::filesystem::exists(Staged("ie.dll")), !c.refused);
            dlg.EndDialog(IDCANCEL);
        });
        std::filesystem::remove(Staged("ie.dll"));
    }
}

// The request as nginx logged it; the name keeps its space in the staging directory,
// where the install step looks for it.
TEST_F(DownloadDialogTest, TheRequestAsksTheServerItselfAndTheNameKeepsItsSpace)
{
    Nginx().PutFile("files/download/m/my lib.dll", Patterned(700));
    // Log entries already present are skipped, so Logged finds only this run's request.
    const std::size_t before = Nginx().AccessLog().size();
    CDownloadDlg dlg;
    Run(dlg, Nginx().BaseUrl() + "m/my lib.dll", StageDir(), [&] {
        DownloadToTheEnd(dlg);
        EXPECT_EQ(Text(dlg, IDC_STATUS), kCompleted);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(HoldsBytes(Staged("my lib.dll"), Patterned(700)));
    EXPECT_FALSE(std::filesystem::exists(Staged("my%20lib.dll")));
    // The space is sent percent-encoded as %20 but kept as a space in the staged file's name.
    const std::string requestLine = "GET /files/download/m/my%20lib.dll HTTP/1.1";
    const AccessRecord request = Nginx().Logged(before, requestLine);
    EXPECT_EQ(request.requestLine, requestLine);
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(request.userAgent, "Quenmar");
    EXPECT_EQ(request.cacheControl, "no-cache");
    EXPECT_EQ(request.pragma, "no-cache");
}

// An earlier download leaves g_bDownloadOk at 1; a new one must not take that for its own
// success and let the button be pressed while it writes.
TEST_F(DownloadDialogTest, AnEarlierDownloadsFlagDoesNotFreeTheButtonOfARunningOne)
{
    // Stands in for a completed earlier run, since the flag is a global that outlives each dialog.
    g_bDownloadOk = 1;
    CDownloadDlg dlg;
    Run(dlg, Faulty().Url("/paced/3000000/stale.dll"), StageDir(), [&] {
        Click(dlg, IDC_DOWNLOAD);
        ASSERT_TRUE(WaitFor([&] { return dlg.m_progress.GetPos() >= 1024; }, 10000));
        EXPECT_FALSE(Enabled(dlg, IDC_DOWNLOAD));
        // Checked both in the program's record and in the widget, which Enabled alone would only
        // wait for.
        EXPECT_FALSE(Control(dlg, IDC_DOWNLOAD)->isEnabled());
        dlg.EndDialog(IDCANCEL);
    });
}

// Cancel, or the dialog's going, wakes a worker that waits for a server holding its
// answer or its body back: it lets go of the connection at once, not when the server
// goes on or after the minute a stall may last, stages nothing, and the same library can
// be downloaded again right away.
TEST_F(DownloadDialogTest, CancelWakesAWorkerThatWaitsForTheServer)
{
    struct Case
    {
        const char* what;
        const char* target;
        // 0 means the server holds back its whole answer; 2048 means it sends four 512-byte blocks
        // and then stalls.
        int before;   // bytes shown before the wait
        bool cancel;  // else the dialog is ended
    };
    const Case cases[] = {
        {"answer held back, Cancel", "/hold/4000/held.dll", 0, true},
        {"body stalled, Cancel", "/stall/1000000/2048/held.dll", 2048, true},
        {"body stalled, the dialog ends", "/stall/1000000/2048/held.dll", 2048, false},
    };
    Nginx().PutFile("files/download/h/held.dll", Patterned(3000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::chrono::steady_clock::time_point pressed;
        CDownloadDlg dlg;
        const int result = Run(dlg, Faulty().Url(c.target), StageDir(), [&] {
            Click(dlg, IDC_DOWNLOAD);
            // Waits until the fault server is holding the connection, so the press below lands
            // while the worker is blocked.
            ASSERT_TRUE(Faulty().AwaitStall(std::chrono::seconds(10)));
            ASSERT_TRUE(WaitFor([&] { return dlg.m_progress.GetPos() == c.before; }, 10000));
            // Time runs from the press, or from EndDialog, to the moment the server sees the
            // client leave.
            pressed = std::chrono::steady_clock::now();
            if (!c.cancel) {
                dlg.EndDialog(IDCANCEL);
                return;
            }
            Click(dlg, IDCANCEL);
            EXPECT_EQ(Text(dlg, IDC_STATUS), "Canceled!");
        });
        EXPECT_EQ(result, IDCANCEL);
        // The server reports when the client let go of the held connection. It gives up after ten
        // seconds, which fails the next line.
        const auto left = Faulty().ClientLeftStall(std::chrono::seconds(10));
        ASSERT_TRUE(left) << "the worker kept the connection";
        const auto stopped =
            std::chrono::duration_cast<std::chrono::milliseconds>(*left - pressed).count();
        // The interval is printed to the test output for every case, not only when it fails.
        std::printf("worker stopped %lld ms after the press\n", static_cast<long long>(stopped));
        EXPECT_LT(stopped, 500);
        EXPECT_TRUE(std::filesystem::is_empty(m_stage.Path()));

        CDownloadDlg again;
        // The same library from nginx must complete at once. The cancelled run left no lock or
        // partial file that would get in the way.
        Run(again, Nginx().BaseUrl() + "h/held.dll", StageDir(), [&] {
            DownloadToTheEnd(again);
            EXPECT_EQ(Text(again, IDC_STATUS), kCompleted);
            again.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(HoldsBytes(Staged("held.dll"), Patterned(3000)));
        std::filesystem::remove(Staged("held.dll"));
    }
    // Releases any connections the fault server still holds, after every case has been checked.
    Faulty().ReleaseStalled();
}

// The staged file cannot be made or written, or its name is no plain file name: the
// user is told why and leaves with "Exit". A link planted under the library's name is
// neither written through nor replaced.
TEST_F(DownloadDialogTest, AStagingFileThatCannotBeWrittenEndsWithExit)
{
    const auto victim = m_prefix.Path() / "victim.txt";
    m_prefix.WriteFile("victim.txt", "precious");
    // Both links are planted before any case runs, one to an existing file and one to a path that
    // does not exist.
    std::filesystem::create_symlink(victim, Staged("linked.dll"));
    std::filesystem::create_symlink(m_prefix.Path() / "nowhere.txt", Staged("dangling.dll"));
    struct Case
    {
        const char* what;
        std::string stageDir;
        std::string url;
        std::string status;
    };
    const Case cases[] = {
        {"missing folder", StageDir() + "missing\\", Nginx().BaseUrl() + "m/msvcr71.dll",
         StageDir() + "missing\\msvcr71.dll cannot be opened: the folder does not exist." +
             kExitHint},
        {"full disk", "Z:\\dev\\", Faulty().Url("/generated/4000/full"),
         std::string("Z:\\dev\\full cannot be written: the disk is full.") + kExitHint},
        {"link to a file", StageDir(), Faulty().Url("/generated/4000/linked.dll"),
         StageDir() + "linked.dll cannot be written: a link stands under its name." + kExitHint},
        {"dangling link", StageDir(), Faulty().Url("/generated/4000/dangling.dll"),
         StageDir() + "dangling.dll cannot be written: a link stands under its name." + kExitHint},
        {"no plain file name", StageDir(), Faulty().Url("/generated/4000/a:b.dll"),
         std::string("The DLL File name \"a:b.dll\" cannot be saved!") + kExitHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDownloadDlg dlg;
        Run(dlg, c.url, c.stageDir, [&] {
            DownloadToTheEnd(dlg);
            EXPECT_EQ(Text(dlg, IDC_STATUS), c.status);
            EXPECT_EQ(Text(dlg, IDCANCEL), "Exit");
            EXPECT_FALSE(Enabled(dlg, IDC_DOWNLOAD));
            EXPECT_EQ(g_bDownloadOk, 0);
            dlg.EndDialog(IDCANCEL);
        });
    }
    // After all cases: the linked file is unchanged, the dangling link's target was not created,
    // and both links are still links.
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_FALSE(std::filesystem::exists(m_prefix.Path() / "nowhere.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(Staged("linked.dll")));
    EXPECT_TRUE(std::filesystem::is_symlink(Staged("dangling.dll")));
}

// The staged file takes its name only when it is finished: a link planted meanwhile makes
// that last step fail, and the failure is reported like any other, with "Exit".
TEST_F(DownloadDialogTest, AFileThatCannotTakeItsNameAtTheEndIsReported)
{
    const auto victim = m_prefix.Path() / "victim.txt";
    m_prefix.WriteFile("victim.txt", "precious");
    CDownloadDlg dlg;
    Run(dlg, Faulty().Url("/paced/20480/late.dll"), StageDir(), [&] {
        Click(dlg, IDC_DOWNLOAD);
        // The link is planted after the first blocks arrive but before the 20480-byte body is
        // finished, so it exists only for the final naming step.
        ASSERT_TRUE(WaitFor([&] { return dlg.m_progress.GetPos() >= 1024; }, 10000));
        std::filesystem::create_symlink(victim, Staged("late.dll"));
        // Waits for the failure status, since the link only matters at the end of the run.
        ASSERT_TRUE(WaitFor([&] { return Text(dlg, IDC_STATUS).ends_with(kExitHint); }, 10000));
        EXPECT_EQ(
            Text(dlg, IDC_STATUS),
            StageDir() + "late.dll cannot be written: a link stands under its name." + kExitHint);
        EXPECT_EQ(Text(dlg, IDCANCEL), "Exit");
        EXPECT_FALSE(Enabled(dlg, IDC_DOWNLOAD));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(ReadFile(victim), "precious");
    // The link was neither followed nor replaced by the finished file.
    EXPECT_TRUE(std::filesystem::is_symlink(Staged("late.dll")));
}

TEST_F(DownloadDialogTest, WithoutALengthTheFiguresStaySensible)
{
    CDownloadDlg dlg;
    Run(dlg, Faulty().Url("/chunked/3000/chunked.dll"), StageDir(), [&] {
        DownloadToTheEnd(dlg);
        EXPECT_EQ(Text(dlg, IDC_STATUS), kCompleted);
        // Without a length, the size is what arrived: 3000 / 1024 rounds down to 2 KB.
        EXPECT_EQ(Text(dlg, IDC_SIZE), "2 KB");
        EXPECT_EQ(Text(dlg, IDC_DOWNLOADED), "2 KB");
        // With no total to divide by, the percent stays at 0% rather than going past 100%.
        EXPECT_EQ(Text(dlg, IDC_PERCENT), "0%");
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_TRUE(HoldsBytes(Staged("chunked.dll"), Patterned(3000)));
}

}  // namespace
