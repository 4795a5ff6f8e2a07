#include "platform/ui/private/DialogWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include "platform/os/MemoryArenas.h"
#include "platform/os/PathMapping.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/private/DialogHost.h"
#include "platform/ui/private/DropFilesData.h"
#include "platform/ui/private/IconHandle.h"
#include "platform/ui/private/WidgetProperties.h"
#include "platform/ui/private/WindowLink.h"

// Marks a handler of this window as running, so the window is not deleted under it.
class DialogWindow::Dispatching
{
public:
    explicit Dispatching(DialogWindow* window) : m_window(window) { ++m_window->m_dispatchDepth; }
    ~Dispatching() { --m_window->m_dispatchDepth; }
    Dispatching(const Dispatching&) = delete;
    Dispatching& operator=(const Dispatching&) = delete;

private:
    DialogWindow* m_window;
};

namespace {

// The dropped files' Windows paths; none when anything dropped is not a local file (a
// web address, a file of a remote share that the desktop has not mounted).
std::vector<std::string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            return {};
        }
        paths.push_back(WindowsPathOf(
            std::filesystem::path(QFile::encodeName(url.toLocalFile()).toStdString())));
    }
    return paths;
}

// A command posted to the window; Qt drops it with the window if that goes first.
class PostedCommand : public QEvent
{
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);
    explicit PostedCommand(int id) : QEvent(kType), id(id) {}
    const int id;
};

}  // namespace

DialogWindow::DialogWindow(CDialog* dialog, const DialogTemplate& dialogTemplate, QWidget* owner)
    : QWidget(nullptr), m_dialog(dialog), m_owner(owner), m_states(new ControlStates(this))
{
    if (dialogTemplate.style & WS_SYSMENU) {
        m_systemMenu = std::make_unique<CMenu>();
    }
}

DialogWindow::~DialogWindow() = default;

DialogWindow* DialogWindow::Of(const CWnd& wnd)
{
    return qobject_cast<DialogWindow*>(wnd.Widget());
}

std::vector<DialogWindow*> DialogWindow::OwnedWindows() const
{
    std::vector<DialogWindow*> owned;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialogWindow = qobject_cast<DialogWindow*>(window);
        if (dialogWindow && dialogWindow->m_owner == this && dialogWindow->m_dialog) {
            owned.push_back(dialogWindow);
        }
    }
    return owned;
}

void DialogWindow::AddControl(QWidget* control, uint32_t style)
{
    m_controls.emplace_back(control, style);
    control->installEventFilter(this);
}

