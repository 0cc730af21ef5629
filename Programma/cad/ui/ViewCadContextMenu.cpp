#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadCanvas.h"
#include "cad/ui/CadWindowCommands.h"
#include "platform/StringTable.h"
#include "platform/widgets/PopupMenu.h"

#include <iterator>

namespace {

// The option items of the prompt take these ids, one each.
constexpr UINT kFirstOptionItem = 33246;

constexpr UINT kFixedItems[] = {
    ID_CAD_ENTER,         ID_CAD_ESCAPE,   ID_CAD_PROPERTIES,     ID_CAD_SMART_POLAR_SNAP, ID_CAD_GRID_SNAP,
    ID_CAD_POLAR_SNAP,    ID_CAD_ORTHO_SNAP, ID_CAD_SNAP_VERTEX,  ID_CAD_SNAP_END_POINT,   ID_CAD_SNAP_MID,
    ID_CAD_SNAP_NEAREST,  ID_CAD_SNAP_NODE, ID_CAD_SNAP_NONE,     ID_CAD_OBJECT_SNAP,
};

} // namespace

// The prompt's options above Enter, Esc, Properties and the snap switches,
// each fixed item in the state its menu item shows.
void CViewCadWindow::ShowContextMenu(CPoint screenPoint)
{
    const std::vector<CPromptOption> options = m_model->PromptOptions();
    CPopupMenu menu;
    for (size_t i = 0; i < options.size(); ++i)
        menu.AddItem(kFirstOptionItem + static_cast<UINT>(i), options[i].label);
    if (!options.empty())
        menu.AddSeparator();
    for (UINT id : kFixedItems) {
        CCmdUI ui(id);
        OnUpdateCmdUI(ui);
        menu.AddItem(id, LoadResString(id), HandlesCommand(id) && ui.m_enabled, ui.m_check);
    }
    const UINT chosen = menu.Track(*m_canvas, screenPoint);
    if (chosen >= kFirstOptionItem && chosen < kFirstOptionItem + options.size())
        m_model->AnswerOption(options[chosen - kFirstOptionItem]);
    else if (chosen != 0)
        OnCmdMsg(chosen);
}
