#pragma once
// The tie between a download dialog and the worker it started. The worker touches the
// dialog only while it holds the tie, and the dialog cuts the tie before its window
// goes, so a worker still blocked in a read when the dialog closes never touches the
// closed dialog, nor writes another byte of its file.

#include <atomic>
#include <mutex>

class CDownloadDlg;

class DialogTie
{
public:
    explicit DialogTie(CDownloadDlg& dialog) : m_dialog(&dialog) {}

    // The dialog for as long as the hold lives; null once the tie is cut.
    class Hold
    {
    public:
        explicit Hold(DialogTie& tie) : m_lock(tie.m_mutex), m_dialog(tie.m_dialog) {}
        CDownloadDlg* operator->() const { return m_dialog; }
        CDownloadDlg& operator*() const { return *m_dialog; }
        explicit operator bool() const { return m_dialog != nullptr; }

    private:
        std::unique_lock<std::mutex> m_lock;
        CDownloadDlg* m_dialog;
    };

    // Worker side. A hold lasts a step of the worker, never a network read.
    Hold Take() { return Hold(*this); }

    // Dialog side: waits for a worker's step in progress, then lets go of the dialog.
    void Cut()
    {
        std::lock_guard guard(m_mutex);
        m_dialog = nullptr;
    }

    // Worker side, once its local file is closed, whichever way the run ended: nothing
    // writes the staged file any more, so it may be installed or downloaded anew.
    void DoneWriting() { m_writing = false; }
    bool Writing() const { return m_writing; }

private:
    std::mutex m_mutex;
    CDownloadDlg* m_dialog;
    std::atomic<bool> m_writing{true};
};
