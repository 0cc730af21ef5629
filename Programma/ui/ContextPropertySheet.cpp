/*
 * Answers help requests made on the sheet itself rather than on one of its pages. OnInitDialog
 * installs the guarded handler and adds the question mark when the help file check succeeds;
 * OnHelp then chooses between a button's topic, the caption's topic and no answer.
 */
#include "ui/ContextPropertySheet.h"

#include "ui/ContextDialog.h"
#include "ui/ContextHelp.h"
#include "core/Globals.h"
#include "platform/widgets/HandlerGuard.h"

namespace {

bool IsSheetButton(UINT id) { return id == ID_APPLY_NOW || (id >= ID_WIZBACK && id <= ID_WIZFINISH); }

}  // namespace

CContextPropertySheet::CContextPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, parent, selectPage), m_captionId(captionId)
{
}

bool CContextPropertySheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    InstallGuardedHelp(*this, HandlerPlace(typeid(*this), "OnHelp").c_str(),
                       [this](HELPINFO& info) { return OnHelp(&info); });
    // Set before the sheet is shown: a shown window whose flags change is hidden.
    if (CheckContextHelpFile())
        AddContextHelpButton(*this);
    return true;
}

bool CContextPropertySheet::OnHelp(HELPINFO* info)
{
    // Preset so that the early returns report no control. Once one is found its id is stored, even
    // if OnHelp then returns false.
    info->iCtrlId = -1;
    if (g_ContextHelpChmPath.IsEmpty()) {
        ShowResourceHelp(m_captionId);
        return true;
    }
    if (info->iContextType != HELPINFO_WINDOW)
        return false;
    const UINT id = HelpControlAt(*this, info->MousePos);
    if (id == 0) {
        ShowResourceHelp(m_captionId);
        return false;
    }
    info->iCtrlId = int(id);
    // The button test comes first, so for the sheet's other controls no topic is looked up.
    return IsSheetButton(id) && ShowContextHelpTopic(id, info->MousePos);
}
