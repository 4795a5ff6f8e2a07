// A worker thread that changes a dialog's controls while the dialog runs: every change
// is carried out, in order, before the worker goes on.

#include <QLineEdit>
#include <atomic>
#include <string>
#include <vector>

#include "TestDialog.h"
#include "platform/ui/Thread.h"
#include "tests/support/GuiTest.h"

namespace {

constexpr int kBlocks = 500;

struct Job
{
    TestDialog* dialog;
    std::atomic<bool> finished{false};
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
        job->dialog->SetDlgItemText(1014, std::to_string(block) + " KB");
        install->SetWindowText("Install DLL");
    }
    install->EnableWindow(true);
    job->dialog->SetDlgItemText(1018, job->dialog->GetDlgItemText(1014) + " done");
    job->finished = true;
    AfxEndThread(0);
    job->ranPastTheEnd = true;
    return 0;
}

class WorkerThreadTest : public GuiTest
{
};

TEST_F(WorkerThreadTest, ChangesFromAWorkerArriveInOrderBeforeItGoesOn)
{
    TestDialog dlg(130);
    Job job{&dlg};
    std::vector<std::string> shown;
    RunModal(dlg, [&] {
        auto* downloaded = static_cast<QLineEdit*>(Control(dlg, 1014));
        QObject::connect(downloaded, &QLineEdit::textChanged,
                         [&](const QString& text) { shown.push_back(text.toStdString()); });
        dlg.GetDlgItem(1010)->EnableWindow(false);
        ASSERT_NE(AfxBeginThread(Worker, &job), nullptr);
        ASSERT_TRUE(WaitFor([&] { return job.finished.load(); }, 30000));
        ASSERT_TRUE(WaitFor([&] { return job.stackUnwound; }));
        EXPECT_EQ(dlg.GetDlgItemText(1010), "Install DLL");
        EXPECT_TRUE(dlg.GetDlgItem(1010)->IsWindowEnabled());
        EXPECT_EQ(dlg.GetDlgItemText(1018), std::to_string(kBlocks) + " KB done");
        EXPECT_EQ(dlg.m_progress.GetPos(), kBlocks);
        dlg.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(shown.size(), static_cast<size_t>(kBlocks));
    for (int block = 1; block <= kBlocks; ++block) {
        ASSERT_EQ(shown[block - 1], std::to_string(block) + " KB");
    }
    EXPECT_FALSE(job.ranPastTheEnd) << "AfxEndThread does not return";
}

}  // namespace
