/*
 * Runs the line-weight manager on a private copy of the table. Each command changes that copy and
 * then refills the lists that show it, so the controls are rebuilt from the table rather than
 * patched. The unit and the two switches go the other way: they live in the controls, pass through
 * the dialog's fields by UpdateData, and are stored in the table by FillWeightList and OnOK.
 * Refilling drops the selection, so the fill methods remember it by weight or colour, and the
 * buttons are then enabled again to suit.
 */
#include "ui/LineWeightManagerDlg.h"
#include "ui/WindowHelpers.h"

#include "ui/InputValueDlg.h"
#include "ui/LineWeightCombo.h"
#include "ui/LineWeightManagerDlgIds.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/render/StylePreviews.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/StringTable.h"
#include "core/Globals.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/FileDialog.h"

#include <vector>

namespace {

using namespace LineWeightManagerDlgIds;

constexpr int kSampleWidth = 64;
constexpr int kSampleHeight = 16;
// Stands for no selected row. The header starts m_chosenWeight from the same -10, so the two must
// stay equal.
constexpr int kNoWeight = -10;
constexpr COLORREF kSampleMask = RgbColor(0, 0, 128);
constexpr unsigned kSpecifyTextId = 63269;
constexpr unsigned kFilterTextId = 63273;
constexpr unsigned kColorTextId = 63270;
constexpr unsigned kLineWeightTextId = 63271;
constexpr int kSwatchSize = 16;
constexpr int kSwatchInset = 2;
constexpr int kColorColumnWidth = 100;
constexpr int kApplyRowHeight = 16;

}  // namespace

void CLineWeightManagerDlg::CWeightList::OnListButton(ListButton, CPoint, bool)
{
    // The list has to handle the click first; before that, SelectedRow would still find the old
    // selection.
    DefaultButton();
    m_owner.UpdateButtons();
}

void CLineWeightManagerDlg::CColorList::OnSelectionChanged() { m_owner.UpdateApplyButton(); }

void CLineWeightManagerDlg::CApplyCombo::OnSelEndOk() { m_owner.UpdateApplyButton(); }

// The table is copied, but the palette is held by reference, so a palette passed in must outlive
// the dialog. Both unit buttons lead to the same handler, which reads the chosen unit from the
// radio group.
CLineWeightManagerDlg::CLineWeightManagerDlg(const CLineWeightTable& table, CWnd* parent,
                                             const CColorPalette* palette)
    : CContextDialog(kTemplate, parent), m_table(table), m_palette(palette ? *palette : g_ColorTable)
{
    BindCommand(kNewWeight, "CLineWeightManagerDlg::OnNewWeight", [this] { OnNewWeight(); });
    BindCommand(kModifyWeight, "CLineWeightManagerDlg::OnModifyWeight", [this] { OnModifyWeight(); });
    BindCommand(kSetDefault, "CLineWeightManagerDlg::OnSetDefault", [this] { OnSetDefault(); });
    BindCommand(kRemoveWeight, "CLineWeightManagerDlg::OnRemoveWeight", [this] { OnRemoveWeight(); });
    BindCommand(kMillimeters, "CLineWeightManagerDlg::OnUnit", [this] { OnUnit(); });
    BindCommand(kInches, "CLineWeightManagerDlg::OnUnit", [this] { OnUnit(); });
    BindCommand(kSave, "CLineWeightManagerDlg::OnSave", [this] { OnSave(); });
    BindCommand(kLoad, "CLineWeightManagerDlg::OnLoad", [this] { OnLoad(); });
    BindCommand(kSelectAll, "CLineWeightManagerDlg::OnSelectAll", [this] { SelectAllColors(true); });
    BindCommand(kUnselectAll, "CLineWeightManagerDlg::OnUnselectAll", [this] { SelectAllColors(false); });
    BindCommand(kApplyToSelected, "CLineWeightManagerDlg::OnApplyToSelected", [this] { OnApplyToSelected(); });
}

