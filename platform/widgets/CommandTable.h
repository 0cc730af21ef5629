#pragma once

#include <span>

using UINT = unsigned int;

// One command as menus, toolbars, shortcut files, context menus and the typed
// command line know it. Each window kind holds its commands in one constant
// table in the library that owns the window; the window's dispatcher
// (CommandDispatcher.h) resolves every way of giving a command through it.
struct CommandRow {
    UINT id;           // the id its menu items and buttons carry
    const char* word;  // the word that types it, upper case; "" for a control that cannot be typed
    UINT textId;       // string-table id of what it does
    UINT helpId;       // its context-help id; 0 for the help contents
    int category;      // its command category, the index of the command categories' names
};

using CommandTable = std::span<const CommandRow>;
