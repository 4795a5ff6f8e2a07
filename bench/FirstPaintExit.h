#pragma once
// Ends the process the moment the first top-level window has painted, so that a
// launcher can time "launch to main window shown" from outside. The window that shows
// while Wine makes the installation (platform/ui/private/BusyWindow.h names it so) is no
// main window: a start that makes one is timed to the window after it.

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

class FirstPaintExit : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            watched->objectName() != QLatin1String("quenmarBusyWindow")) {
            _exit(0);
        }
        return false;
    }
};

inline void InstallFirstPaintExit()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintExit);
}
