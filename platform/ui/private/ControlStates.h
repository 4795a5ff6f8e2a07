#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// What each control of a dialog holds, as the program last set it: its text, whether it
// is enabled, a progress bar's range and position. Any thread reads it here. A change on
// the user-interface thread is drawn at once; a worker's change is recorded, in order,
// and drawn with the next frame, so a worker that changes controls after every block it
// downloads pays for a lock, not for a round trip to the user-interface thread.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ControlStates;
class WindowLink;

struct ControlState
{
    ControlStates* hub = nullptr;
    int id = 0;
    QWidget* widget = nullptr;
    WindowLink* link = nullptr;
    // Guarded by the hub's lock.
    std::string text;
    bool enabled = true;
    int lower = 0;
    int upper = 100;
    int position = 0;
    unsigned undrawn = 0;  // the parts changed by a worker since the last frame
    // User-interface thread only: a control keeps the focus while it is disabled, as on
    // the platform. Qt cannot leave it on a disabled widget, so the dialog holds it
    // meanwhile, and it goes back on enabling unless the user has moved it since.
    bool keepsFocus = false;
    QPointer<QWidget> focusHandedTo;
};

class ControlStates : public QObject
{
    Q_OBJECT

public:
    // The parts of a control that a change may touch.
    enum Part : unsigned
    {
        kText = 1,
        kEnabled = 2,
        kProgress = 4
    };

    explicit ControlStates(QWidget* window);
    ~ControlStates() override;

    // While the window is built, on the user-interface thread; the set is fixed afterwards.
    ControlState* Add(int id, QWidget* widget, WindowLink* link);
    // Any thread.
    ControlState* Find(int id) const;

    std::string Text(const ControlState& state) const;
    void SetText(ControlState& state, std::string text);
    bool Enabled(const ControlState& state) const;
    void SetEnabled(ControlState& state, bool enable);
    void SetRange(ControlState& state, int lower, int upper);
    // The position held to the range; returns the previous one.
    int SetPosition(ControlState& state, int position);
    int Position(const ControlState& state) const;

    // The user changed the text (typing in an edit): the record follows, unless a
    // worker's newer text waits to be drawn.
    void TextShown(ControlState& state, std::string text);

private:
    // With the lock held, after `state` changed: draws it now on the user-interface
    // thread, or marks it for the next frame.
    void Changed(ControlState& state, unsigned parts, std::unique_lock<std::mutex>& lock);
    // Invoked by name from a worker: the call leaves no object of ours for the two
    // threads to share.
    Q_INVOKABLE void ScheduleFrame();
    void DrawFrame();

    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<ControlState>> m_states;
    bool m_framePending = false;  // guarded by m_lock
    QElapsedTimer m_sinceFrame;   // user-interface thread only
};
