#include "platform/ui/UiThread.h"

#include <QTimer>

namespace {
constexpr int kScreenFrameMs = 16;
}  // namespace

void RepaintAtScreenRate(QWidget* widget)
{
    if (!widget || !widget->updatesEnabled()) {
        return;
    }
    widget->setUpdatesEnabled(false);
    // Painted there and then: a queued repaint would wait behind the worker's next change.
    QTimer::singleShot(kScreenFrameMs, widget, [widget] {
        widget->setUpdatesEnabled(true);
        widget->repaint();
    });
}
