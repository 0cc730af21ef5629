/*
 * Shows the filter rules of a layer category as editable rows and writes changes straight into the
 * rule objects the host passed in. RefreshRows rebuilds the images and rows and stores the rule's
 * index with each row; FillRow, Act, StartEdit and EndEdit get from row to rule through that
 * index. A cell changes either through the in-place editor, which EndEdit closes, or through a
 * single action in Act. SetInputs must come before RefreshRows, which shows no rows while there
 * are no rules.
 */
#include "ui/LayerRangeListCtrl.h"

#include "ui/LayerListPickers.h"

#include "drawing/entities/LayerCategoryRules.h"
#include "drawing/render/StylePreviews.h"
#include "drawing/styles/ColorPalette.h"
#include "platform/StringTable.h"
#include "platform/widgets/DropDownPicker.h"
#include "platform/widgets/ResourceBitmap.h"

#include <charconv>

namespace {

constexpr int kImageWidth = 48;
constexpr int kImageHeight = 16;
constexpr COLORREF kImageMask = RgbColor(255, 0, 255);
constexpr int kFirstSwatchImage = 12;   // + colour index (1 .. 255)
// The drop-down picker covers the cell and this much around it.
constexpr int kPickerMargin = 2;

// Added first, these thirteen take images 0 to 12, so the swatch of colour 1 lands on 12 + 1 = 13.
// From image 1 on they form Off/On pairs in the order of kConditions; an entry added or moved here
// shifts the numbers FillRow works out.
constexpr unsigned kBitmaps[] = {461, 332, 333, 334, 335, 375, 376, 339, 338, 337, 336, 341, 340};

constexpr unsigned kColorText = 63270;
constexpr unsigned kLineWeightText = 63271;
constexpr unsigned kCurrentDrawingText = 63841;

// Headers without a string of their own stay English.
CString ColumnSpecification()
{
    // Fifteen titles with widths, in the order of the Column enum; a column moved in one must move
    // in the other.
    return CString::Formatted(" ,30;Inizial Id,55;Final Id,50;Layer Name,150;On,30;Add,40;Lock,40;Select,50;"
                              "Snap,40;Print,50;%s,90;Linetype,90;%s,90;File type,70;File name,200",
                              LoadResString(kColorText).c_str(), LoadResString(kLineWeightText).c_str());
}

CString FileTypeText(int32_t type)
{
    switch (type) {
    case 0: return LoadResString(kCurrentDrawingText);
    case 1: return "XRef";
    case 2: return "MFile";
    default: return CString();
    }
}

// In the order of the columns kOn to kPrint, so a column's condition is entry column - kOn: kLock
// is 6, and 6 - 4 gives entry 2.
int32_t CLayerCategoryRule::* const kConditions[] = {
    &CLayerCategoryRule::m_on,     &CLayerCategoryRule::m_add,  &CLayerCategoryRule::m_lock,
    &CLayerCategoryRule::m_select, &CLayerCategoryRule::m_snap, &CLayerCategoryRule::m_print,
};

const char* ConditionText(int32_t value) { return value < 0 ? "" : value == 0 ? "Off" : "On"; }

CString IdText(int32_t id) { return id > 0 ? CString::Formatted("%i", id) : CString(); }

// The leading integer of a typed text, 0 when there is none.
int32_t ReadId(CString text)
{
    text.Trim();
    int32_t value = 0;
    const char* first = text.c_str();
    // from_chars accepts a minus sign but no plus, so a plus is stepped over by hand.
    if (*first == '+')
        ++first;
    // Characters after the digits are ignored, so "12ab" gives 12. A number too big for 32 bits
    // fails like a text without digits and gives 0, which IdText shows as an empty cell.
    if (std::from_chars(first, text.c_str() + text.GetLength(), value).ec != std::errc())
        return 0;
    return value;
}

}  // namespace

void CLayerRangeListCtrl::SetupColumns() { SetColumns(ColumnSpecification()); }

void CLayerRangeListCtrl::BuildImages()
{
    m_images.Create(kImageWidth, kImageHeight);
    for (const unsigned id : kBitmaps)
        m_images.Add(LoadResourceBitmap(id), kImageMask);
    for (int color = 1; color <= 255; ++color)
        m_images.Add(m_in.palette ? MakeSwatchBitmap(*m_in.palette, color, kImageWidth, kImageHeight, 1, false)
                                  : CBitmap(),
                     kImageMask);
}

void CLayerRangeListCtrl::RefreshRows()
{
    // The selection is kept by row number, not by rule, and has to be read before the rows go. If
    // fewer rows come back and the number is gone, nothing is selected.
    const int selected = FindNextRow(kRowSelected, -1);
    DeleteRows(kRowsAny);
    BuildImages();
    SetImageList(&m_images);
    SetGridLines(true);
    SetEditable(true);
    const int count = m_in.rules ? m_in.rules->GetSize() : 0;
    for (int index = 0; index < count; ++index) {
        const int row = InsertRow(index, CString::Formatted("%i", index + 1), 0);
        SetListItemObject(row, index);
        FillRow(row);
    }
    if (selected >= 0 && selected < GetItemCount())
        SetRowState(selected, kRowSelected | kRowFocused);
}

