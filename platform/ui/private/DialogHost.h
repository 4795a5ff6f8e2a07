#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// The way in from the window to the dialog object: the message table first, then the
// dialog's own virtual handlers.

#include "platform/ui/Dialog.h"

class DialogHost
{
public:
    static bool InitDialog(CDialog& dialog) { return dialog.OnInitDialog(); }
    static void Command(CDialog& dialog, int id);
    static void SysCommand(CDialog& dialog, unsigned id, long param);
    static void Paint(CDialog& dialog);
    static void Destroy(CDialog& dialog);
    static void DropFiles(CDialog& dialog, HDROP drop);

private:
    static const MessageEntry* Find(const CDialog& dialog, MessageEntry::Kind kind, int id = 0);
};
