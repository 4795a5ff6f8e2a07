#include "platform/ui/private/InstallationStart.h"

#include <QEventLoop>
#include <system_error>
#include <thread>

#include "platform/os/InstallationMaking.h"

std::unique_ptr<BusyWindow> MakeInstallationAtStart()
{
    const auto folder = InstallationThatWineMakes();
    if (!folder) {
        MakeMissingInstallation();  // there already, or written at once
        return nullptr;
    }
    // The folder on a line of its own: a path breaks badly at its slashes.
    const QString text = QObject::tr(
                             "Wine is making the Windows installation in\n%1\n"
                             "This happens once and takes a minute or less.")
                             .arg(QString::fromStdString(*folder));
    auto window = std::make_unique<BusyWindow>(text);
    // The making blocks: it runs beside the event loop, which keeps the window drawn. It
    // starts first, with its line on standard error, and the window follows.
    QEventLoop loop;
    std::thread making;
    try {
        making = std::thread([&loop] {
            MakeMissingInstallation();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        window->show();
        MakeMissingInstallation();  // no thread to spare: the window stands still meanwhile
        return window;
    }
    window->show();
    loop.exec();
    making.join();
    return window;
}
