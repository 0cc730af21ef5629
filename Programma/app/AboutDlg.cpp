/*
 * Fills the About box with the program title and the forum address. CProgramLinks is loaded for
 * the label and again on each click, so what opens does not depend on the label's text.
 */
#include "app/AboutDlg.h"

#include "app/AboutDlgIds.h"
#include "app/ProgramLinks.h"
#include "core/Globals.h"
#include "platform/DesktopOpener.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(AboutDlgIds::kTemplate, parent)
{
    BindCommand(AboutDlgIds::kForum, "CAboutDlg::OnForumLink", [this] { OnForumLink(); });
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    GetDlgItem(AboutDlgIds::kVersion)->SetWindowText(g_ProgramTitle);
    CWnd* link = GetDlgItem(AboutDlgIds::kForum);
    link->SetWindowText(CProgramLinks::Load().forumAddress);
    link->SetCursorShape(CursorShape::Hand);
    link->SetTextColor(RgbColor(0, 0, 255));
    return true;
}

void CAboutDlg::OnForumLink() { OpenWithDesktop(CProgramLinks::Load().forumAddress.str()); }
