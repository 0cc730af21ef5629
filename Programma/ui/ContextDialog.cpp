#include "ui/ContextDialog.h"

#include "ui/ContextHelp.h"
#include "ui/WindowHelpers.h"
#include "core/Globals.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/WinApp.h"

void ShowResourceHelp(UINT resourceId)
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kResourceHelpBase + resourceId, HELP_CONTEXT);
}

void InstallGuardedHelp(CWnd& window, const char* place, std::function<bool(HELPINFO&)> handler)
{
    InstallHelpHandler(window, [place = std::string(place), handler = std::move(handler)](HELPINFO& info) {
        bool shown = false;
        RunHandler(place.c_str(), [&] { shown = handler(info); });
        return shown;
    });
}

CContextDialog::CContextDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_parentWindow(parent)
{
    BindCommand(IDHELP, "CContextDialog::OnHelpButton", [this] { OnHelpButton(); });
}

bool CContextDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetStaticsNoWrap(*this);
    InstallGuardedHelp(*this, HandlerPlace(typeid(*this), "OnHelp").c_str(),
                       [this](HELPINFO& info) { return OnHelp(&info); });
    if (CheckContextHelpFile())
        AddContextHelpButton(*this);
    return true;
}

bool CContextDialog::OnHelp(HELPINFO* info)
{
    info->iCtrlId = -1;
    if (g_ContextHelpChmPath.IsEmpty()) {
        OnHelpButton();
        return true;
    }
    if (info->iContextType != HELPINFO_WINDOW)
        return false;
    const UINT id = HelpControlAt(*this, info->MousePos);
    if (id == 0) {
        OnHelpButton();
        return false;
    }
    info->iCtrlId = int(id);
    return ShowContextHelpTopic(ControlHelpTopic(GetTemplateId(), id), info->MousePos);
}

void CContextDialog::OnHelpButton() { ShowResourceHelp(GetTemplateId()); }
