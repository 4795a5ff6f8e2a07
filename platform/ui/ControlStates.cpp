/*
 * Keeps each control's text, enabled flag and progress range and position under one mutex, so that
 * any thread may read and change them, but touches the widgets only on the user-interface thread.
 * A change made there is drawn at once, outside the lock. A change from another thread only marks
 * its parts undrawn and queues ScheduleFrame once. ScheduleFrame waits until 16 ms have passed
 * since the last frame, and DrawFrame then draws every control's undrawn parts together. States
 * are held by unique_ptr, so the pointers that Add returns stay valid as the vector grows.
 */
#include "platform/ui/private/ControlStates.h"

#include <QApplication>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/ui/private/ControlText.h"

namespace {

constexpr qint64 kFrameMs = 16;

bool OnUserInterfaceThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // With no application object, every thread counts as the user-interface thread, so changes are
    // drawn at once.
    return !application || QThread::currentThread() == application->thread();
}

void SetEnabledKeepingFocus(ControlState& state, bool enabled)
{
    QWidget* widget = state.widget;
    if (!enabled && widget->hasFocus()) {
        // Qt would hand the focus on to the next control, where a second press of the key
        // that started a download would cancel it. The dialog itself holds the keys
        // instead: Space then reaches no control, Enter only the dialog's default button,
        // and Escape stays the cancel command, as with the focus on the disabled button.
        QWidget* window = widget->window();
        window->setFocus(Qt::OtherFocusReason);
        widget->setEnabled(false);
        // Remembers where the focus went, so that re-enabling can take it back.
        state.keepsFocus = true;
        state.focusHandedTo = window;
        return;
    }
    widget->setEnabled(enabled);
    if (enabled && state.keepsFocus) {
        state.keepsFocus = false;
        // The focus comes back only if it is still on the window; if the user has moved it since,
        // it stays where it is.
        if (QApplication::focusWidget() == state.focusHandedTo) {
            widget->setFocus(Qt::OtherFocusReason);
        }
    }
}

// The parts of a control's state to draw, copied out of the lock.
struct Drawn
{
    ControlState* state;
    QWidget* widget;
    unsigned parts;
    std::string text;
    bool enabled;
    int lower, upper, position;
};

// Copies the values under the lock so that Draw can run after the lock is released.
Drawn Snapshot(ControlState& state, unsigned parts)
{
    return {&state,        state.widget, parts,       state.text,
            state.enabled, state.lower,  state.upper, state.position};
}

void Draw(const Drawn& drawn)
{
    if (drawn.parts & ControlStates::kText) {
        SetControlText(drawn.widget, drawn.text);
    }
    if (drawn.parts & ControlStates::kEnabled) {
        SetEnabledKeepingFocus(*drawn.state, drawn.enabled);
    }
    // Progress parts are drawn only on a QProgressBar; for any other widget they are ignored.
    if (auto* bar = qobject_cast<QProgressBar*>(drawn.widget);
        bar && (drawn.parts & ControlStates::kProgress)) {
        bar->setRange(drawn.lower, drawn.upper);
        bar->setValue(drawn.position);
    }
}

}  // namespace

ControlStates::ControlStates(QWidget* window) : QObject(window)
{
    m_sinceFrame.start();
}

ControlStates::~ControlStates() = default;

ControlState* ControlStates::Add(int id, QWidget* widget, WindowLink* link)
{
    std::lock_guard guard(m_lock);
    auto state = std::make_unique<ControlState>();
    state->hub = this;
    state->id = id;
    state->widget = widget;
    state->link = link;
    state->text = GetControlText(widget);
    state->enabled = widget->isEnabled();
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        state->lower = bar->minimum();
        state->upper = bar->maximum();
        // A bar whose value lies below its minimum starts at the minimum.
        state->position = std::max(bar->value(), bar->minimum());
    }
    return m_states.emplace_back(std::move(state)).get();
}

