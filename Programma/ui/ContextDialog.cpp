#include "ui/ContextDialog.h"

#include "ui/WindowHelpers.h"
#include "core/Globals.h"
#include "platform/File.h"
#include "platform/widgets/WinApp.h"

CContextDialog::CContextDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_parentWindow(parent)
{
    BindCommand(IDHELP, "CContextDialog::OnHelpButton", [this] { OnHelpButton(); });
}

bool CContextDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetStaticsNoWrap(*this);
    CFileStatus status;
    if (!g_ContextHelpChmPath.IsEmpty() && !CFile::GetStatus(g_ContextHelpChmPath, status))
        g_ContextHelpChmPath.Empty();
    return true;
}

void CContextDialog::OnHelpButton()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kResourceHelpBase + GetTemplateId(), HELP_CONTEXT);
}
