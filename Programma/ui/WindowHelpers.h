#pragma once

#include "platform/CString.h"
#include "platform/gui/CRect.h"

class CComboBox;
class CWnd;
using UINT = unsigned int;

// Small helpers of the windows of every subsystem.

// Whether a toolbar is to be shown: the program INI's "Toolbars" /
// "ShowToolbar#<number>", 1 when never stored.
int IsToolbarShown(unsigned barNumber);
void SetToolbarShown(unsigned barNumber, int shown);

// Moves and sizes a large property sheet or dialog: with the dialog-size
// limit on and the main window restored, onto the main window's rectangle;
// otherwise over the whole screen (or the main window where it is larger),
// inside the frame borders. Nothing for a window that does not exist.
void PlaceSheetWindow(CWnd* window);
// Refills the box with "0%", "5%" ... "85%", then every value from "90%" to
// "100%" (29 items), keeping the selected text selected.
void FillPercentCombo(CComboBox& combo);
// A vertical scroll bar's width and a horizontal one's height, in pixels.
int GetVScrollWidth();
int GetHScrollHeight();
// The decimal point the C runtime uses in its current locale.
char GetDecimalSeparator();
// The rectangle of the window's child control in the window's client
// coordinates; empty when the window has no such control.
CRect ChildRectInClient(const CWnd& window, UINT id);
// The same, with the control hidden: a placeholder a control made in code
// takes the place of.
CRect TakePlaceholder(CWnd& window, UINT id);
