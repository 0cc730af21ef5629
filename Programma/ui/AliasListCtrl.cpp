#include "ui/AliasListCtrl.h"

#include "core/CommandAliases.h"
#include "core/CommandCategories.h"
#include "core/UserCommandTable.h"
#include "platform/Reporter.h"

namespace {

const char* const kColumns = "Command,150;Alias,150;Description,350;";

}  // namespace

CAliasListCtrl::CAliasListCtrl()
    : m_commands(&g_CommandCategories), m_userCommands(&g_UserCommands), m_aliases(&g_CommandAliases)
{
}

void CAliasListCtrl::SetTables(const CCommandCategories& commands, const CUserCommandTable& userCommands,
                               CCommandAliases& aliases)
{
    m_commands = &commands;
    m_userCommands = &userCommands;
    m_aliases = &aliases;
}

void CAliasListCtrl::SetupColumns()
{
    SetGridLines(true);
    SetEditable(true);
    SetColumns(kColumns);
}

void CAliasListCtrl::InsertCommand(const CString& word, const CString& description)
{
    InsertRow(0, word);
    SetCellText(0, kAlias, m_aliases->AliasOf(word));
    SetCellText(0, kDescription, description);
}

void CAliasListCtrl::Fill(int filter)
{
    const int selected = FindNextRow(kRowSelected, -1);
    DeleteRows(kRowsAny);
    SetRedraw(false);
    for (int i = 0; i < m_commands->GetCommandCount(); ++i) {
        const CString& word = m_commands->GetCommandName(i);
        const bool passes = filter == kAllCommands || (filter > 0 && m_commands->GetCommandCategory(i) == filter);
        if (passes && word.Find(' ') < 0)
            InsertCommand(word, m_commands->GetCommandDescription(i));
    }
    if (filter == kAllCommands || filter == 0) {
        for (int i = 0; i < m_userCommands->GetCommandCount(); ++i)
            InsertCommand(m_userCommands->Command(i).name, m_userCommands->Command(i).menuName);
    }
    SetRedraw(true);
    if (selected >= 0 && selected < GetItemCount())
        SetRowState(selected, kRowSelected | kRowFocused);
    Sort(kCommand, true);
}

bool CAliasListCtrl::StartEdit(int row, int column)
{
    if (column != kAlias || row < 0 || row >= GetItemCount())
        return false;
    if (!CEditListCtrl::StartEdit(row, column))
        return false;
    GetEditor().SetUpperCase(true);
    return true;
}

CString CAliasListCtrl::Refusal(const CString& alias, const CString& command) const
{
    if (m_commands->FindCommand(alias) >= 0)
        return "You cannot use this Alias, this name is already included in commands list";
    CString owner;
    if (m_aliases->LookupAlias(alias, owner) && owner != command)
        return CString::Formatted("You cannot use this Alias, it's already use by %s command", owner.c_str());
    return CString();
}

bool CAliasListCtrl::EndEdit(bool commit)
{
    if (!IsEditing())
        return false;
    const int row = GetEditRow();
    CString text = GetEditor().GetWindowText();
    text.Trim(" ");
    text.MakeUpper();
    const bool changed = commit && text != GetItemText(row, kAlias);
    if (changed) {
        const CString command = GetItemText(row, kCommand);
        const CString refusal = text.IsEmpty() ? CString() : Refusal(text, command);
        if (refusal.IsEmpty()) {
            m_aliases->SetAlias(command, text);
            StoreEditedText(row, kAlias, text);
        } else {
            AfxMessageBox(refusal, MessageKind::Error);
        }
    }
    CloseEditor();
    return changed;
}
