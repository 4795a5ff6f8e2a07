#include "platform/ui/private/EditBox.h"

#include <QInputMethodEvent>
#include <QSignalBlocker>
#include <cstdlib>

EditBox::EditBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &EditBox::Edited);
}

void EditBox::inputMethodEvent(QInputMethodEvent* event)
{
    QLineEdit::inputMethodEvent(event);
    m_composing = !event->preeditString().isEmpty();
}

void EditBox::Edited(const QString& text)
{
    // Each character typed, deleted or pasted is an entry of the toolkit's record. A
    // replaced selection counts by the difference in length alone, and text the program
    // set in between counts as an edit: close enough for a bound.
    m_recordedChanges += static_cast<int>(std::abs(text.size() - m_lengthBefore)) + 1;
    m_lengthBefore = text.size();
    if (m_recordedChanges >= kRecordedChanges && !m_composing) {
        StartRecordAgain();
    }
}

void EditBox::StartRecordAgain()
{
    const int cursor = cursorPosition();
    const int selectionBegin = selectionStart();
    const int selectionLength = selectionEnd() - selectionBegin;
    const bool modified = isModified();
    {
        // Nothing the box shows changes, so nobody is told of anything.
        const QSignalBlocker quiet(this);
        setText(text());
        if (selectionBegin >= 0 && selectionLength > 0) {
            // The cursor stays at the end of the selection where it was.
            if (cursor == selectionBegin) {
                setSelection(selectionBegin + selectionLength, -selectionLength);
            } else {
                setSelection(selectionBegin, selectionLength);
            }
        } else {
            setCursorPosition(cursor);
        }
        setModified(modified);
    }
    m_recordedChanges = 0;
}
