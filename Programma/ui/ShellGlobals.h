#pragma once

#include "platform/gui/CRect.h"

// Program-wide values of the shell, set by the start-up and the main window
// and read by the dialogs. User-interface thread only.

// The start-up switches "DISABILITA_3D" and "LIMIT_DIALOG_SIZE" (0 or 1).
extern int g_Disable3D;
extern int g_LimitDialogSize;
// The main window's screen rectangle, updated on every move and size.
extern CRect g_MainWindowRect;
// 1 when the main window's last size change maximised or minimised it.
extern int g_MainWindowNotRestored;
// 1 while the views may run background work (backups); cleared around modal
// work, set again when the splash window goes.
extern int g_ViewBackgroundWork;
// The C runtime's decimal point after the start-up chose the "C" locale, and
// the list separator that goes with it (',' beside '.', else '.').
extern char g_DecimalSeparator;
extern char g_ListSeparator;
