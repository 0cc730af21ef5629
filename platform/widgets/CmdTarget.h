#pragma once

#include "platform/CString.h"

#include <functional>
#include <map>

using UINT = unsigned int;

// What a command's update handler decides for its menu items and buttons.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(bool on = true) { m_enabled = on; }
    // 0 clear, 1 checked.
    void SetCheck(int check = 1) { m_check = check; }
    // A radio mark instead of a check mark.
    void SetRadio(bool on = true)
    {
        m_check = on ? 1 : 0;
        m_radio = true;
    }
    void SetText(const char* text) { m_text = text; }

    UINT m_nID;
    bool m_enabled = true;
    int m_check = -1;  // -1: not a checked item
    bool m_radio = false;
    CString m_text;    // empty: unchanged
};

// Commands (menu items, buttons, toolbar buttons) are bound to handlers by
// their numeric id. Each handler runs guarded (HandlerGuard.h) under the
// place text given when it was bound.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler bound to the id; false when none is bound here.
    virtual bool OnCmdMsg(UINT id);
    // Asks the update handler bound to the id; false when none is.
    virtual bool OnUpdateCmdUI(CCmdUI& ui);
    // Whether a handler for the id is bound here (or, for routing targets, further on).
    virtual bool HandlesCommand(UINT id) const { return m_commands.count(id) != 0; }

protected:
    void BindCommand(UINT id, const char* place, std::function<void()> handler);
    // One handler for a range of ids, given the id.
    void BindCommandRange(UINT first, UINT last, const char* place, std::function<void(UINT)> handler);
    void BindUpdate(UINT id, std::function<void(CCmdUI&)> update);
    void BindUpdateRange(UINT first, UINT last, std::function<void(CCmdUI&)> update);

private:
    struct Command {
        const char* place;
        std::function<void()> handler;
    };
    std::map<UINT, Command> m_commands;
    std::map<UINT, std::function<void(CCmdUI&)>> m_updates;
};
