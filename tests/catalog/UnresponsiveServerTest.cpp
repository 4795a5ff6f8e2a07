// The Search command when the catalogue server stops answering without going away, as a
// hung process or a network that drops packets does: the window waits for one of the
// connection's time-outs, not for ever. Each test has a server of its own.

#include <signal.h>

#include <chrono>
#include <optional>
#include <thread>

#include "tests/catalog/CatalogueGuiTest.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The server's process stopped (SIGSTOP): its sockets stay open and its port still
// accepts connections, but nothing answers. It goes on (SIGCONT) when this ends, so that
// it can still be stopped, whatever the test did meanwhile.
class FrozenServer
{
public:
    explicit FrozenServer(int pid) : m_pid(pid) { EXPECT_EQ(kill(m_pid, SIGSTOP), 0); }
    ~FrozenServer() { kill(m_pid, SIGCONT); }
    FrozenServer(const FrozenServer&) = delete;
    FrozenServer& operator=(const FrozenServer&) = delete;

private:
    int m_pid;
};

using UnresponsiveServerTest = CatalogueGuiTest;

// The connect time-out is 10 s; the bounds leave room for a busy machine.
TEST_F(UnresponsiveServerTest, ConnectGivesUpAfterItsTimeOutWithTheLibrarysText)
{
    LocalCatalogue catalogue;
    const FrozenServer frozen(catalogue.ServerPid());
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        auto box = AnswerNextMessageBox(IDOK);
        const auto start = Clock::now();
        Search(dlg, "msvcr71.dll");
        const auto waited = Clock::now() - start;

        EXPECT_TRUE(box->answered);
        // The port took the connection; the server never greeted it. 110 is ETIMEDOUT.
        EXPECT_EQ(box->text,
                  "Lost connection to server at 'handshake: reading initial communication "
                  "packet', system error: 110");
        EXPECT_GE(waited, 5s);
        EXPECT_LE(waited, 25s);
        EXPECT_FALSE(dlg.m_conn.m_bConnected);
        EXPECT_EQ(dlg.m_listResult.GetItemCount(), 0);
        EXPECT_FALSE(dlg.m_bFound);
    });
}

// The gated stream: once the server stands at the gate, it is frozen. The read time-out
// (30 s) ends the search as a lost connection does: the rows received stay listed, and no
// message box says more.
TEST_F(UnresponsiveServerTest, SearchGivesUpAfterTheReadTimeOutKeepingTheRowsSoFar)
{
    LocalCatalogue catalogue;
    ReplacedCatalogueTable table(catalogue, kGatedStreamTable);
    catalogue.Execute("DO GET_LOCK('stream gate', 0)");
    std::optional<FrozenServer> frozen;
    CMainDlg dlg;
    RunMainDialog(dlg, catalogue.Address(), [&] {
        Clock::time_point frozenAt;
        std::thread freezer([&] {
            EXPECT_NE(catalogue.AccountConnectionAtLock(), "")
                << "the search never reached the lock";
            frozenAt = Clock::now();
            frozen.emplace(catalogue.ServerPid());
        });
        Search(dlg, "stream.dll");
        const auto searchEnd = Clock::now();
        freezer.join();

        EXPECT_GE(searchEnd - frozenAt, 20s);
        EXPECT_LE(searchEnd - frozenAt, 50s);
        ExpectTheStreamSoFarListed(dlg);
    });
    // The server's connection for the search still waits at the gate: open it, so that
    // the statement ends and the catalogue table can be put back.
    frozen.reset();
    catalogue.Execute("DO RELEASE_LOCK('stream gate')");
}

}  // namespace
