#pragma once

#include "ui/ContextDialog.h"

#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"

class CSymbolLibrary;

// "Select Symbol :": the library's symbols with their pictures; OK or a
// double click on a row gives the row's name, OK without a row none.
class CSelectSymbolDlg : public CContextDialog {
public:
    explicit CSelectSymbolDlg(const CSymbolLibrary& library, CWnd* parent = nullptr);

    // After OK: the chosen symbol's name, empty for none.
    const CString& GetChosenName() const { return m_chosen; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    class CSymbolList : public CListCtrl {
    public:
        explicit CSymbolList(CSelectSymbolDlg& owner) : m_owner(owner) {}

    protected:
        void OnListButton(ListButton button, CPoint point, bool doubleClick) override;

    private:
        CSelectSymbolDlg& m_owner;
    };

    const CSymbolLibrary& m_library;
    CString m_chosen;
    CSymbolList m_list{*this};
    CImageList m_images;
};
