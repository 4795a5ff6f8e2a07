// Quenmar for thousands of operations in one process, driven through its windows as a user
// drives them: searches, downloads that install or meet a fault, and a catalogue server
// that goes away and comes back. Leaks, descriptor creep and half-installed files show
// only after that many; the figures are printed for bench/run (see SoakTally.h).

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "download/DownloadServer.h"
#include "platform/os/PathMapping.h"
#include "tests/install/InstallTest.h"
#include "tests/soak/FaultRouter.h"
#include "tests/soak/SoakPlan.h"
#include "tests/soak/SoakTally.h"
#include "tests/support/FaultServer.h"
#include "tests/support/ScopedEnvironment.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kExitHint = " Click \"Exit\" Button Cancel Install!";
constexpr const char* kDownloadError = "Download Error! Click \"Exit\" Button Cancel Install!";
constexpr const char* kNotTheListedFile =
    "The file that the server sent is not the one the catalogue lists! Click \"Exit\" Button "
    "Cancel Install!";
// What the client library says when nothing listens at the catalogue's address, before the
// system's error number (111 when refused at once, 115 when the connect was under way).
constexpr const char* kConnectFailure = "Can't connect to server on '127.0.0.1' (";
// Longer than any download of the soak takes on a busy machine.
constexpr int kDownloadWaitMs = 30000;
// A worker that was canceled or failed finishes after its dialog has gone; its server
// connection and its thread go a moment later.
constexpr int kSettleWaitMs = 10000;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    return files;
}

// How the download dialog says it refused what the server sent.
std::string RefusalOf(Answer answer)
{
    return answer == Answer::wrongBody ? kNotTheListedFile : kDownloadError;
}

class Soak : public InstallTest
{
protected:
    void Run(const SoakLength& length);

private:
    void RunRound(CMainDlg& dlg, int round);
    // Searches `term`: the same term lists the same number of rows every time.
    void SearchAndCheck(CMainDlg& dlg, const std::string& term);
    // Searches while the catalogue server is down, answers the boxes, and starts it again.
    void SearchWhileCatalogueRestarts(CMainDlg& dlg, const std::string& term);
    void Install(CMainDlg& dlg, const std::string& name);
    void CancelStall(CMainDlg& dlg);
    void Refuse(CMainDlg& dlg, Answer answer);
    // Every library in the system directory is the served file; only `installed` is there.
    void CheckSystemDirectory(const std::string& installed);
    void CheckStagingDirectory();
    // Waits for descriptors and threads to come back to the start's, and measures.
    ProcessFigures SettledFigures() const;
    std::filesystem::path Served(const std::string& name) const;

    FaultServer m_faults;
    FaultRouter m_router{DownloadServer().BaseUrl(), m_faults};
    ScopedEnvironment m_downloadBase{kDownloadBaseVariable, m_router.BaseUrl().c_str()};
    TestPrefix m_prefix{releases::kWindows7x64};
    std::optional<ScopedCatalogueServer> m_catalogueAgain;
    std::map<std::string, int> m_rowsListed;
    std::filesystem::path m_staging;
    std::filesystem::path m_system;
    SoakTally m_tally;
};

void Soak::Run(const SoakLength& length)
{
    const auto began = Clock::now();
    const auto over = [&](int round) {
        return length.time ? Clock::now() - began >= *length.time : round >= length.rounds;
    };
    CMainDlg dlg;
    RunMainDialog(dlg, [&] {
        m_staging = UnixPathOf(dlg.m_strStageDir).value();
        m_system = UnixPathOf(dlg.m_strSystemDir).value();
        ASSERT_TRUE(FilesIn(m_staging).empty());
        ASSERT_TRUE(FilesIn(m_system).empty());
        // Each round is an event of a loop, as each of a user's actions is one of the
        // window's loop: what the program leaves to the loop (a closed window is deleted
        // once its own events are done) happens between rounds, as between a user's clicks.
        QEventLoop rounds;
        int round = 0;
        std::function<void()> nextRound = [&] {
            if (over(round) || HasFailure()) {
                m_tally.end = SettledFigures();
                rounds.quit();
                return;
            }
            if (round == kWarmUpRounds) {
                m_tally.start = ProcessFiguresNow();
            }
            if (round == kMemoryBaselineRound) {
                m_tally.baseline = ProcessFiguresNow().memory;
            }
            RunRound(dlg, round);
            m_tally.rounds = ++round;
            QTimer::singleShot(0, &rounds, nextRound);
        };
        QTimer::singleShot(0, &rounds, nextRound);
        rounds.exec();
    });
    m_tally.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    m_tally.Report(std::cout);
    EXPECT_TRUE(m_tally.TargetsMet()) << "a target was missed: see the bench lines";
}

void Soak::RunRound(CMainDlg& dlg, int round)
{
    for (int search = 0; search + 1 < kSearchesPerRound; ++search) {
        const std::string& term = SearchTerm(round, search);
        if (search == 0 && RestartsCatalogue(round)) {
            SearchWhileCatalogueRestarts(dlg, term);
        } else {
            SearchAndCheck(dlg, term);
        }
    }
    const std::string& name = InstalledName(round);
    SearchAndCheck(dlg, name);
    ClickRow(dlg.m_listResult, 0);

    const Answer answer = AnswerOfRound(round);
    m_router.AnswerWith(answer);
    const unsigned routedBefore = m_router.Routed(answer);
    switch (answer) {
        case Answer::library:
            Install(dlg, name);
            break;
        case Answer::stall:
            CancelStall(dlg);
            break;
        default:
            Refuse(dlg, answer);
            break;
    }
    EXPECT_EQ(m_router.Routed(answer), routedBefore + 1) << "round " << round;
    CheckStagingDirectory();
    CheckSystemDirectory({});
}

