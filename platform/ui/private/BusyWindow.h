#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// A small window that tells the user why the program keeps them waiting, with a busy bar
// that moves while nothing else can show progress. It goes by itself as soon as another
// window of the program shows, so that the program's first window takes its place.

#include <QWidget>

class QString;

namespace busy_window {
// Its object name, by which tools that watch the program's windows tell it apart.
inline constexpr const char* kObjectName = "quenmarBusyWindow";
}  // namespace busy_window

class BusyWindow : public QWidget
{
public:
    explicit BusyWindow(const QString& text);
    ~BusyWindow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The wait cannot be cut short: closing the window would only hide why it goes on.
    void closeEvent(QCloseEvent* event) override;
};
