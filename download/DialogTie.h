#pragma once
// The tie between a download dialog and the worker it started. The worker touches the
// dialog only while it holds the tie, and the dialog cuts the tie before its window
// goes, so a worker still blocked in a read when the dialog closes never touches the
// closed dialog, nor gives its file the library's name. Cancel and the cut also wake a
// worker that waits for the server, so that it lets go of its connection at once.

#include <atomic>
#include <functional>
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

    // Worker side: what ends its wait for the server, for as long as the object lives;
    // called at once when the worker is stopped already.
    class Waker
    {
    public:
        Waker(DialogTie& tie, std::function<void()> wake) : m_tie(tie)
        {
            std::lock_guard guard(m_tie.m_wakeMutex);
            m_tie.m_wake = std::move(wake);
            if (m_tie.m_stopped) {
                m_tie.m_wake();
            }
        }
        ~Waker()
        {
            std::lock_guard guard(m_tie.m_wakeMutex);
            m_tie.m_wake = nullptr;
        }
        Waker(const Waker&) = delete;
        Waker& operator=(const Waker&) = delete;

    private:
        DialogTie& m_tie;
    };

    // Dialog side: the user asked to stop. The worker's wait for the server ends now.
    void Stop()
    {
        std::lock_guard guard(m_wakeMutex);
        m_stopped = true;
        if (m_wake) {
            m_wake();
        }
    }

    // Worker side: whether the user stopped the worker or the dialog let go of it.
    bool Stopped()
    {
        std::lock_guard guard(m_wakeMutex);
        return m_stopped;
    }

    // Dialog side: stops the worker, waits for a step of it in progress, then lets go of
    // the dialog.
    void Cut()
    {
        Stop();
        std::lock_guard guard(m_mutex);
        m_dialog = nullptr;
    }

    // Worker side, once its local file is finished or dropped, whichever way the run
    // ended: nothing gives the staged name a file any more, so it may be installed or
    // downloaded anew.
    void DoneWriting() { m_writing = false; }
    bool Writing() const { return m_writing; }

private:
    std::mutex m_mutex;
    CDownloadDlg* m_dialog;
    std::mutex m_wakeMutex;
    std::function<void()> m_wake;  // guarded by m_wakeMutex
    bool m_stopped = false;        // guarded by m_wakeMutex
    std::atomic<bool> m_writing{true};
};
