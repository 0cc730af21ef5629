#pragma once

#include "platform/widgets/CommandTable.h"
#include "platform/widgets/WinApp.h"

// The commands of the main window: its own, those of the application that it
// carries, and the combo boxes it places in the Format bars for the document
// windows.
enum : UINT {
    ID_PROJECTS = 32771,
    ID_UNITS = 32772,
    ID_FILE_NEW_CAD = 32797,
    ID_PREVIEW_LOW = 32810,
    ID_AIRFOIL_LIBRARY = 32819,
    ID_PREVIEW_NORMAL = 32811,
    ID_PREVIEW_HIGH = 32812,
    ID_DISABLE_3D = 32820,
    ID_LIMIT_DIALOG_SIZE = 32874,
    ID_LANGUAGE_ITALIAN = 32888,
    ID_LANGUAGE_ENGLISH = 32889,
    ID_COLOR_COMBO = 33743,
    ID_LAYER_COMBO = 33750,
    ID_CRASH_RECOVERY = 33809,
    ID_HATCH_COLOR = 33821,
    ID_HATCH_TRANSPARENCY = 33822,
    ID_MANUAL = 34075,
    ID_FILE_NEW_CAM = 34090,
    ID_LANGUAGE_GERMAN = 34274,
    ID_LANGUAGE_FRENCH = 34275,
    ID_LANGUAGE_SPANISH = 34276,
    ID_LANGUAGE_PORTUGUESE = 34277,
    ID_APP_ABOUT = 57664,
    ID_HELP_FINDER = 57667,
    ID_HELP_CONTEXT_MODE = 57669,
    ID_HELP_INDEX = 57670,
    ID_DEFAULT_HELP = 57671,
};

// The recent-file list's length: its commands are ID_FILE_MRU_FILE1 on.
constexpr int kRecentFiles = 8;

// One row for every command the main window's menu and toolbars carry; the
// first use registers the rows' texts.
CommandTable MainFrameCommands();
