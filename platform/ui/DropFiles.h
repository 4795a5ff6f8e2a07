#pragma once
// Files dropped on a window that accepts them (CWnd::DragAcceptFiles): the window's
// WM_DROPFILES handler (OnDropFilesEntry) is handed the drop, queries its files and
// finishes it.

struct DropFiles;
using HDROP = DropFiles*;

// With `index` 0xFFFFFFFF: the number of files dropped. Otherwise the Windows path of
// file `index` (Z:\...): written with its terminating zero when `size` bytes hold it,
// else cut to fit; returns its length without the zero, 0 for an index past the last or
// a finished drop. A null buffer asks only the length.
unsigned DragQueryFileA(HDROP drop, unsigned index, char* buffer, unsigned size);

// The handler is done with the drop; it answers no query after this.
void DragFinish(HDROP drop);
