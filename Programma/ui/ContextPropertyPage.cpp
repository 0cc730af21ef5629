#include "ui/ContextPropertyPage.h"

#include "ui/ContextDialog.h"
#include "ui/ContextHelp.h"
#include "core/Globals.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PropertySheet.h"

CContextPropertyPage::CContextPropertyPage(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId) {}

bool CContextPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetStaticsNoWrap(*this);
    InstallGuardedHelp(*this, HandlerPlace(typeid(*this), "OnHelp").c_str(),
                       [this](HELPINFO& info) { return OnHelp(&info); });
    if (CheckContextHelpFile() && GetParentSheet())
        AddContextHelpButton(*GetParentSheet());
    return true;
}

bool CContextPropertyPage::OnHelp(HELPINFO* info)
{
    info->iCtrlId = -1;
    if (g_ContextHelpChmPath.IsEmpty()) {
        ShowResourceHelp(GetTemplateId());
        return true;
    }
    if (info->iContextType != HELPINFO_WINDOW)
        return false;
    const UINT id = HelpControlAt(*this, info->MousePos);
    if (id == 0) {
        ShowResourceHelp(GetTemplateId());
        return false;
    }
    info->iCtrlId = int(id);
    return ShowContextHelpTopic(ControlHelpTopic(GetTemplateId(), id), info->MousePos);
}
