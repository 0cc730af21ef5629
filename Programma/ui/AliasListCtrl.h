#pragma once

#include "ui/EditListCtrl.h"

class CCommandAliases;
class CCommandCategories;
class CUserCommandTable;

// The command words and user commands with their aliases and descriptions,
// in which the alias manager edits aliases: only the alias column is
// edited, typed in capitals, and an alias that is a built-in command word or
// another command's alias is refused. The tables are the program's unless
// the host gives others.
class CAliasListCtrl : public CEditListCtrl {
public:
    enum Column : int { kCommand, kAlias, kDescription };
    // The filter of all commands; 0 lists the user commands only, k >= 1 the
    // built-in commands of category k.
    static constexpr int kAllCommands = -1;

    CAliasListCtrl();
    void SetTables(const CCommandCategories& commands, const CUserCommandTable& userCommands,
                   CCommandAliases& aliases);

    void SetupColumns();
    void Fill(int filter);

    bool StartEdit(int row, int column) override;
    bool EndEdit(bool commit) override;

private:
    void InsertCommand(const CString& word, const CString& description);
    // The message shown when the alias cannot be the row's; empty when it can.
    CString Refusal(const CString& alias, const CString& command) const;

    const CCommandCategories* m_commands;
    const CUserCommandTable* m_userCommands;
    CCommandAliases* m_aliases;
};
