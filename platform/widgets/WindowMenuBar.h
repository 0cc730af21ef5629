#pragma once

class CCmdTarget;
class CRecentFileList;
class CWnd;
using UINT = unsigned int;

// Puts the menu bar of the menu resource over a window whose controls have
// places of their own (a dialog): the controls move down under it and the
// window grows by its height. Its items run the target's commands; before a
// menu opens, each item with an update handler shows what the handler
// decides, the others keep their state (an item opening a sub-menu
// shows the state of the sub-menu's first item); a recent-file list given shows its
// files in place of its first item. Returns the bar's height, 0 when the
// resource is missing.
int AttachMenuBar(CWnd& window, UINT menuId, CCmdTarget& target, const CRecentFileList* recent = nullptr);
// Shows or hides the item of the command that stands on the window's menu bar
// itself (not inside one of its menus); false when there is none.
bool ShowMenuBarItem(CWnd& window, UINT id, bool show);
