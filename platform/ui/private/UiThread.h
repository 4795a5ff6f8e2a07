#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// Work on windows happens on the user-interface thread. A call from another thread is
// carried out there, in order, and the caller waits for it, as a message sent to a
// window would be. (A dialog's controls need none of this: see ControlStates.)

#include <QCoreApplication>
#include <QThread>
#include <type_traits>

template <class Work>
auto OnUiThread(Work&& work) -> decltype(work())
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        return work();
    }
    if constexpr (std::is_void_v<decltype(work())>) {
        QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
    } else {
        decltype(work()) result{};
        QMetaObject::invokeMethod(
            application, [&] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}
