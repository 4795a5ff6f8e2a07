#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// A single-line edit control. The toolkit's line edit keeps a record of every character
// typed or deleted for as long as the window lives, so a search box typed into all day
// grows without end; this one keeps the record of the last edits only, as the platform's
// edit control keeps only its last change for Undo.

#include <QLineEdit>

class EditBox : public QLineEdit
{
public:
    // Characters typed or deleted that the record may hold before it starts again.
    static constexpr int kRecordedChanges = 1000;

    explicit EditBox(QWidget* parent);

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void Edited(const QString& text);
    // Starts the record again with what the box shows now: the same text, cursor,
    // selection and modified flag, nothing to undo.
    void StartRecordAgain();

    int m_recordedChanges = 0;
    qsizetype m_lengthBefore = 0;
    // An input method's text under composition is not the box's yet; the record starts
    // again only between compositions.
    bool m_composing = false;
};
