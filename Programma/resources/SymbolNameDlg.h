#pragma once

#include "ui/ContextDialog.h"
#include "ui/EditAlnum.h"

#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"

class CSymbolLibrary;

// "New Symbol...": the name a selection is stored under as a new symbol,
// letters and digits only, 64 at most, beside the library's symbols, whose
// rows fill the name in. OK trims the name, refuses an empty one and asks
// before reusing a listed symbol's name.
class CSymbolNameDlg : public CContextDialog {
public:
    explicit CSymbolNameDlg(const CSymbolLibrary& library, CWnd* parent = nullptr);

    static constexpr int kNameLimit = 64;
    CString m_name;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The name field, telling the dialog of every change.
    class CNameEdit : public CEditAlnum {
    public:
        explicit CNameEdit(CSymbolNameDlg& owner) : m_owner(owner) {}

    protected:
        void OnChange() override { m_owner.UpdateOk(); }

    private:
        CSymbolNameDlg& m_owner;
    };

    // The symbol list, putting the chosen row's name into the field.
    class CSymbolList : public CListCtrl {
    public:
        explicit CSymbolList(CSymbolNameDlg& owner) : m_owner(owner) {}

    protected:
        void OnSelectionChanged() override { m_owner.OnRowChosen(); }

    private:
        CSymbolNameDlg& m_owner;
    };

    void UpdateOk();
    void OnRowChosen();

    const CSymbolLibrary& m_library;
    CNameEdit m_edit{*this};
    CSymbolList m_list{*this};
    CImageList m_images;
};
