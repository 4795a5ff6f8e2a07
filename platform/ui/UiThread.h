#pragma once
// Work on windows happens on the user-interface thread. A call from another thread is
// carried out there, in order, and the caller waits for it, as a message sent to a
// window would be.

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <type_traits>

// A worker may change a window after every few hundred bytes it downloads: its window
// repaints at screen rate, not after every change.
void RepaintAtScreenRate(QWidget* widget);

template <class Work>
auto OnUiThread(QWidget* widget, Work&& work) -> decltype(work())
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        return work();
    }
    const QPointer<QWidget> target = widget;
    auto onUiThread = [&] {
        RepaintAtScreenRate(target);
        return work();
    };
    if constexpr (std::is_void_v<decltype(work())>) {
        QMetaObject::invokeMethod(application, onUiThread, Qt::BlockingQueuedConnection);
    } else {
        decltype(work()) result{};
        QMetaObject::invokeMethod(
            application, [&] { result = onUiThread(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}