void Soak::SearchAndCheck(CMainDlg& dlg, const std::string& term)
{
    Search(dlg, term);
    ++m_tally.searches;
    const int listed = dlg.m_listResult.GetItemCount();
    const auto [first, _] = m_rowsListed.emplace(term, listed);
    EXPECT_GT(listed, 0) << "nothing listed for " << term;
    EXPECT_EQ(listed, first->second) << "another number of rows listed for " << term;
}

void Soak::SearchWhileCatalogueRestarts(CMainDlg& dlg, const std::string& term)
{
    Catalogue().Kill();
    auto connectFailure = AnswerNextMessageBox(IDOK);
    auto readError = AnswerNextMessageBox(IDOK);
    Search(dlg, term);
    ++m_tally.searches;
    EXPECT_TRUE(connectFailure->text.starts_with(kConnectFailure)) << connectFailure->text;
    EXPECT_EQ(readError->text, "Read Error");
    EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
    if (connectFailure->answered && connectFailure->text.starts_with(kConnectFailure)) {
        ++m_tally.connectFailureBoxes;
    }
    Catalogue().Restart();
    // The server may listen on another port now; the program reads it at every connect.
    m_catalogueAgain.reset();
    m_catalogueAgain.emplace(Catalogue().Address());
    ++m_tally.catalogueRestarts;
}

void Soak::Install(CMainDlg& dlg, const std::string& name)
{
    DownloadAndInstall(dlg);
    const auto windows = SuccessWindows();
    ASSERT_EQ(windows.size(), 1u) << name;
    EXPECT_EQ(windows[0]->GetDlgItemText(IDC_SUCCESS_TEXT),
              "Congratulation! The Missing DLL: " + name + " Error was Fixed!");
    CheckSystemDirectory(name);
    windows[0]->Widget()->activateWindow();
    QTest::keyClick(windows[0]->Widget(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([] { return SuccessWindows().empty(); })) << "the success window stays";
    std::filesystem::remove(m_system / name);
    ++m_tally.Met(Answer::library);
}

void Soak::CancelStall(CMainDlg& dlg)
{
    bool stalled = false;
    WhenModalOpens([&](CDialog& download) {
        Click(download, IDC_DOWNLOAD);
        stalled = WaitFor([&] { return m_faults.AwaitStall(0ms); }, kDownloadWaitMs);
        Click(download, IDCANCEL);
    });
    Click(dlg, IDC_DOWNLOAD_INSTALL);
    EXPECT_TRUE(stalled) << "the download never reached the stall";
    const bool left =
        WaitFor([&] { return m_faults.ClientLeftStall(0ms).has_value(); }, kSettleWaitMs);
    EXPECT_TRUE(left) << "the canceled download kept its connection to the server";
    if (stalled && left) {
        ++m_tally.Met(Answer::stall);
    }
}

void Soak::Refuse(CMainDlg& dlg, Answer answer)
{
    std::string status;
    WhenModalOpens([&](CDialog& download) {
        Click(download, IDC_DOWNLOAD);
        WaitFor([&] { return download.GetDlgItemText(IDC_STATUS).ends_with(kExitHint); },
                kDownloadWaitMs);
        status = download.GetDlgItemText(IDC_STATUS);
        Click(download, IDCANCEL);
    });
    Click(dlg, IDC_DOWNLOAD_INSTALL);
    EXPECT_EQ(status, RefusalOf(answer));
    EXPECT_TRUE(SuccessWindows().empty());
    if (status == RefusalOf(answer)) {
        ++m_tally.Met(answer);
    }
}

void Soak::CheckSystemDirectory(const std::string& installed)
{
    bool found = installed.empty();
    for (const auto& file : FilesIn(m_system)) {
        const std::string name = file.filename().string();
        if (ReadFile(file) != ReadFile(Served(name))) {
            ++m_tally.unequalLibraries;
            ADD_FAILURE() << file << " is not the file that the server sends";
        }
        if (name == installed) {
            found = true;
        } else {
            ADD_FAILURE() << file << " is in the system directory without a completed install";
            std::filesystem::remove(file);
        }
    }
    EXPECT_TRUE(found) << installed << " was not installed";
}

void Soak::CheckStagingDirectory()
{
    if (WaitFor([&] { return FilesIn(m_staging).empty(); }, kSettleWaitMs)) {
        return;
    }
    for (const auto& file : FilesIn(m_staging)) {
        ++m_tally.stagingLeftovers;
        ADD_FAILURE() << file << " was left in the staging directory";
        std::filesystem::remove(file);
    }
}

ProcessFigures Soak::SettledFigures() const
{
    WaitFor(
        [&] {
            const ProcessFigures now = ProcessFiguresNow();
            return now.descriptors == m_tally.start.descriptors &&
                   now.threads == m_tally.start.threads;
        },
        kSettleWaitMs);
    return ProcessFiguresNow();
}

std::filesystem::path Soak::Served(const std::string& name) const
{
    // Every name the soak installs begins with a letter: its folder is that letter.
    const char folder = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return DownloadServer().Dir() / "www" / "files" / "download" / std::string(1, folder) / name;
}

TEST_F(Soak, ThousandsOfOperationsInOneProcessLeaveNothingBehind)
{
    Run(SoakLength::FromEnvironment());
}

}  // namespace
