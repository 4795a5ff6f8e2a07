#pragma once
// Makes a dialog's window and controls from its template.

#include "res/Resources.h"

class CDialog;
class CWnd;
class DialogWindow;

// The window is tied to the dialog object, hidden, and placed: centred over its owner,
// or on the screen when it has none or asks to be centred.
DialogWindow* BuildDialogWindow(CDialog& dialog, const res::DialogTemplate& dialogTemplate,
                                CWnd* owner);
