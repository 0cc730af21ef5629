/*
 * Edits the command aliases directly in m_aliases, while m_opened keeps a copy taken at
 * construction. OnInitDialog fills the category box and sets up the list, and FillList shows the
 * commands of the category chosen. OK ends an open cell edit with its text kept, saves the table
 * to the user's folder and closes; Cancel drops the edit and copies m_opened back.
 */
#include "resources/AliasDlg.h"

#include "resources/AliasDlgIds.h"

#include "core/CommandCategories.h"
#include "platform/widgets/DataExchange.h"
#include "ui/WindowHelpers.h"

namespace {

using namespace AliasDlgIds;

}  // namespace

CAliasDlg::CAliasDlg(CCommandAliases& aliases, const CCommandCategories& commands,
                     const CUserCommandTable& userCommands, const CString& userFolder, CWnd* parent)
    : CContextDialog(kTemplate, parent),
      m_aliases(aliases),
      m_opened(aliases),
      m_commands(commands),
      m_userCommands(userCommands),
      m_userFolder(userFolder)
{
    BindCommand(kRemoveAll, "CAliasDlg::OnRemoveAll", [this] { OnRemoveAll(); });
}

bool CAliasDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    // Each entry carries its category index, or kAllCommands for the first one, as item data, so
    // FillList reads the category from the data and not from the row's position.
    m_categories.SetItemData(m_categories.AddString("All"), CAliasListCtrl::kAllCommands);
    for (int i = 0; i < m_commands.GetCount(); ++i)
        m_categories.SetItemData(m_categories.AddString(m_commands.GetName(i)), i);
    m_categories.SetCurSel(0);
    m_categories.SetChosenHandler([this] { FillList(); });
    m_list.Create(this, kAliases, TakePlaceholder(*this, kAliases));
    m_list.SetTables(m_commands, m_userCommands, m_aliases);
    m_list.SetupColumns();
    FillList();
    return true;
}

void CAliasDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, kCategory, m_categories); }

void CAliasDlg::FillList()
{
    const int row = m_categories.GetCurSel();
    m_list.Fill(row < 0 ? CAliasListCtrl::kAllCommands : int(m_categories.GetItemData(row)));
}

void CAliasDlg::OnRemoveAll()
{
    // An open cell edit is dropped first, so none is left pending on rows that FillList replaces.
    if (m_list.IsEditing())
        m_list.EndEdit(false);
    m_aliases.RemoveAll();
    FillList();
}

void CAliasDlg::OnOK()
{
    if (m_list.IsEditing())
        m_list.EndEdit(true);
    // The aliases stay in force for this run even when the file cannot be written (the user is told).
    m_aliases.SaveAliases(m_userFolder);
    EndDialog(IDOK);
}

void CAliasDlg::OnCancel()
{
    if (m_list.IsEditing())
        m_list.EndEdit(false);
    m_aliases = m_opened;
    EndDialog(IDCANCEL);
}
