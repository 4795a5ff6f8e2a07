#pragma once
#if !defined(QUENMAR_INSIDE_PLATFORM_UI)
#error "platform/ui/private belongs to the dialog layer: include the public headers of platform/ui"
#endif
// Makes a dialog's window and controls from its template.

#include "platform/ui/DialogTemplate.h"

class CDialog;
class CWnd;
class DialogWindow;

// The window is tied to the dialog object, hidden, and placed: centred over its owner,
// or on the screen when it has none or asks to be centred.
DialogWindow* BuildDialogWindow(CDialog& dialog, const DialogTemplate& dialogTemplate, CWnd* owner);