void CLineWeightManagerDlg::TakeTableSwitches()
{
    // The field is the position in the radio group: 0 for millimetres, 1 for inches.
    m_unit = m_table.GetUnit() == kWeightInches ? 1 : 0;
    m_applyOnScreen = m_table.GetApplyOnScreen() ? 1 : 0;
    m_applyWhenPrinting = m_table.GetApplyColorWeightsWhenPrinting() ? 1 : 0;
}

bool CLineWeightManagerDlg::OnInitDialog()
{
    // The fields must hold the table's values before the controls are set up, because
    // FillWeightList reads the controls back and stores the result in the table.
    TakeTableSwitches();
    CContextDialog::OnInitDialog();
    CenterWindow();
    const CRect weights = TakePlaceholder(*this, kWeights);
    m_weights.Create(this, kWeights, weights);
    m_weights.InsertColumn(0, LoadResString(kLineWeightTextId), LVCFMT_LEFT, weights.Width() - 4);
    m_samples.Create(kSampleWidth, kSampleHeight);
    m_weights.SetImageList(&m_samples);
    FillWeightList();

    m_colors.Create(this, kColors, TakePlaceholder(*this, kColors));
    m_colors.InsertColumn(0, LoadResString(kColorTextId), LVCFMT_LEFT, kColorColumnWidth);
    m_colors.InsertColumn(1, LoadResString(kLineWeightTextId), LVCFMT_LEFT, kColorColumnWidth);
    // There is no swatch for colour 0, so colour n has image n - 1, the same shift FillColorList
    // uses for its rows.
    m_swatches.Create(kSwatchSize, kSwatchSize);
    // No mask: any palette colour may be the one a mask would leave out.
    for (int index = 1; index < CColorPalette::kColorCount; ++index)
        m_swatches.Add(MakeSwatchBitmap(m_palette, index, kSwatchSize, kSwatchSize, kSwatchInset, true), CLR_INVALID);
    m_colors.SetImageList(&m_swatches);
    FillColorList();

    m_apply.Create(this, kApplyWeight, TakePlaceholder(*this, kApplyWeight));
    m_apply.SetItemHeight(kApplyRowHeight);
    m_apply.SetColumnCount(1);
    FillApplyCombo();
    return true;
}

void CLineWeightManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, kMillimeters, m_unit);
    DDX_Check(pDX, kApplyOnScreen, m_applyOnScreen);
    DDX_Check(pDX, kApplyWhenPrinting, m_applyWhenPrinting);
}

void CLineWeightManagerDlg::FillWeightList()
{
    // The unit goes from the controls into the table before the names are built, so the names
    // follow the unit just chosen.
    UpdateData(true);
    m_table.SetUnit(m_unit == 1 ? kWeightInches : kWeightMillimetres);
    m_table.SetApplyOnScreen(m_applyOnScreen);
    m_table.SetApplyColorWeightsWhenPrinting(m_applyWhenPrinting);
    m_table.BuildWeightNames();
    // Remembered by weight, since an insertion or removal can shift the rows. A weight no longer
    // in the table leaves the list without a selection.
    const int remembered = SelectedWeight();
    m_weights.DeleteAllItems();
    m_samples.RemoveAll();
    for (int i = 0; i < m_table.GetWeightCount(); ++i) {
        m_samples.Add(DrawLineWeightSample(m_table.GetWeightAt(i), kSampleWidth, kSampleHeight), kSampleMask);
        const int row = m_weights.InsertItem(i, "  " + m_table.GetWeightName(i), i);
        m_weights.SetItemData(row, m_table.GetWeightAt(i));
        if (remembered != kNoWeight && m_table.GetWeightAt(i) == remembered) {
            m_weights.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_weights.EnsureVisible(row);
        }
    }
    UpdateButtons();
}

