/*
 * Fills the list from the symbol library at start and takes the name from column 0 of the selected
 * row in OnOK.
 */
#include "resources/SelectSymbolDlg.h"

#include "resources/SelectSymbolDlgIds.h"
#include "resources/SymbolPreviewList.h"

namespace {

using namespace SelectSymbolDlgIds;

}  // namespace

void CSelectSymbolDlg::CSymbolList::OnListButton(ListButton button, CPoint point, bool doubleClick)
{
    // The base list handles the click first, so a selection it makes is there when OnOK looks for
    // one.
    CListCtrl::OnListButton(button, point, doubleClick);
    if (button == ListButton::Left && doubleClick)
        m_owner.OnOK();
}

CSelectSymbolDlg::CSelectSymbolDlg(const CSymbolLibrary& library, CWnd* parent)
    : CContextDialog(kTemplate, parent), m_library(library)
{
}

bool CSelectSymbolDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    CreateSymbolPreviewList(*this, kSymbols, m_list, m_images, m_library);
    return true;
}

void CSelectSymbolDlg::OnOK()
{
    // Cleared first, so OK without a selected row returns an empty name.
    m_chosen.Empty();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemState(row) & LVIS_SELECTED) {
            m_chosen = m_list.GetItemText(row, 0);
            break;
        }
    }
    EndDialog(IDOK);
}