void DialogWindow::FocusFirstTabStop()
{
    for (const auto& [control, style] : m_controls) {
        if ((style & WS_TABSTOP) && control->isVisibleTo(this) && control->isEnabled()) {
            m_initialFocus = control;
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QMenu* DialogWindow::OpenSystemMenu(const QPoint& globalPos)
{
    if (!m_systemMenu) {
        return nullptr;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName("systemMenu");
    menu->addAction("&Move")->setData(SC_MOVE);
    menu->addAction("&Close\tAlt+F4")->setData(SC_CLOSE);
    for (const CMenu::Item& item : m_systemMenu->Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
        } else {
            menu->addAction(QString::fromStdString(item.text))->setData(item.id);
        }
    }
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        const unsigned id = action->data().toUInt();
        // Carried out once the menu has closed, as a posted system command.
        QMetaObject::invokeMethod(
            this, [this, id] { SendSysCommand(id); }, Qt::QueuedConnection);
    });
    // The popup took the activation; the dialog is the active window again once it closes.
    connect(menu, &QMenu::aboutToHide, this, [this] { activateWindow(); });
    menu->popup(globalPos);
    return menu;
}

HICON DialogWindow::SetIcon(HICON icon, bool bigIcon)
{
    HICON& slot = bigIcon ? m_bigIcon : m_smallIcon;
    const HICON previous = slot;
    slot = icon;
    if (icon) {
        setWindowIcon(icon->icon);
    }
    return previous;
}

int DialogWindow::RunModal()
{
    Dispatching running(this);
    // The window manager keeps a modal window above its owner, which takes no input meanwhile.
    setWindowModality(Qt::WindowModal);
    if (!property(widget_property::kEnded).toBool()) {
        show();
        raise();
        activateWindow();
        QEventLoop loop;
        m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_modalLoop = nullptr;
    }
    hide();
    // Once the dialog's owner is done with it and back in its loop.
    QTimer::singleShot(0, qApp, ReturnFreedMemory);
    return m_result;
}

void DialogWindow::EndModal(int result)
{
    m_result = result;
    setProperty(widget_property::kEnded, true);
    if (m_modalLoop) {
        m_modalLoop->exit();
    } else {
        hide();
    }
}

void DialogWindow::SendCommand(int id)
{
    if (m_dialog) {
        Dispatching running(this);
        DialogHost::Command(*m_dialog, id);
    }
}

void DialogWindow::PostCommand(int id)
{
    // Behind everything queued before, at the lowest priority: a command posted as the
    // dialog starts runs once its window is shown and active, so what it opens opens
    // over the window.
    QCoreApplication::postEvent(this, new PostedCommand(id), Qt::LowEventPriority);
}

void DialogWindow::customEvent(QEvent* event)
{
    if (event->type() == PostedCommand::kType) {
        SendCommand(static_cast<PostedCommand*>(event)->id);
    }
}

void DialogWindow::SendSysCommand(unsigned id)
{
    if (m_dialog) {
        Dispatching running(this);
        DialogHost::SysCommand(*m_dialog, id, 0);
    }
}

void DialogWindow::TearDown()
{
    m_dialog = nullptr;
    if (m_modalLoop) {
        m_modalLoop->exit();
    }
    setProperty(widget_property::kEnded, true);
    hide();
    for (WindowLink* link : findChildren<WindowLink*>()) {
        delete link;
    }
    if (m_dispatchDepth > 0) {
        deleteLater();
    } else {
        delete this;
    }
}

void DialogWindow::PressDefaultButton()
{
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (focused && focused->window() == this) {
        focused->click();
    } else if (m_defaultButton) {
        if (m_defaultButton->isEnabled()) {
            m_defaultButton->click();
        }
    } else {
        SendCommand(IDOK);
    }
}

void DialogWindow::FrameDefaultButton(QWidget* focused)
{
    // The push button with the focus is the one Enter presses, so it wears the frame;
    // elsewhere the frame goes back to the default button.
    auto* focusedButton = qobject_cast<QPushButton*>(focused);
    QPushButton* framed = focusedButton ? focusedButton : m_defaultButton.data();
    for (const auto& [control, style] : m_controls) {
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setDefault(button == framed);
        }
    }
}

bool DialogWindow::HandleKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        PressDefaultButton();
    } else if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        SendCommand(IDCANCEL);
    } else if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        SendSysCommand(SC_CLOSE);
    } else if (key == Qt::Key_Space && modifiers == Qt::AltModifier) {
        OpenSystemMenu(mapToGlobal(QPoint(0, 0)));
    } else {
        return false;
    }
    return true;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Dialog keys reach the dialog first, wherever the focus is.
    if (event->type() == QEvent::KeyPress && watched != this) {
        Dispatching running(this);
        return HandleKey(static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::FocusIn && watched != this) {
        FrameDefaultButton(qobject_cast<QWidget*>(watched));
    }
    // Files dropped on a control are the dialog's, as where the controls take no files:
    // the search box would otherwise take a file's address for text.
    const QEvent::Type type = event->type();
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
        watched != this && acceptDrops() &&
        !DroppedFiles(static_cast<QDropEvent*>(event)->mimeData()).empty()) {
        if (type == QEvent::Drop) {
            dropEvent(static_cast<QDropEvent*>(event));
        } else {
            static_cast<QDropEvent*>(event)->acceptProposedAction();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    Dispatching running(this);
    if (!HandleKey(event)) {
        QWidget::keyPressEvent(event);
    }
}

void DialogWindow::closeEvent(QCloseEvent* event)
{
    // The close box asks; the dialog's handlers decide whether the window goes.
    event->ignore();
    SendSysCommand(SC_CLOSE);
}

void DialogWindow::paintEvent(QPaintEvent*)
{
    if (m_dialog) {
        Dispatching running(this);
        DialogHost::Paint(*m_dialog);
    }
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event)
{
    OpenSystemMenu(event->globalPos());
}

void DialogWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_initialFocus) {
        m_initialFocus->setFocus(Qt::ActiveWindowFocusReason);
        m_initialFocus = nullptr;
    }
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_dialog && !DroppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void DialogWindow::dropEvent(QDropEvent* event)
{
    DropFiles drop{DroppedFiles(event->mimeData())};
    if (!m_dialog || drop.paths.empty()) {
        return;
    }
    event->acceptProposedAction();
    Dispatching running(this);
    DialogHost::DropFiles(*m_dialog, &drop);
}
