/*
 * Builds a DialogWindow from a dialog template. BuildDialogWindow first sets up the window: its
 * flags, its link to the owner, its title, its font and its fixed size, and then attaches it to
 * the dialog. It then creates one widget per control template through MakeControl, converting each
 * dialog-unit rectangle to pixels with the units of the dialog's font. Record gives every control
 * its state and link, and tab order follows template order among controls that take tab focus.
 * Place positions the window last, because it needs the final size.
 */
#include "platform/ui/private/DialogBuilder.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include "platform/ui/Dialog.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/private/ControlText.h"
#include "platform/ui/private/DialogFont.h"
#include "platform/ui/private/DialogUnits.h"
#include "platform/ui/private/DialogWindow.h"
#include "platform/ui/private/EditBox.h"
#include "platform/ui/private/IconHandle.h"
#include "platform/ui/private/ListView.h"
#include "platform/ui/private/WidgetProperties.h"
#include "platform/ui/private/WindowLink.h"

namespace {

// The style bits that belong to the class rather than to the window.
constexpr uint32_t kClassStyleMask = 0xFFFF;

QWidget* MakePushButton(DialogWindow* window, const ControlTemplate& control)
{
    auto* button = new QPushButton(window);
    // Qt's auto-default is turned off, so the default frame comes only from setDefault here and
    // from the window's own framing as focus moves.
    button->setAutoDefault(false);
    const bool isDefault = control.style & BS_DEFPUSHBUTTON;
    button->setDefault(isDefault);
    if (isDefault) {
        // The window keeps this button, so Enter pressed outside any push button clicks it.
        window->SetDefaultButton(button);
    }
    const int id = control.id;
    // The id is captured by value, and a click routes it through the window to the dialog's
    // command handlers.
    QObject::connect(button, &QPushButton::clicked, window,
                     [window, id] { window->SendCommand(id); });
    return button;
}

QWidget* MakeEdit(DialogWindow* window, const ControlTemplate& control)
{
    auto* edit = new EditBox(window);
    // The edit gets a frame only when the control has WS_BORDER.
    edit->setFrame(control.style & WS_BORDER);
    // The platform draws a single-line edit's text at the top, not centred in the control.
    edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return edit;
}

QWidget* MakeStatic(DialogWindow* window, const ControlTemplate& control)
{
    auto* label = new QLabel(window);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the SS_LEFT type within SS_TYPEMASK wraps; every other static type keeps each line
    // unwrapped.
    label->setWordWrap((control.style & SS_TYPEMASK) == SS_LEFT);
    return label;
}

QWidget* MakeStaticIcon(DialogWindow* window, const ControlTemplate& control)
{
    auto* label = new QLabel(window);
    // Text that is not a decimal number converts to 0.
    const int groupId = QString::fromUtf8(control.text.data(), control.text.size()).toInt();
    // When no icon is found, the label stays empty.
    if (HICON icon = IconFromGroup(groupId)) {
        // An icon control shows the icon at the system icon size, whatever its rectangle.
        const int side = GetSystemMetrics(SM_CXICON);
        label->setPixmap(icon->icon.pixmap(side, side));
    }
    return label;
}

QWidget* MakeProgressBar(DialogWindow* window)
{
    auto* bar = new QProgressBar(window);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* MakeControl(DialogWindow* window, const ControlTemplate& control)
{
    switch (control.controlClass) {
        case ControlClass::PushButton:
            return MakePushButton(window, control);
        case ControlClass::Edit:
            return MakeEdit(window, control);
        case ControlClass::Static:
            return MakeStatic(window, control);
        case ControlClass::StaticIcon:
            return MakeStaticIcon(window, control);
        case ControlClass::ListView:
            // The list view receives only the low 16 class bits, without the window bits.
            return new ListView(window, control.style & kClassStyleMask);
        case ControlClass::ProgressBar:
            return MakeProgressBar(window);
    }
    return nullptr;
}

// Every control gets its CWnd and its record while the window is built, so that a worker
// can find and change it later without the user-interface thread.
void Record(DialogWindow* window, int id, QWidget* widget)
{
    WndForWidget(widget);
    WindowLink* link = WindowLink::Of(widget);
    // The state is stored under the control id, and the link points back to it so the widget can
    // reach its state.
    ControlState* state = window->States().Add(id, widget, link);
    link->SetState(state);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // textChanged fires for program-set text as well as typed text, so the hub sees every
        // change the box shows.
        QObject::connect(edit, &QLineEdit::textChanged, window, [state](const QString& text) {
            state->hub->TextShown(*state, text.toStdString());
        });
    }
}

Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& control)
{
    // These classes never take focus. Other controls get StrongFocus only with WS_TABSTOP; without
    // it they get ClickFocus, which lacks the TabFocus bit that BuildDialogWindow tests.
    if (control.controlClass == ControlClass::Static ||
        control.controlClass == ControlClass::StaticIcon ||
        control.controlClass == ControlClass::ProgressBar) {
        return Qt::NoFocus;
    }
    return (control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

Qt::WindowFlags WindowFlagsOf(const DialogTemplate& dialogTemplate)
{
    // A fixed frame without minimise or maximise boxes; the close box with the system menu.
    // An application window is a top-level window of its own, with its own taskbar entry.
    const bool appWindow = dialogTemplate.exStyle & WS_EX_APPWINDOW;
    // CustomizeWindowHint removes Qt's default decorations, so only the hints added below appear.
    Qt::WindowFlags flags = (appWindow ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    // Every bit of WS_CAPTION must be set; a partial match gives no title bar.
    if ((dialogTemplate.style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if (dialogTemplate.style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    return flags;
}

void Place(DialogWindow* window, const DialogTemplate& dialogTemplate, const DialogUnits& units)
{
    QWidget* owner = window->Owner();
    // Both x and y being 0 counts as a request for centring.
    const bool centred =
        (dialogTemplate.style & DS_CENTER) || (dialogTemplate.x == 0 && dialogTemplate.y == 0);
    // Client areas are placed; the frame goes around them.
    if (!centred) {
        // Without an owner, the offset is taken from the screen origin.
        const QPoint origin = owner ? owner->geometry().topLeft() : QPoint(0, 0);
        window->setGeometry(QRect(
            origin + QPoint(units.ToPixelsX(dialogTemplate.x), units.ToPixelsY(dialogTemplate.y)),
            window->size()));
        return;
    }
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // The window centres over the owner only when the owner exists and DS_CENTER is absent;
    // otherwise it centres on the available screen area. For example, a 300x200 window in a
    // 1920x1040 area gets (810, 420).
    const QRect area = owner && !(dialogTemplate.style & DS_CENTER) ? owner->geometry()
                                                                    : screen->availableGeometry();
    window->setGeometry(QRect(QPoint(area.x() + (area.width() - window->width()) / 2,
                                     area.y() + (area.height() - window->height()) / 2),
                              window->size()));
}

}  // namespace

DialogWindow* BuildDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, CWnd* owner)
{
    // The owner's top-level window is used; this is null when there is no owner or it has no
    // widget.
    QWidget* ownerWindow = owner && owner->Widget() ? owner->Widget()->window() : nullptr;
    auto* window = new DialogWindow(&dialog, dialogTemplate, ownerWindow);
    window->setWindowFlags(WindowFlagsOf(dialogTemplate));
    if (ownerWindow) {
        // The owner is no Qt parent, which would delete the window with it; the window
        // system still has to keep the window above its owner.
        window->winId();
        // winId forces native windows to be created, so both windowHandle calls return real
        // handles.
        ownerWindow->winId();
        window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    window->setProperty(widget_property::kStyle, dialogTemplate.style);
    window->setWindowTitle(
        QString::fromUtf8(dialogTemplate.caption.data(), dialogTemplate.caption.size()));

    const DialogFont dialogFont = DialogFontFor(
        QString::fromUtf8(dialogTemplate.fontFace.data(), dialogTemplate.fontFace.size()),
        dialogTemplate.fontPoints);
    window->setFont(dialogFont.font);
    const DialogUnits& units = dialogFont.units;
    // For example, a width of 200 units with baseX 7 gives 200 * 7 / 4 = 350 pixels.
    window->setFixedSize(units.ToPixelsX(dialogTemplate.width),
                         units.ToPixelsY(dialogTemplate.height));
    dialog.Attach(window);

    // This is the last widget that took tab focus; each new tab stop is chained after it.
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        const QRect pixels = units.ToPixels(control.rect);
        QWidget* widget = MakeControl(window, control);
        widget->setProperty(widget_property::kControlId, control.id);
        widget->setProperty(widget_property::kStyle, control.style);
        widget->setGeometry(pixels);
        // The template's position is kept and only the size is replaced.
        if (control.controlClass == ControlClass::StaticIcon) {
            // An icon control takes the size of its icon, from where the template puts it.
            widget->resize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
        }
        widget->setFocusPolicy(FocusPolicyOf(control));
        widget->setEnabled(!(control.style & WS_DISABLED));
        widget->setVisible(control.style & WS_VISIBLE);
        // An icon control's text is its group id, not a caption.
        if (control.controlClass != ControlClass::StaticIcon) {
            SetControlText(widget, std::string(control.text));
        }
        // Record runs after the widget is fully configured, so the state records a finished
        // control.
        Record(window, control.id, widget);
        // StrongFocus includes TabFocus, so only WS_TABSTOP controls join the chain.
        if (widget->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
        // The window installs its event filter on the control and keeps its style for finding the
        // first tab stop.
        window->AddControl(widget, control.style);
    }
    // Placement must follow setFixedSize, because centring uses the window's final size.
    Place(window, dialogTemplate, units);
    return window;
}