ControlState* ControlStates::Find(int id) const
{
    std::lock_guard guard(m_lock);
    for (const auto& state : m_states) {
        if (state->id == id) {
            return state.get();
        }
    }
    return nullptr;
}

std::string ControlStates::Text(const ControlState& state) const
{
    std::lock_guard guard(m_lock);
    return state.text;
}

void ControlStates::SetText(ControlState& state, std::string text)
{
    std::unique_lock lock(m_lock);
    state.text = std::move(text);
    Changed(state, kText, lock);
}

bool ControlStates::Enabled(const ControlState& state) const
{
    std::lock_guard guard(m_lock);
    return state.enabled;
}

void ControlStates::SetEnabled(ControlState& state, bool enable)
{
    std::unique_lock lock(m_lock);
    state.enabled = enable;
    Changed(state, kEnabled, lock);
}

void ControlStates::SetRange(ControlState& state, int lower, int upper)
{
    std::unique_lock lock(m_lock);
    state.lower = lower;
    state.upper = upper;
    // A position outside the new range goes back to lower: position 50 after SetRange(0, 10)
    // becomes 0. An upper bound below lower counts as lower.
    if (state.position < lower || state.position > std::max(lower, upper)) {
        state.position = lower;
    }
    Changed(state, kProgress, lock);
}

int ControlStates::SetPosition(ControlState& state, int position)
{
    std::unique_lock lock(m_lock);
    const int previous = state.position;
    // std::max keeps clamp's low bound no higher than its high one. With range 0 to 100, position
    // 150 is stored as 100, and the old position is returned.
    state.position = std::clamp(position, state.lower, std::max(state.lower, state.upper));
    Changed(state, kProgress, lock);
    return previous;
}

int ControlStates::Position(const ControlState& state) const
{
    std::lock_guard guard(m_lock);
    return state.position;
}

void ControlStates::TextShown(ControlState& state, std::string text)
{
    std::lock_guard guard(m_lock);
    // The shown text is stored only if no text from a worker thread is still waiting to be drawn;
    // otherwise it would overwrite that newer text.
    if (!(state.undrawn & kText)) {
        state.text = std::move(text);
    }
}

void ControlStates::Changed(ControlState& state, unsigned parts, std::unique_lock<std::mutex>& lock)
{
    if (!OnUserInterfaceThread()) {
        state.undrawn |= parts;
        if (!m_framePending) {
            m_framePending = true;
            // The call is found by name, so ScheduleFrame must stay invokable. m_framePending, set
            // under the lock, makes sure only one call is queued per frame.
            QMetaObject::invokeMethod(this, "ScheduleFrame", Qt::QueuedConnection);
        }
        return;
    }
    // A worker's older change to the same part must not be drawn over this one.
    state.undrawn &= ~parts;
    const Drawn drawn = Snapshot(state, parts);
    // Drawing runs without the mutex held, so code that the widgets run while drawing may call
    // into the hub without deadlocking.
    lock.unlock();
    Draw(drawn);
}

void ControlStates::ScheduleFrame()
{
    // Five ms after the last frame the wait is 11 ms; 20 ms after it, the wait is 0.
    const qint64 wait = std::max<qint64>(0, kFrameMs - m_sinceFrame.elapsed());
    QTimer::singleShot(wait, this, &ControlStates::DrawFrame);
}

void ControlStates::DrawFrame()
{
    std::vector<Drawn> frame;
    {
        std::lock_guard guard(m_lock);
        for (const auto& state : m_states) {
            if (state->undrawn) {
                frame.push_back(Snapshot(*state, state->undrawn));
                state->undrawn = 0;
            }
        }
        // Cleared under the lock, so any change made after this point queues a new frame.
        m_framePending = false;
    }
    // The frame's time is counted from when drawing starts, so the next ScheduleFrame waits from
    // here.
    m_sinceFrame.restart();
    for (const Drawn& drawn : frame) {
        Draw(drawn);
    }
}
