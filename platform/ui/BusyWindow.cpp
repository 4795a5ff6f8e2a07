/*
 * A busy notice: a dialog-style window titled with the application's name, holding an information
 * icon, a message and a progress bar with no end. It watches the events of every object in the
 * application and hides itself the first time any other window is shown, then stops watching. It
 * ignores close requests, so it stays up until code hides or deletes it.
 */
#include "platform/ui/private/BusyWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/os/AppName.h"

BusyWindow::BusyWindow(const QString& text)
{
    setObjectName(busy_window::kObjectName);
    setWindowTitle(QString::fromStdString(AfxGetAppName()));
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar with no close, minimise or
    // maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()
                        ->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this)
                        .pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* message = new QLabel(text);
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);  // no end known: the bar moves to and fro
    bar->setTextVisible(false);

    auto* content = new QVBoxLayout;
    content->addWidget(message);
    content->addWidget(bar);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);
    layout->addWidget(icon);
    layout->addLayout(content, 1);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A filter on the application sees the events of every object, so the Show event of any other
    // window reaches eventFilter.
    qApp->installEventFilter(this);
}

BusyWindow::~BusyWindow()
{
    qApp->removeEventFilter(this);
}

bool BusyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Show also arrives for child widgets; only a window other than this one counts. Returning
    // false lets the event go on to its target.
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        hide();
        qApp->removeEventFilter(this);
    }
    return false;
}

void BusyWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}
