#include "resources/SelectSymbolDlg.h"

#include "resources/SelectSymbolDlgIds.h"

#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/render/SymbolDrawing.h"
#include "ui/WindowHelpers.h"

namespace {

using namespace SelectSymbolDlgIds;

constexpr int kImageSize = 32;
constexpr int kImageMargin = 2;

}  // namespace

void CSelectSymbolDlg::CSymbolList::OnListButton(ListButton button, CPoint point, bool doubleClick)
{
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
    const CRect rect = TakePlaceholder(*this, kSymbols);
    m_list.Create(this, kSymbols, rect);
    m_list.InsertColumn(0, "Symbol", LVCFMT_LEFT, rect.Width() - 4);
    m_list.SetSingleSelection(true);
    m_images.Create(kImageSize, kImageSize);
    m_list.SetImageList(&m_images);
    for (int i = 0; i < m_library.GetSize(); ++i) {
        const CSymbol& symbol = *m_library.GetAt(i);
        const int image = m_images.Add(CreateSymbolPreview(symbol, kImageSize, kImageSize, kImageMargin), CLR_INVALID);
        m_list.InsertItem(i, symbol.m_name, image);
    }
    return true;
}

void CSelectSymbolDlg::OnOK()
{
    m_chosen.Empty();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemState(row) & LVIS_SELECTED) {
            m_chosen = m_list.GetItemText(row, 0);
            break;
        }
    }
    EndDialog(IDOK);
}
