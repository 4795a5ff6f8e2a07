/*
 * Carries out the steps of GUI tests by sending real Qt input to the widgets behind the program's
 * windows and reading back what those widgets show. Controls are found by dialog id through
 * GetDlgItem, then driven with QTest mouse and key events or with Qt's drag, drop and context-menu
 * events. Modal dialogs and message boxes are scripted ahead of time through the ModalWatcher
 * singleton: a test registers a script before opening the modal window, and TearDown checks that
 * every registered script was met. WaitFor keeps the event loop running, so posted work, deferred
 * deletions and workers waiting on the user-interface thread all advance while a test waits.
 */
#include "tests/support/GuiTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTimer>

#include "platform/ui/private/CommandLine.h"
#include "platform/ui/private/ControlText.h"
#include "platform/ui/private/DialogWindow.h"
#include "platform/ui/private/MessageBox.h"
#include "tests/support/ModalWatcher.h"

namespace {

QString Plain(const QString& text)
{
    return WithoutMnemonics(text);
}

// Reports a missing view with EXPECT rather than ASSERT, because gtest's ASSERT macros can only
// return from void functions; callers check for null and return.
QTableView* ViewOf(CListCtrl& list)
{
    auto* view = qobject_cast<QTableView*>(list.Widget());
    EXPECT_NE(view, nullptr) << "the list has no window";
    return view;
}

// Any answer other than IDYES or IDNO, IDOK included, becomes Ok.
QMessageBox::StandardButton ButtonFor(int answer)
{
    switch (answer) {
        case IDYES:
            return QMessageBox::Yes;
        case IDNO:
            return QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

}  // namespace

void GuiTest::TearDown()
{
    EXPECT_TRUE(ModalWatcher::Instance().AllMet())
        << "a dialog or message box the test expected never opened";
    // Cleared after the check, so expectations a failed test left behind cannot be met by the next
    // test's dialogs.
    ModalWatcher::Instance().Forget();
}

QWidget* GuiTest::Control(const CWnd& window, int id)
{
    CWnd* control = window.GetDlgItem(id);
    EXPECT_TRUE(control && control->Widget()) << "no control " << id;
    // Null after a recorded failure, so callers skip their action instead of crashing.
    return control ? control->Widget() : nullptr;
}

int GuiTest::FocusedControlId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

void GuiTest::Click(const CWnd& window, int id)
{
    if (QWidget* control = Control(window, id)) {
        QTest::mouseClick(control, Qt::LeftButton);
    }
}

std::vector<int> GuiTest::SelectedRows(const CListCtrl& list)
{
    std::vector<int> rows;
    // GetNextItem from -1 starts the search at the first item and returns -1 once no selected row
    // follows.
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row != -1;
         row = list.GetNextItem(row, LVNI_SELECTED)) {
        rows.push_back(row);
    }
    return rows;
}

void GuiTest::Type(const CWnd& window, int id, const std::string& text)
{
    if (QWidget* control = Control(window, id)) {
        // The click gives the control the focus, as a user's click would, before any key arrives.
        QTest::mouseClick(control, Qt::LeftButton);
        for (const QChar character : QString::fromStdString(text)) {
            // ASCII characters go as real key clicks; any other character, such as "é", arrives as
            // text with Key_unknown.
            if (character.unicode() < 0x80) {
                QTest::keyClick(control, character.toLatin1());
            } else {
                // Typed through an input method: no key of its own, just the text.
                QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
            }
        }
    }
}

void GuiTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // An open menu takes the keys. Otherwise the focus: the window system hands the
    // activation over after a window closes or shows.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) {
        // Waits at most a second for some widget to take the focus, then falls back to the active
        // window; the assertion fails only when neither exists.
        WaitFor([] { return QApplication::focusWidget() != nullptr; }, 1000);
        target = QApplication::focusWidget();
    }
    if (!target) {
        target = QApplication::activeWindow();
    }
    ASSERT_NE(target, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(target, key, modifiers);
}

