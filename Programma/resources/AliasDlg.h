#pragma once

#include "ui/AliasListCtrl.h"
#include "ui/ContextDialog.h"

#include "core/CommandAliases.h"
#include "platform/widgets/ComboBox.h"

class CCommandCategories;
class CUserCommandTable;

// "Command Aliases manager :": the commands of a category with their
// aliases, edited in place in the alias table. OK writes the table to the
// user's alias file in the folder given; Cancel puts back the table of the
// opening.
class CAliasDlg : public CContextDialog {
public:
    CAliasDlg(CCommandAliases& aliases, const CCommandCategories& commands, const CUserCommandTable& userCommands,
              const CString& userFolder, CWnd* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillList();
    void OnRemoveAll();

    CCommandAliases& m_aliases;
    const CCommandAliases m_opened;
    const CCommandCategories& m_commands;
    const CUserCommandTable& m_userCommands;
    CString m_userFolder;
    CComboBox m_categories;
    CAliasListCtrl m_list;
};
