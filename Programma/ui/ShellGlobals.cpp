/*
 * Defines the shell's program-wide values with their initial settings.
 */
#include "ui/ShellGlobals.h"

int g_Disable3D = 0;
int g_LimitDialogSize = 0;
CRect g_MainWindowRect;
int g_MainWindowNotRestored = 1;
int g_ViewBackgroundWork = 1;
char g_DecimalSeparator = '.';
char g_ListSeparator = ',';
