/*
 * Edits the rules of m_category in place, while the name waits in m_name until OnOK accepts it.
 * Adding or removing a rule and committing a cell edit all lead to RefreshPreview, which refills
 * m_preview with the layers the rules take. Since rule changes reach the category at once,
 * cancelling does not take them back; the caller has to drop the copy it passed in.
 */
#include "resources/LayerCategoryDlg.h"

#include "resources/LayerCategoryDlgIds.h"

#include "drawing/entities/LayerCategory.h"
#include "platform/Reporter.h"
#include "platform/widgets/DataExchange.h"
#include "ui/WindowHelpers.h"

namespace {

using namespace LayerCategoryDlgIds;

constexpr int kNameLimit = 255;

}  // namespace

CLayerCategoryDlg::CLayerCategoryDlg(CLayerCategory& category, CLayerCategoryInputs inputs, CWnd* parent)
    : CContextDialog(kTemplate, parent), m_category(category), m_in(std::move(inputs)), m_name(category.m_name)
{
    BindCommand(kAddRule, "CLayerCategoryDlg::OnAddRule", [this] { OnAddRule(); });
    BindCommand(kRemoveRule, "CLayerCategoryDlg::OnRemoveRule", [this] { OnRemoveRule(); });
}

bool CLayerCategoryDlg::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow();
    m_rules.Create(this, kRules, TakePlaceholder(*this, kRules));
    CLayerRangeListInputs rules;
    rules.rules = &m_category.m_rules;
    rules.palette = m_in.palette;
    rules.pickers = m_in.pickers;
    rules.lineTypeNames = m_in.lineTypeNames;
    rules.fileNames = m_in.fileNames;
    m_rules.SetInputs(std::move(rules));
    m_rules.SetupColumns();
    m_rules.RefreshRows();

    m_previewList.Create(this, kPreview, TakePlaceholder(*this, kPreview));
    CLayerListInputs preview;
    preview.working = &m_preview;
    preview.drawing = m_in.drawingLayers;
    preview.palette = m_in.palette;
    preview.lineTypes = m_in.lineTypes;
    preview.lineWeights = m_in.lineWeights;
    preview.pickers = m_in.pickers;
    m_previewList.SetInputs(preview);
    m_previewList.SetupColumns();
    RefreshPreview();
    UpdateData(false);
    return true;
}

void CLayerCategoryDlg::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, kName, m_name); }

void CLayerCategoryDlg::OnChildMessage(UINT message, WPARAM, LPARAM)
{
    if (message == kListEditCommitted)
        RefreshPreview();
}

void CLayerCategoryDlg::RefreshPreview()
{
    // Emptied first because Collect appends. Without m_in.layers the preview stays empty.
    m_preview.RemoveAll();
    if (m_in.layers)
        m_in.layers->Collect(&m_category, m_preview);
    m_previewList.RefreshRows(false);
    // The preview shows; its cells change nothing.
    m_previewList.SetEditable(false);
}

void CLayerCategoryDlg::OnAddRule()
{
    m_category.m_rules.AddNew();
    m_rules.RefreshRows();
    // The new rule is taken to be the last row. The other rows are unselected because OnRemoveRule
    // acts on the first selected row, which is now this one.
    const int row = m_rules.GetItemCount() - 1;
    m_rules.SetAllRowsState(kRowsAny, kRowNotSelected);
    m_rules.SetRowState(row, kRowSelected | kRowFocused);
    m_rules.EnsureVisible(row);
    RefreshPreview();
}

void CLayerCategoryDlg::OnRemoveRule()
{
    const int row = m_rules.FindNextRow(kRowSelected, -1);
    if (row < 0)
        return;
    // The open edit is dropped before RemoveAt shifts the rules behind the removed one: with rule
    // 1 gone, the former rule 2 has index 1, and RefreshRows must follow before a row's index is
    // used again.
    m_rules.EndEdit(false);
    m_category.m_rules.RemoveAt(int(m_rules.GetListItemObject(row)));
    m_rules.RefreshRows();
    RefreshPreview();
}

void CLayerCategoryDlg::OnOK()
{
    m_rules.EndEdit(true);
    if (!UpdateData(true))
        return;
    // Trimming comes before the cut to 255 characters, so leading blanks use up none of the limit,
    // and a name made of blanks becomes empty and is refused below.
    m_name.Trim();
    m_name = m_name.Left(kNameLimit);
    const auto refuse = [this](const char* text) {
        AfxMessageBox(text, MessageKind::Error);
        GetDlgItem(kName)->SetFocus();
    };
    if (m_name.IsEmpty())
        return refuse("Category name missing");
    for (const CString& taken : m_in.takenNames) {
        if (taken.CompareNoCase(m_name) == 0)
            return refuse("A Category with this name already exists.");
    }
    m_category.m_name = m_name;
    EndDialog(IDOK);
}
