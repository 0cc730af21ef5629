#include "resources/SymbolNameDlg.h"

#include "resources/ResourceStrings.h"
#include "resources/SymbolNameDlgIds.h"

#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/render/SymbolDrawing.h"
#include "platform/Reporter.h"
#include "platform/widgets/DataExchange.h"

namespace {

using namespace SymbolNameDlgIds;

constexpr int kImageSize = 32;
constexpr int kImageMargin = 2;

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
    CWnd* placeholder = GetDlgItem(kSymbols);
    CRect rect;
    placeholder->GetWindowRect(rect);
    CPoint topLeft{rect.left, rect.top};
    ScreenToClient(topLeft);
    placeholder->ShowWindow(SW_HIDE);
    m_list.Create(this, kSymbols, CRect{topLeft.x, topLeft.y, topLeft.x + rect.Width(), topLeft.y + rect.Height()});
    m_list.InsertColumn(0, "Symbol", LVCFMT_LEFT, rect.Width() - 4);
    m_list.SetSingleSelection(true);
    m_images.Create(kImageSize, kImageSize);
    m_list.SetImageList(&m_images);
    for (int i = 0; i < m_library.GetSize(); ++i) {
        const CSymbol& symbol = *m_library.GetAt(i);
        const int image = m_images.Add(CreateSymbolPreview(symbol, kImageSize, kImageSize, kImageMargin), CLR_INVALID);
        m_list.InsertItem(i, symbol.m_name, image);
    }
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
