/*
 * Lets the user pick one entity out of several candidates while the view blinks a copy of the
 * current one. A change of row goes through CPickList to OnRowChanged, which copies the entity
 * into m_highlight; the timer then hands that copy to the view in alternating colours. The view
 * holds only a pointer to the copy, so it is told to drop it on a row change, in OnDestroy and in
 * the destructor.
 */
#include "resources/SelectObjectDlg.h"

#include "resources/ResourceStrings.h"
#include "resources/SelectObjectDlgIds.h"

#include "drawing/entities/CurveKindName.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/StringTable.h"
#include "ui/WindowHelpers.h"

#include <utility>

namespace {

using namespace SelectObjectDlgIds;

constexpr int kTypeWidth = 120;
constexpr int kIdWidth = 100;

}  // namespace

CSelectObjectDlg::CSelectObjectDlg(std::vector<CPickCandidate> candidates, const CTLXCurves& curves,
                                   IPickedHighlight* view, CWnd* parent)
    : CContextDialog(kTemplate, parent), m_candidates(std::move(candidates)), m_curves(curves), m_view(view)
{
    // The column headings are loaded in OnInitDialog, so the texts must be registered by then.
    RegisterResourceStrings();
}

CSelectObjectDlg::~CSelectObjectDlg()
{
    // Members are destroyed after this body, so the view lets go of the copy before it is freed.
    if (m_view && m_highlight)
        m_view->ShowPickedHighlight(nullptr, kRed);
}

bool CSelectObjectDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CRect window;
    GetWindowRect(window);
    // Keeps the dialog's size and changes only its position.
    MoveWindow(CRect{0, 0, window.Width(), window.Height()});
    m_list.Create(this, kObjects, TakePlaceholder(*this, kObjects));
    m_list.InsertColumn(0, LoadResString(IDS_ELEMENT_TYPE_COLUMN), LVCFMT_LEFT, kTypeWidth);
    m_list.InsertColumn(1, LoadResString(IDS_ELEMENT_ID_COLUMN), LVCFMT_LEFT, kIdWidth);
    m_list.SetSingleSelection(true);
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        const int row = m_list.InsertItem(int(i), GetCurveKindName(m_candidates[i].kind));
        m_list.SetItemText(row, 1, CString::Formatted("%li", long(m_candidates[i].id)));
        // The row carries its index in m_candidates, which is what GetChosen returns; the row
        // number itself is not relied on.
        m_list.SetItemData(row, intptr_t(i));
    }
    if (!m_candidates.empty())
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetTimer(kBlinkTimer, kBlinkMilliseconds);
    return true;
}

int CSelectObjectDlg::SelectedRow() const
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (m_list.GetItemState(row) & LVIS_SELECTED)
            return row;
    }
    return -1;
}

void CSelectObjectDlg::OnRowChanged()
{
    const int row = SelectedRow();
    m_chosen = row < 0 ? -1 : int(m_list.GetItemData(row));
    m_highlight.reset();
    if (m_view) {
        m_view->ShowPickedHighlight(nullptr, kRed);
        m_view->RedrawView();
    }
    // An id the drawing does not find leaves no copy, and nothing blinks for that row.
    const CTLXCurve* entity = m_chosen < 0 ? nullptr : m_curves.FindById(m_candidates[size_t(m_chosen)].id);
    if (entity) {
        m_highlight = std::make_unique<CTLXCurve>(entity->GetId());
        m_highlight->CopyFrom(*entity);
    }
    // Counting restarts for each row: the first tick makes it 1, which is odd and red, the second
    // 2 and green.
    m_blinks = 0;
}

void CSelectObjectDlg::OnTimer(UINT id)
{
    if (id != kBlinkTimer)
        return CContextDialog::OnTimer(id);
    if (!m_view || !m_highlight)
        return;
    ++m_blinks;
    m_view->ShowPickedHighlight(m_highlight.get(), m_blinks % 2 ? kRed : kGreen);
}

// The highlight is the view's overlay: drawing the view again where the
// dialog was leaves nothing behind.
void CSelectObjectDlg::OnMove(int x, int y)
{
    CContextDialog::OnMove(x, y);
    if (m_view)
        m_view->RedrawView();
}

void CSelectObjectDlg::OnOK()
{
    // Read again from the list, so the result is the selection at the moment of OK.
    const int row = SelectedRow();
    m_chosen = row < 0 ? -1 : int(m_list.GetItemData(row));
    EndDialog(IDOK);
}

void CSelectObjectDlg::OnDestroy()
{
    KillTimer(kBlinkTimer);
    if (m_view) {
        m_view->ShowPickedHighlight(nullptr, kRed);
        m_view->RedrawView();
    }
    CContextDialog::OnDestroy();
}