void CLineWeightManagerDlg::FillColorList()
{
    if (!m_colors.IsWindow())
        return;
    // One flag per colour index, so slot 0 stays unused. The selected colours are noted before the
    // rows are deleted and marked again as their rows return.
    std::vector<bool> remembered(CColorPalette::kColorCount, false);
    for (const int row : SelectedColorRows())
        remembered[size_t(m_colors.GetItemData(row))] = true;
    m_colors.DeleteAllItems();
    for (int index = 1; index < CColorPalette::kColorCount; ++index) {
        const int row = m_colors.InsertItem(index - 1, "  " + CColorPalette::GetColorName(index), index - 1);
        m_colors.SetItemText(row, 1, m_table.FormatWeight(m_table.GetColorWeight(index)));
        m_colors.SetItemData(row, index);
        if (remembered[size_t(index)])
            m_colors.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    UpdateApplyButton();
}

void CLineWeightManagerDlg::FillApplyCombo()
{
    if (!m_apply.IsWindow())
        return;
    // With realOnly set, the special samples are drawn but no row uses them, so the default weight
    // serves for all three.
    const int defaultWeight = m_table.GetDefaultWeight();
    FillWeightCombo(m_apply, m_table, true, kSampleWidth, kSampleHeight, defaultWeight, defaultWeight,
                    defaultWeight);
    // FillWeightCombo brings back only special rows, which this list doesn't have, so after a
    // refill the first real weight is chosen here.
    if (m_apply.GetCurSel() < 0 && m_apply.GetCount() > 0)
        m_apply.SetCurSel(0);
    UpdateApplyButton();
}

std::vector<int> CLineWeightManagerDlg::SelectedColorRows() const
{
    std::vector<int> rows;
    for (int row = 0; row < m_colors.GetItemCount(); ++row) {
        if (m_colors.GetItemState(row) & LVIS_SELECTED)
            rows.push_back(row);
    }
    return rows;
}

void CLineWeightManagerDlg::UpdateApplyButton()
{
    // OnInitDialog fills the colour list before it creates the combo. No colour is selected at
    // that point, so the test stops at its first half and the combo is not asked.
    if (CWnd* apply = GetDlgItem(kApplyToSelected))
        apply->EnableWindow(!SelectedColorRows().empty() && m_apply.GetCurSel() >= 0);
}

void CLineWeightManagerDlg::SelectAllColors(bool select)
{
    // With LVIS_SELECTED as the mask, the focused row keeps its focus.
    for (int row = 0; row < m_colors.GetItemCount(); ++row)
        m_colors.SetItemState(row, select ? LVIS_SELECTED : 0u, LVIS_SELECTED);
    UpdateApplyButton();
}

void CLineWeightManagerDlg::OnApplyToSelected()
{
    const int chosen = m_apply.GetCurSel();
    if (chosen < 0)
        return;
    const int weight = m_apply.GetItemValue(chosen);
    // The weight goes to the colour index stored with the row, not to the row number, which is one
    // lower. Refilling afterwards shows the new weights and keeps the selection, so another weight
    // can be applied to the same colours.
    for (const int row : SelectedColorRows())
        m_table.SetColorWeight(int(m_colors.GetItemData(row)), int16_t(weight));
    FillColorList();
}

int CLineWeightManagerDlg::SelectedRow() const
{
    for (int row = 0; row < m_weights.GetItemCount(); ++row) {
        if (m_weights.GetItemState(row) & LVIS_SELECTED)
            return row;
    }
    return -1;
}

int CLineWeightManagerDlg::SelectedWeight() const
{
    const int row = SelectedRow();
    return row < 0 ? kNoWeight : int(m_weights.GetItemData(row));
}

void CLineWeightManagerDlg::UpdateButtons()
{
    const int row = SelectedRow();
    const int weight = SelectedWeight();
    // The first row, zero, the special negative weights and the current default can't be modified
    // or removed. Without a selection row is -1, which fails the same test.
    const bool editable = row > 0 && weight > 0 && weight != m_table.GetDefaultWeight();
    if (CWnd* modify = GetDlgItem(kModifyWeight))
        modify->EnableWindow(editable);
    if (CWnd* remove = GetDlgItem(kRemoveWeight))
        remove->EnableWindow(editable);
    // Zero is allowed here, unlike above: with a default of 25, selecting 0 enables only this
    // button, while selecting 30 enables all three.
    if (CWnd* setDefault = GetDlgItem(kSetDefault))
        setDefault->EnableWindow(row > 0 && weight >= 0 && weight != m_table.GetDefaultWeight());
}

bool CLineWeightManagerDlg::AskWeight(double start, int& weight)
{
    const bool inches = m_table.GetUnit() == kWeightInches;
    CInputValueDlg ask(this);
    ask.m_strPrompt1 = LoadResString(kSpecifyTextId);
    ask.m_strPrompt2 = inches ? "in" : "mm";
    // An inch is 25.4 mm, so two decimals would give steps of 0.254 mm; three give steps of about
    // 0.025 mm.
    ask.m_nDecimals = inches ? 3 : 2;
    ask.m_dValue = start;
    if (ask.DoModal() != IDOK)
        return false;
    // The sign is dropped, so a negative entry counts as its positive value. On cancel the
    // caller's weight is left untouched.
    weight = std::abs(m_table.ToWeightUnits(ask.m_dValue));
    return true;
}

void CLineWeightManagerDlg::OnNewWeight()
{
    int weight = 0;
    if (!AskWeight(0.0, weight))
        return;
    m_table.InsertWeight(weight);
    FillWeightList();
    FillApplyCombo();
}

void CLineWeightManagerDlg::OnModifyWeight()
{
    const int row = SelectedRow();
    const int old = SelectedWeight();
    int weight = 0;
    if (row < 0 || !AskWeight(m_table.ToDisplayValue(old), weight))
        return;
    // A value listed already leaves the list as it was: the old entry stays.
    if (weight == old || m_table.FindWeight(weight) >= 0)
        return;
    // The old entry goes only after the new value has passed the check above. FillWeightList then
    // looks for the old weight in vain, so no row comes back selected.
    m_table.RemoveWeightAt(m_table.FindWeight(old));
    m_table.InsertWeight(weight);
    FillWeightList();
    FillApplyCombo();
}

void CLineWeightManagerDlg::OnSetDefault()
{
    const int weight = SelectedWeight();
    // Below zero covers both a missing selection (-10) and the special weights, neither of which
    // can be the default.
    if (weight < 0)
        return;
    m_table.SetDefaultWeight(int16_t(weight));
    FillWeightList();
    FillApplyCombo();
}

void CLineWeightManagerDlg::OnRemoveWeight()
{
    const int weight = SelectedWeight();
    // Only a missing selection is tested here; UpdateButtons disables the button for the rows that
    // are to stay.
    if (weight == kNoWeight)
        return;
    m_table.RemoveWeightAt(m_table.FindWeight(weight));
    FillWeightList();
    FillApplyCombo();
}

void CLineWeightManagerDlg::OnUnit()
{
    // This must come first: it stores the chosen unit in the table, and the colour list and combo
    // take their texts from the table afterwards.
    FillWeightList();
    FillColorList();
    FillApplyCombo();
}

void CLineWeightManagerDlg::OnSave()
{
    UpdateData(true);
    CFileDialog save(false, "lwe", g_SharedFolder + "*.lwe", LoadResString(kFilterTextId), this);
    if (save.DoModal() == IDOK)
        m_table.WriteWeightsFile(save.GetPathName());
}

void CLineWeightManagerDlg::OnLoad()
{
    CFileDialog load(true, "lwe", g_SharedFolder + "*.lwe", LoadResString(kFilterTextId), this);
    // Cancelling or a file that can't be read ends here, with the lists and switches still as
    // shown.
    if (load.DoModal() != IDOK || !m_table.ReadWeightsFile(load.GetPathName()))
        return;
    TakeTableSwitches();
    // The loaded unit and switches must reach the controls before OnUnit, whose FillWeightList
    // reads them back; otherwise the old settings would overwrite the loaded ones.
    UpdateData(false);
    OnUnit();
}

void CLineWeightManagerDlg::OnOK()
{
    m_chosenWeight = SelectedWeight();
    // If the controls can't be read, the dialog stays open.
    if (!UpdateData(true))
        return;
    m_table.SetUnit(m_unit == 1 ? kWeightInches : kWeightMillimetres);
    // Ticking a switch runs no command of its own, so a last change to one is stored here.
    m_table.SetApplyOnScreen(m_applyOnScreen);
    m_table.SetApplyColorWeightsWhenPrinting(m_applyWhenPrinting);
    EndDialog(IDOK);
}