void CLayerRangeListCtrl::FillRow(int row)
{
    const CLayerCategoryRule& rule = *m_in.rules->GetAt(int(GetListItemObject(row)));
    SetItemText(row, kFirstId, IdText(rule.m_firstId));
    SetItemText(row, kLastId, IdText(rule.m_lastId));
    SetItemText(row, kName, rule.m_namePattern);
    for (int k = 0; k < 6; ++k) {
        const int32_t value = rule.*kConditions[k];
        SetItemText(row, kOn + k, ConditionText(value));
        // A negative value is the unset state and shows neither text nor image. Otherwise the
        // image is one half of the condition's pair: Lock (k = 2) when on gives 1 + 4 + 1 = 6,
        // Print (k = 5) when on gives 12, the last before the swatches.
        SetCellImage(row, kOn + k, value < 0 ? -1 : 1 + 2 * k + (value ? 1 : 0));
    }
    const bool colorSet = rule.m_color >= 0;
    SetItemText(row, kColor, colorSet && m_in.palette ? m_in.palette->GetColorName(rule.m_color) : CString());
    SetCellImage(row, kColor, colorSet ? kFirstSwatchImage + rule.m_color : -1);
    SetItemText(row, kLineType, rule.m_lineTypePattern);
    // Weights are hundredths of a millimetre: 25 shows as "0.25 mm".
    SetItemText(row, kLineWeight,
                rule.m_lineWeight >= 0 ? CString::Formatted("%.2lf mm", rule.m_lineWeight / 100.0) : CString());
    SetItemText(row, kFileType, FileTypeText(rule.m_fileType));
    SetItemText(row, kFileName, rule.m_filePattern);
}

bool CLayerRangeListCtrl::StartEdit(int row, int column)
{
    if (!m_in.rules || row < 0 || row >= GetItemCount() || !m_in.rules->GetAt(int(GetListItemObject(row))))
        return false;
    if (column == kFirstId || column == kLastId || column == kName)
        return CEditListCtrl::StartEdit(row, column);
    // These columns change the rule at once. No editor opens, so the result is false even after a
    // change, and the parent hears of it through the notification instead.
    if (column > kNumber && Act(row, column))
        NotifyEditCommitted(GetEditRow(), GetEditColumn());
    return false;
}

// Carries out a click on a cell without an editor and returns whether the rule was changed. It
// relies on StartEdit's checks: a row with a rule behind it and a column after kName.
bool CLayerRangeListCtrl::Act(int row, int column)
{
    CLayerCategoryRule& rule = *m_in.rules->GetAt(int(GetListItemObject(row)));
    const auto pick = [&](const std::vector<CString>& names, CString& value) {
        CRect rect = GetCellScreenRect(row, column);
        rect = CRect{rect.left - kPickerMargin, rect.top - kPickerMargin, rect.right + kPickerMargin,
                     rect.bottom + kPickerMargin};
        return PickFromDropDown(this, rect, names, value);
    };
    switch (column) {
    case kColor: {
        int chosen = 0;
        // A click on a set colour only clears it; the picker opens when none is set, so replacing
        // a colour takes two clicks.
        if (rule.m_color >= 0)
            rule.m_color = -1;
        else if (m_in.pickers && m_in.pickers->PickColor(7, chosen))
            rule.m_color = chosen;
        else
            return false;
        RefillShowing(int(GetListItemObject(row)));
        return true;
    }
    case kLineType:
        if (!pick(m_in.lineTypeNames, rule.m_lineTypePattern))
            return false;
        break;
    case kLineWeight: {
        int chosen = -1;
        // Clears or picks like the colour. A negative choice is refused because below zero means
        // that no weight is set.
        if (rule.m_lineWeight >= 0)
            rule.m_lineWeight = -1;
        else if (m_in.pickers && m_in.pickers->PickLineWeight(-1, chosen) && chosen >= 0)
            rule.m_lineWeight = chosen;
        else
            return false;
        RefillShowing(int(GetListItemObject(row)));
        return true;
    }
    // Cycles through -1, 0, 1, 2 and back to -1, the unset state with an empty cell.
    case kFileType: rule.m_fileType = rule.m_fileType >= 2 ? -1 : rule.m_fileType + 1; break;
    case kFileName:
        if (!pick(m_in.fileNames, rule.m_filePattern))
            return false;
        break;
    default: {
        // Only kOn to kPrint get here, which keeps the index within 0 to 5. The value goes from
        // unset to Off to On and round again: -1, 0, 1, -1.
        int32_t& value = rule.*kConditions[column - kOn];
        value = value >= 1 ? -1 : value + 1;
        break;
    }
    }
    FillRow(row);
    return true;
}

// Refilled, the rows follow the rules' order again.
void CLayerRangeListCtrl::RefillShowing(int ruleIndex)
{
    RefreshRows();
    const int row = ruleIndex;
    // RefreshRows restores the selection by row number, which may now belong to another rule, so
    // it is cleared before the changed rule's row is selected.
    SetAllRowsState(kRowsAny, kRowNotSelected);
    SetRowState(row, kRowSelected | kRowFocused);
    EnsureVisible(row);
}

bool CLayerRangeListCtrl::EndEdit(bool commit)
{
    if (!IsEditing())
        return false;
    const int row = GetEditRow();
    const int column = GetEditColumn();
    bool changed = false;
    CLayerCategoryRule* rule = m_in.rules ? m_in.rules->GetAt(int(GetListItemObject(row))) : nullptr;
    if (commit && rule) {
        CString text = GetEditor().GetWindowText();
        if (column == kName) {
            rule->m_namePattern = text;
        } else {
            int32_t& id = column == kFirstId ? rule->m_firstId : rule->m_lastId;
            // The typed id goes to a number and back, so the cell shows what the rule holds. "007"
            // typed over "7" becomes "7" again and counts as no change.
            id = ReadId(text);
            text = IdText(id);
        }
        changed = text != GetItemText(row, column);
        if (changed)
            StoreEditedText(row, column, text);
    }
    // The editor closes on cancel and without a rule too, so its text, row and column are taken
    // before this.
    CloseEditor();
    return changed;
}
