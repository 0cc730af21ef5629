#pragma once

class QAction;
class QMenuBar;
class QWidget;
using UINT = unsigned int;

// Menus and toolbars hold commands as actions carrying their id in
// "ctrlId" (FormResource.h).

// The menu bar of the menu resource; null when it is missing.
QMenuBar* LoadMenuBar(UINT id);
// Takes the actions of the toolbar resource into the widget; false when
// the resource is missing or holds no toolbar.
bool LoadToolBarActions(UINT id, QWidget& toolBar);
// The command id of an action; 0 for separators and sub-menus.
UINT ActionCommandId(const QAction* action);
