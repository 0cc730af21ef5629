/*
 * Keeps one map of command handlers and one of update handlers, both by id, and runs what it finds
 * through RunHandler. A missing id gives false, which lets a caller try another target. Binding an
 * id again replaces its handler.
 */
#include "platform/widgets/CmdTarget.h"

#include "platform/widgets/HandlerGuard.h"

bool CCmdTarget::OnCmdMsg(UINT id)
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return false;
    // A copy: the handler may rebind or destroy this object's map.
    const Command command = it->second;
    RunHandler(command.place, command.handler);
    return true;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui)
{
    const auto it = m_updates.find(ui.m_nID);
    if (it == m_updates.end())
        return false;
    // Copied too, since rebinding the id during the call would destroy the function being run.
    const auto update = it->second;
    RunHandler("CCmdTarget::OnUpdateCmdUI", [&] { update(ui); }, false);
    return true;
}

void CCmdTarget::BindCommand(UINT id, const char* place, std::function<void()> handler)
{
    // Only the pointer to the place text is kept, so the text must live as long as the binding.
    m_commands[id] = Command{place, std::move(handler)};
}

void CCmdTarget::BindCommandRange(UINT first, UINT last, const char* place, std::function<void(UINT)> handler)
{
    // Both ends count: 100 to 102 binds three ids, each with its own copy of the handler.
    for (UINT id = first; id <= last; ++id)
        BindCommand(id, place, [handler, id] { handler(id); });
}

void CCmdTarget::BindUpdate(UINT id, std::function<void(CCmdUI&)> update) { m_updates[id] = std::move(update); }

void CCmdTarget::BindUpdateRange(UINT first, UINT last, std::function<void(CCmdUI&)> update)
{
    for (UINT id = first; id <= last; ++id)
        m_updates[id] = update;
}
