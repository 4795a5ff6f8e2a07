/*
 * Routes a dialog's messages. Each entry point takes the first entry of the matching kind in the
 * dialog's message map and calls its handler; when there is none, it falls back to the dialog's
 * own method, except for file drops, which have no fallback.
 */
#include "platform/ui/private/DialogHost.h"

const MessageEntry* DialogHost::Find(const CDialog& dialog, MessageEntry::Kind kind, int id)
{
    for (const MessageEntry& entry : dialog.GetMessageMap()) {
        // The id is compared only for commands; for any other kind, the first entry of that kind
        // matches.
        if (entry.kind == kind && (kind != MessageEntry::Kind::Command || entry.id == id)) {
            return &entry;
        }
    }
    return nullptr;
}

void DialogHost::Command(CDialog& dialog, int id)
{
    if (const MessageEntry* entry = Find(dialog, MessageEntry::Kind::Command, id)) {
        entry->handler(dialog);
    } else if (id == IDOK) {
        dialog.OnOK();
    } else if (id == IDCANCEL) {
        dialog.OnCancel();
    }
}

void DialogHost::SysCommand(CDialog& dialog, unsigned id, long param)
{
    if (const MessageEntry* entry = Find(dialog, MessageEntry::Kind::SysCommand)) {
        entry->sysCommandHandler(dialog, id, param);
    } else {
        dialog.OnSysCommand(id, param);
    }
}

void DialogHost::Paint(CDialog& dialog)
{
    if (const MessageEntry* entry = Find(dialog, MessageEntry::Kind::Paint)) {
        entry->handler(dialog);
    } else {
        dialog.OnPaint();
    }
}

void DialogHost::Destroy(CDialog& dialog)
{
    if (const MessageEntry* entry = Find(dialog, MessageEntry::Kind::Destroy)) {
        entry->handler(dialog);
    } else {
        dialog.OnDestroy();
    }
}

void DialogHost::DropFiles(CDialog& dialog, HDROP drop)
{
    if (const MessageEntry* entry = Find(dialog, MessageEntry::Kind::DropFiles)) {
        entry->dropFilesHandler(dialog, drop);
    }
}
