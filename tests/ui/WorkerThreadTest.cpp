// A worker thread that changes a dialog's controls while the dialog runs: every reader
// sees each change at once and in order, the window draws the latest at screen rate,
// and the worker never waits for the user-interface thread.

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "TestDialog.h"
#include "platform/ui/Thread.h"
#include "tests/support/GuiTest.h"

namespace {

constexpr int kBlocks = 500;

struct Job
{
    explicit Job(TestDialog* worksOn) : dialog(worksOn) {}
    TestDialog* dialog;
    std::promise<void> finished;
    int readBackMismatches = 0;
    bool ranPastTheEnd = false;
    bool stackUnwound = false;
};

struct UnwindProbe
{
    bool* unwound;
    ~UnwindProbe() { *unwound = true; }
};

unsigned Worker(void* param)
{
    auto* job = static_cast<Job*>(param);
    UnwindProbe probe{&job->stackUnwound};
    CWnd* install = job->dialog->GetDlgItem(IDC_START);
    job->dialog->m_progress.SetRange32(0, kBlocks);
    for (int block = 1; block <= kBlocks; ++block) {
        job->dialog->m_progress.SetPos(block);
        const std::string downloaded = std::to_string(block) + " KB";
        job->dialog->SetDlgItemText(IDC_DONE, downloaded);
        install->SetWindowText("Install DLL");
        if (job->dialog->GetDlgItemText(IDC_DONE) != downloaded ||
            job->dialog->m_progress.GetPos() != block) {
            ++job->readBackMismatches;
        }
    }
    install->EnableWindow(true);
    job->dialog->SetDlgItemText(IDC_STATUS, job->dialog->GetDlgItemText(IDC_DONE) + " done");
    job->finished.set_value();
    AfxEndThread(0);
    job->ranPastTheEnd = true;
    return 0;
}

class WorkerThreadTest : public GuiTest
{
};

// The user-interface thread does not look at events until the worker has finished: a
// worker that waited for it to carry a change out would never finish.
TEST_F(WorkerThreadTest, AWorkerChangesControlsWithoutWaitingForTheWindow)
{
    TestDialog dlg(IDD_PROBE_PROGRESS);
    Job job(&dlg);
    std::vector<int> drawn;
    RunModal(dlg, [&] {
        auto* downloaded = static_cast<QLineEdit*>(Control(dlg, IDC_DONE));
        QObject::connect(downloaded, &QLineEdit::textChanged, [&](const QString& text) {
            drawn.push_back(text.section(' ', 0, 0).toInt());
        });
        dlg.GetDlgItem(IDC_START)->EnableWindow(false);
        ASSERT_NE(AfxBeginThread(Worker, &job), nullptr);
        ASSERT_EQ(job.finished.get_future().wait_for(std::chrono::seconds(30)),
                  std::future_status::ready);

        // Every reader sees the last change before it is drawn.
        EXPECT_EQ(job.readBackMismatches, 0);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_START), "Install DLL");
        EXPECT_TRUE(dlg.GetDlgItem(IDC_START)->IsWindowEnabled());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), "500 KB done");
        EXPECT_EQ(dlg.m_progress.GetPos(), 500);

        // The window catches up with the next frame.
        auto* install = static_cast<QPushButton*>(Control(dlg, IDC_START));
        auto* bar = static_cast<QProgressBar*>(Control(dlg, IDC_BAR));
        EXPECT_TRUE(WaitFor([&] { return downloaded->text() == "500 KB"; }));
        EXPECT_EQ(install->text(), "Install DLL");
        EXPECT_TRUE(install->isEnabled());
        EXPECT_EQ(bar->maximum(), 500);
        EXPECT_EQ(bar->value(), 500);
        ASSERT_TRUE(WaitFor([&] { return job.stackUnwound; }));
        dlg.EndDialog(IDCANCEL);
    });
    // Drawn at screen rate: fewer frames than changes, never out of order.
    ASSERT_FALSE(drawn.empty());
    EXPECT_LT(drawn.size(), static_cast<size_t>(kBlocks));
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    EXPECT_EQ(drawn.back(), 500);
    EXPECT_FALSE(job.ranPastTheEnd) << "AfxEndThread does not return";
}

// A change made on the user-interface thread after a worker's is the one that stays,
// even while the worker's is still waiting to be drawn.
TEST_F(WorkerThreadTest, ALaterChangeOnTheWindowsThreadWinsOverAnUndrawnOne)
{
    TestDialog dlg(IDD_PROBE_PROGRESS);
    RunModal(dlg, [&] {
        std::thread([&] { dlg.SetDlgItemText(IDC_STATUS, "from the worker"); }).join();
        dlg.SetDlgItemText(IDC_STATUS, "from the window");
        // A frame drawn after both: it carries every undrawn change there is.
        std::thread([&] { dlg.SetDlgItemText(IDC_DONE, "frame"); }).join();
        ASSERT_TRUE(WaitFor([&] { return Control(dlg, IDC_DONE)->property("text") == "frame"; }));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), "from the window");
        EXPECT_EQ(Control(dlg, IDC_STATUS)->property("quenmarText").toString(), "from the window");
        dlg.EndDialog(IDCANCEL);
    });
}

}  // namespace