void GuiTest::CloseBox(const CWnd& window)
{
    ASSERT_NE(window.Widget(), nullptr);
    window.Widget()->close();
}

void GuiTest::ClickRow(CListCtrl& list, int row, Qt::KeyboardModifiers modifiers)
{
    QTableView* view = ViewOf(list);
    if (!view) {
        return;
    }
    // Scrolled into view first, because the rectangle of a row out of view lies outside the
    // viewport; a row past the end gives an invalid rectangle, which the assertion catches.
    list.EnsureVisible(row, false);
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    ASSERT_TRUE(cell.isValid()) << "row " << row << " is not in the list";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void GuiTest::ClickHeader(CListCtrl& list, int column)
{
    QTableView* view = ViewOf(list);
    if (!view) {
        return;
    }
    QHeaderView* header = view->horizontalHeader();
    // sectionViewportPosition already allows for horizontal scrolling: a section at 100 that is 80
    // wide is clicked at x = 140, halfway down the header.
    const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
}

void GuiTest::RightClickBackground(const CWnd& window)
{
    QWidget* widget = window.Widget();
    ASSERT_NE(widget, nullptr);
    // A point just inside the window's top-left corner; the event carries it both in window
    // coordinates and, through mapToGlobal, on the screen.
    const QPoint corner(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, corner, widget->mapToGlobal(corner));
    QApplication::sendEvent(widget, &event);
}

QMenu* GuiTest::OpenSystemMenu()
{
    Press(Qt::Key_Space, Qt::AltModifier);
    // Null when Alt+Space opened no popup menu; ChooseMenuItem then fails the test.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

std::vector<std::string> GuiTest::MenuItems(QMenu* menu)
{
    std::vector<std::string> items;
    for (QAction* action : menu->actions()) {
        // Separators become empty strings, so each index still matches the menu's actions.
        items.push_back(action->isSeparator() ? std::string() : action->text().toStdString());
    }
    return items;
}

void GuiTest::ChooseMenuItem(QMenu* menu, const std::string& text)
{
    ASSERT_NE(menu, nullptr) << "no menu is open";
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() &&
            Plain(action->text()) == Plain(QString::fromStdString(text))) {
            // Clicked at the centre of the item's geometry, taking the same path as a user's
            // click.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(action).center());
            // The chosen command is posted; carry it out now.
            QCoreApplication::processEvents();
            return;
        }
    }
    FAIL() << "no menu item " << text;
}

void GuiTest::ChooseSystemMenuItem(const std::string& text)
{
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Press would send Alt+Space to a menu already open, so an open menu is used as it is.
    ChooseMenuItem(open ? open : OpenSystemMenu(), text);
}

bool GuiTest::WaitActive(const CWnd& window)
{
    QWidget* widget = window.Widget();
    if (!widget || !QTest::qWaitForWindowActive(widget)) {
        return false;
    }
    // The offscreen platform does not report the activation again for a window that
    // was already its focus window when it was hidden; finish it as a window system would.
    if (QApplication::activeWindow() != widget) {
        QApplication::setActiveWindow(widget);
    }
    return QApplication::activeWindow() == widget;
}

int GuiTest::RunModal(CDialog& dialog, std::function<void()> script)
{
    // Registered before DoModal, which runs the modal loop inside which the watcher calls the
    // script.
    WhenModalOpens([script = std::move(script)](CDialog&) { script(); });
    return dialog.DoModal();
}

std::vector<int> GuiTest::FocusThroughTabs(CDialog& dialog, std::size_t presses)
{
    std::vector<int> seen;
    RunModal(dialog, [&] {
        // The focus as the dialog opens comes first, so 3 presses give 4 ids.
        seen.push_back(FocusedControlId());
        for (std::size_t i = 0; i < presses; ++i) {
            Press(Qt::Key_Tab);
            seen.push_back(FocusedControlId());
        }
        dialog.EndDialog(IDOK);
    });
    return seen;
}

