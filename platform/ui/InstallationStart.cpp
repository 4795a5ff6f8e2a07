#include "platform/ui/private/InstallationStart.h"

#include <QEventLoop>
#include <thread>

#include "platform/os/InstallationMaking.h"

std::unique_ptr<BusyWindow> MakeInstallationAtStart()
{
    const auto folder = InstallationThatWineMakes();
    if (!folder) {
        MakeMissingInstallation();  // there already, or written at once
        return nullptr;
    }
    auto window =
        std::make_unique<BusyWindow>(QObject::tr("Wine is making the Windows installation in %1.\n"
                                                 "This happens once and takes a minute or less.")
                                         .arg(QString::fromStdString(*folder)));
    // The making blocks: it runs beside the event loop, which keeps the window drawn.
    QEventLoop loop;
    std::thread making([&loop] {
        MakeMissingInstallation();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    window->show();
    loop.exec();
    making.join();
    return window;
}
