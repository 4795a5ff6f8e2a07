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
    CWnd* install = job->dialog->GetDlgItem(1010);
    job->dialog->m_progress.SetRange32(0, kBlocks);
    for (int block = 1; block <= kBlocks; ++block) {
        job->dialog->m_progress.SetPos(block);
        const std::string downloaded = std::to_string(block) + " KB";
        job->dialog->SetDlgItemText(1014, downloaded);
        install->SetWindowText("Install DLL");
        if (job->dialog->GetDlgItemText(1014) != downloaded ||
            job->dialog->m_progress.GetPos() != block) {
            ++job->readBackMismatches;
        }
    }
    install->EnableWindow(true);
    job->dialog->SetDlgItemText(1018, job->dialog->GetDlgItemText(1014) + " done");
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
    TestDialog dlg(130);
    Job job(&dlg);
    std::vector<int> drawn;
    RunModal(dlg, [&] {
        auto* downloaded = static_cast<QLineEdit*>(Control(dlg, 1014));
        QObject::connect(downloaded, &QLineEdit::textChanged, [&](const QString& text) {
            drawn.push_back(text.section(' ', 0, 0).toInt());
        });
        dlg.GetDlgItem(1010)->EnableWindow(false);
        ASSERT_NE(AfxBeginThread(Worker, &job), nullptr);
        ASSERT_EQ(job.finished.get_future().wait_for(std::chrono::seconds(30)),
                  std::future_status::ready);

        // Every reader sees the last change before it is drawn.
        EXPECT_EQ(job.readBackMismatches, 0);
        EXPECT_EQ(dlg.GetDlgItemText(1010), "Install DLL");
        EXPECT_TRUE(dlg.GetDlgItem(1010)->IsWindowEnabled());
        EXPECT_EQ(dlg.GetDlgItemText(1018), "500 KB done");
        EXPECT_EQ(dlg.m_progress.GetPos(), 500);

        // The window catches up with the next frame.
        auto* install = static_cast<QPushButton*>(Control(dlg, 1010));
        auto* bar = static_cast<QProgressBar*>(Control(dlg, 1017));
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
    TestDialog dlg(130);
    RunModal(dlg, [&] {
        std::thread([&] { dlg.SetDlgItemText(1018, "from the worker"); }).join();
        dlg.SetDlgItemText(1018, "from the window");
        // A frame drawn after both: it carries every undrawn change there is.
        std::thread([&] { dlg.SetDlgItemText(1014, "frame"); }).join();
        ASSERT_TRUE(WaitFor([&] { return Control(dlg, 1014)->property("text") == "frame"; }));
        EXPECT_EQ(dlg.GetDlgItemText(1018), "from the window");
        EXPECT_EQ(Control(dlg, 1018)->property("quenmarText").toString(), "from the window");
        dlg.EndDialog(IDCANCEL);
    });
}

}  // namespace
