#pragma once

#include "platform/CString.h"
#include "platform/widgets/CommandTable.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CCmdTarget;
class CWnd;

// The one way into a window's commands: its menus and toolbars (the action's
// id), its context menus, shortcut files (a key naming a command word) and
// the typed command line (the word) all resolve the command through the
// command tables given here, searched in the order they were added, and run
// it through the target's command route. A command no table holds is never
// run, whoever would handle it; its menu items and buttons are disabled.
class CCommandDispatcher {
public:
    explicit CCommandDispatcher(CCmdTarget& target);
    ~CCommandDispatcher();
    CCommandDispatcher(const CCommandDispatcher&) = delete;
    CCommandDispatcher& operator=(const CCommandDispatcher&) = delete;

    // The table must outlive the dispatcher; a table added before stays where it is.
    void AddTable(CommandTable table);

    // Null when no table holds the id or word. Words compare exactly, as the
    // command line hands them on (upper-cased); the empty word finds nothing.
    const CommandRow* Find(UINT id) const;
    const CommandRow* FindWord(std::string_view word) const;

    // Runs the command through the target; false when no table holds it or
    // nobody on the route handles it.
    bool Run(UINT id);
    bool RunWord(std::string_view word);
    // The command run last, to echo or repeat; null before the first.
    const CommandRow* LastCommand() const { return m_last; }

    // The keys of a shortcut file (key text, such as "Ctrl+L", to a command
    // word) pressed in the window run their words, looked up when pressed:
    // tables added later count. Replaces the keys bound before. Gives the
    // keys that name no key, which do nothing.
    std::vector<CString> BindShortcuts(CWnd& window, const std::map<CString, CString>& keys);

private:
    struct Shortcuts;
    CCmdTarget& m_target;
    std::vector<CommandTable> m_tables;
    const CommandRow* m_last = nullptr;
    std::unique_ptr<Shortcuts> m_shortcuts;
};