void GuiTest::ExpectControlStates(const CWnd& window, const std::vector<ControlState>& states)
{
    for (const ControlState& state : states) {
        SCOPED_TRACE(state.id);
        CWnd* control = window.GetDlgItem(state.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->IsWindowVisible(), state.visible);
        EXPECT_EQ(control->IsWindowEnabled(), state.enabled);
        // The visible flag is checked both through IsWindowVisible and through the WS_VISIBLE
        // style, so both must agree with the state.
        EXPECT_EQ(bool(control->GetStyle() & WS_VISIBLE), state.visible);
    }
}

bool GuiTest::DropFiles(const CWnd& window, const std::vector<std::string>& paths)
{
    QList<QUrl> urls;
    for (const auto& path : paths) {
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    return DropUrls(window, urls);
}

bool GuiTest::DropUrls(const CWnd& window, const QList<QUrl>& urls)
{
    QWidget* widget = window.Widget();
    if (!widget) {
        ADD_FAILURE() << "the window is gone";
        return false;
    }
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = widget->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // As with a window system, a window that refuses the drag as it enters gets no drop.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

void GuiTest::StartedWith(const std::vector<std::string>& arguments)
{
    // The program's name takes the first place; each argv entry points into a string of `all`,
    // which lives only until this function returns.
    std::vector<std::string> all{"Quenmar"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all) {
        argv.push_back(argument.data());
    }
    RememberArguments(static_cast<int>(argv.size()), argv.data());
}

void GuiTest::WhenModalOpens(std::function<void(CDialog&)> script)
{
    ModalWatcher::Instance().ExpectDialog(std::move(script));
}

std::shared_ptr<MessageBoxSeen> GuiTest::AnswerNextMessageBox(int answer)
{
    auto seen = std::make_shared<MessageBoxSeen>();
    ModalWatcher::Instance().ExpectMessageBox([seen, answer](QMessageBox& box) {
        // Filled in before the click, so the record shows the box as it was while open; the owner
        // comes from a property set on the box.
        seen->answered = true;
        seen->text = box.text().toStdString();
        seen->caption = box.windowTitle().toStdString();
        seen->icon = box.icon();
        auto* owner =
            qobject_cast<QWidget*>(box.property(message_box_property::kOwner).value<QObject*>());
        seen->owner = owner ? CWnd::FromWidget(owner) : nullptr;
        // False when the box has no owner.
        seen->ownerEnabled = owner && owner->isEnabled();
        for (QAbstractButton* button : box.buttons()) {
            seen->buttons.push_back(Plain(button->text()).toStdString());
        }
        QAbstractButton* chosen = box.button(ButtonFor(answer));
        if (!chosen) {
            ADD_FAILURE() << "the message box has no button for answer " << answer;
            // Closes a box that lacks the wanted button, so its modal loop ends and the test can
            // go on.
            box.done(0);
            return;
        }
        QTest::mouseClick(chosen, Qt::LeftButton);
    });
    return seen;
}

void GuiTest::WhenMessageBoxOpens(std::function<void(QMessageBox&)> script)
{
    ModalWatcher::Instance().ExpectMessageBox(std::move(script));
}

CDialog* GuiTest::ActiveModalDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialogWindow = qobject_cast<DialogWindow*>(window);
        // The first top-level dialog window that is modal, has a dialog, and is both visible and
        // enabled; one that is disabled is skipped.
        if (dialogWindow && dialogWindow->isModal() && dialogWindow->Dialog() &&
            dialogWindow->isVisible() && dialogWindow->isEnabled()) {
            return dialogWindow->Dialog();
        }
    }
    return nullptr;
}

bool GuiTest::WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    // The event loop keeps running, and wakes for every event, so a worker waiting for
    // the user-interface thread is served at once; the tick looks again at conditions
    // that change without an event.
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // WaitForMoreEvents blocks until an event arrives; the 5 ms tick ensures one comes even
        // when nothing else happens.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents called outside an event loop leaves DeferredDelete events queued, so they
        // are sent here to let objects passed to deleteLater go during a wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
