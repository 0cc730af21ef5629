#include "resources/SymbolNameDlg.h"

#include "resources/ResourceStrings.h"
#include "resources/SymbolNameDlgIds.h"
#include "resources/SymbolPreviewList.h"

#include "platform/Reporter.h"
#include "platform/widgets/DataExchange.h"

namespace {

using namespace SymbolNameDlgIds;

}  // namespace

CSymbolNameDlg::CSymbolNameDlg(const CSymbolLibrary& library, CWnd* parent)
    : CContextDialog(kTemplate, parent), m_library(library)
{
    RegisterResourceStrings();
}

bool CSymbolNameDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    CreateSymbolPreviewList(*this, kSymbols, m_list, m_images, m_library);
    m_edit.SetLimit(kNameLimit);
    UpdateOk();
    return true;
}

void CSymbolNameDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kName, m_edit);
    DDX_Text(pDX, kName, m_name);
}

void CSymbolNameDlg::UpdateOk()
{
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!m_edit.GetWindowText().IsEmpty());
}

void CSymbolNameDlg::OnRowChosen()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if ((m_list.GetItemState(row) & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED)) {
            m_edit.SetWindowText(m_list.GetItemText(row, 0));
            return;
        }
    }
}

void CSymbolNameDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    m_name.Trim();
    if (m_name.IsEmpty()) {
        AfxMessageBox(IDS_SYMBOL_NAME_MISSING, MessageKind::Warning);
        return;
    }
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemText(row, 0).CompareNoCase(m_name) == 0) {
            if (AfxMessageBox(IDS_SYMBOL_OVERWRITE, MessageKind::Question) != Answer::Yes)
                return;
            break;
        }
    }
    EndDialog(IDOK);
}
