/*
 * Shows the layers of a working table as rows and turns clicks on cells into changes of the layers
 * behind them. RefreshRows rebuilds images and rows from the inputs, which therefore have to be
 * set before it. StartEdit resolves a row by its name into a Target, then toggles, picks, makes
 * current or opens the name editor, whose text EndEdit stores. A layer of the drawing changes in
 * both tables together; a file layer changes in the working table, and its toggles go to the
 * change lists.
 */
#include "ui/LayerListCtrl.h"

#include "ui/LayerChangeList.h"
#include "ui/LayerListPickers.h"

#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/render/StylePreviews.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/Reporter.h"
#include "platform/StringTable.h"
#include "platform/widgets/ResourceBitmap.h"
#include "platform/widgets/WinApp.h"

#include <set>
#include <vector>

namespace {

constexpr int kImageWidth = 48;
constexpr int kImageHeight = 16;
constexpr COLORREF kImageMask = RgbColor(255, 0, 255);
constexpr int kSwatchInset = 1;

// Images of the list, in the order they are added.
enum Image : int {
    kNotCurrentImage = 0,
    kCurrentImage = 1,
    kXRefImage = 2,
    kFileImage = 3,
    kOnImage = 4,
    kAddImage = 6,
    kLockImage = 8,
    kSelectImage = 10,
    kSnapImage = 12,
    kPrintImage = 14,
    // The 16 bitmaps of kBitmaps take images 0 to 15, so colour 1 gets image 16 and colour 255
    // gets 270, just before the solid line at 271.
    kFirstSwatchImage = 15,   // + colour index (1 .. 255)
    kSolidLineImage = 271,
    kFirstLineTypeImage = 272,
};

// The position in this array is the image number. From kOnImage on the images come in pairs, off
// before on, because the state (0 or 1) is added to the first number of the pair.
constexpr unsigned kBitmaps[] = {374, 331, 454, 455, 332, 333, 334, 335, 375, 376, 339, 338, 337, 336, 341, 340};

constexpr unsigned kColorText = 63270;
constexpr unsigned kLineWeightText = 63271;
constexpr unsigned kSolidLineText = 63231;

// Headers without a string of their own stay English.
CString ColumnSpecification()
{
    // One entry per column, in the order of the Column enumeration. Cells are addressed by those
    // numbers, so a column added or moved here has to change there too.
    return CString::Formatted("Type - Id,70;Layer Name,90;On,30;Add,40;Lock,40;Select,50;Snap,40;Print,50;%s,90;"
                              "Linetype,90;%s,90;Num.El.,50;File,100",
                              LoadResString(kColorText).c_str(), LoadResString(kLineWeightText).c_str());
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

// The layer a row stands for, in the working table and, for a layer of the
// drawing, in the drawing's own table.
struct CLayerListCtrl::Target {
    CTLXLayer* working = nullptr;
    CTLXLayer* drawing = nullptr;
    bool fileLayer = false;

    // Applies a change to the layer in both tables.
    template <class Change>
    void Apply(Change change) const
    {
        // The change can run twice, so it has to set a value worked out beforehand. A change that
        // flipped the state itself could leave the two tables different, or undo itself if both
        // were the same table.
        change(*working);
        if (drawing)
            change(*drawing);
    }
};

CString MakeValidLayerName(CString name)
{
    // One character replaces one, so the length stays the same: "A*1 x/y" becomes "A-1_x_y".
    for (const char c : {'*', '|'})
        name.Replace(c, '-');
    for (const char c : {' ', '\t', '<', '>', '/', '\\'})
        name.Replace(c, '_');
    return name;
}

void CLayerListCtrl::SetupColumns() { SetColumns(ColumnSpecification()); }

// The order of the Add calls has to follow Image, since cells refer to images by number alone.
void CLayerListCtrl::BuildImages()
{
    m_images.Create(kImageWidth, kImageHeight);
    for (const unsigned id : kBitmaps)
        m_images.Add(LoadResourceBitmap(id), kImageMask);
    // Runs through all 255 colours even without a palette, because the fixed numbers behind the
    // swatches count on one entry for each colour.
    for (int color = 1; color <= 255; ++color)
        m_images.Add(m_in.palette
                         ? MakeSwatchBitmap(*m_in.palette, color, kImageWidth, kImageHeight, kSwatchInset, false)
                         : CBitmap(),
                     kImageMask);
    const auto sample = [this](auto draw) { return m_in.pickers ? draw(*m_in.pickers) : CBitmap(); };
    m_images.Add(sample([](ILayerListPickers& p) { return p.DrawLineTypeSample(kLineTypeSolid); }), kImageMask);
    const int lineTypes = m_in.lineTypes ? m_in.lineTypes->GetSize() : 0;
    for (int index = 0; index < lineTypes; ++index)
        m_images.Add(sample([index](ILayerListPickers& p) { return p.DrawLineTypeSample(index); }), kImageMask);
    // Weights follow the line types, whose number varies, so their start is noted here for
    // FillRow. With 10 line types in images 272 to 281 the first weight is image 282.
    m_firstWeightImage = m_images.GetImageCount();
    const int weights = m_in.lineWeights ? m_in.lineWeights->GetWeightCount() : 0;
    for (int index = 0; index < weights; ++index) {
        const int weight = m_in.lineWeights->GetWeightAt(index);
        m_images.Add(sample([weight](ILayerListPickers& p) { return p.DrawLineWeightSample(weight); }), kImageMask);
    }
}

// The selection is remembered by layer name, because every row is deleted and its number may
// belong to another layer afterwards. Without a working table the list ends up empty but still has
// its images.
void CLayerListCtrl::RefreshRows(bool keepSelection)
{
    std::set<CString> selected;
    if (keepSelection) {
        for (int row = FindNextRow(kRowSelected, -1); row >= 0; row = FindNextRow(kRowSelected, row))
            selected.insert(GetItemText(row, kName));
    }
    DeleteRows(kRowsAny);
    BuildImages();
    SetImageList(&m_images);
    SetGridLines(true);
    SetEditable(true);
    if (!m_in.working)
        return;
    const CTLXLayer* current = m_in.drawing ? m_in.drawing->GetCurrentLayer() : nullptr;
    // The current layer is matched by name, since the drawing's table and the working table can
    // hold separate objects for the same layer.
    const CString currentName = current ? current->m_name : CString();
    std::vector<int> reselected;
    int longestId = -1;
    int longestLength = 0;
    for (int index = 0; index < m_in.working->GetCount(); ++index) {
        const CTLXLayer* layer = m_in.working->GetItem(index);
        if (!layer || layer->m_name.IsEmpty())
            continue;
        const CString id = CString::Formatted("%i", layer->m_id);
        // The row returned here is used from now on; index also counts the layers skipped above
        // and can run ahead of the rows.
        const int row = InsertRow(index, id);
        SetListItemObject(row, layer->m_id);
        FillRow(row, *layer, layer->m_externalFile.IsEmpty() && layer->m_name == currentName);
        if (selected.count(layer->m_name))
            reselected.push_back(row);
        // Finds the first row with the longest id text: for ids 5, 12 and 37 that is the row of
        // 12.
        if (id.GetLength() > longestLength) {
            longestId = row;
            longestLength = id.GetLength();
        }
    }
    // Beside its picture the column's own width leaves no room for an id of
    // two digits.
    WidenColumnToCell(longestId, kId);
    SetRowsSelected(reselected, true);
    // The last of the reselected rows gets the focus.
    if (!reselected.empty())
        SetRowState(reselected.back(), kRowFocused);
}

void CLayerListCtrl::FillRow(int row, const CTLXLayer& layer, bool current)
{
    const bool fileLayer = !layer.m_externalFile.IsEmpty();
    // A file layer whose name starts with "X" gets the external-reference image, other file layers
    // the file image. Neither is ever marked as current.
    const int idImage = !fileLayer ? (current ? kCurrentImage : kNotCurrentImage)
                        : layer.m_name.GetLength() > 0 && layer.m_name[0] == 'X' ? kXRefImage
                                                                                 : kFileImage;
    SetCellImage(row, kId, idImage);
    SetItemText(row, kName, layer.m_name);
    WriteStates(row, layer, fileLayer);
    SetItemText(row, kColor, m_in.palette ? m_in.palette->GetColorName(layer.m_color) : CString());
    SetCellImage(row, kColor, kFirstSwatchImage + layer.m_color);
    // A file layer shows the line type name it carries itself; a layer of the drawing has its
    // index looked up in the line type table. An index without an entry there leaves the text
    // blank.
    if (layer.m_lineType == kLineTypeSolid) {
        SetItemText(row, kLineType, LoadResString(kSolidLineText));
    } else if (fileLayer) {
        SetItemText(row, kLineType, layer.m_lineTypeName);
    } else if (const CLineType* type = m_in.lineTypes ? m_in.lineTypes->GetAt(layer.m_lineType) : nullptr) {
        SetItemText(row, kLineType, type->m_name + " - " + type->m_description);
    }
    // The solid line needs its own image because its index is -3: 272 - 3 would give image 269,
    // the swatch of colour 254. File layers get no sample, neither here nor for the weight.
    if (!fileLayer)
        SetCellImage(row, kLineType,
                     layer.m_lineType == kLineTypeSolid ? kSolidLineImage : kFirstLineTypeImage + layer.m_lineType);
    const int weight = m_in.lineWeights ? m_in.lineWeights->FindWeight(layer.m_lineWeight) : -1;
    // A negative result means that the weight is not in the table, or that there is no table; text
    // and image are then left unset.
    if (weight >= 0) {
        SetItemText(row, kLineWeight, m_in.lineWeights->GetWeightName(weight));
        if (!fileLayer)
            SetCellImage(row, kLineWeight, m_firstWeightImage + weight);
    }
    SetItemText(row, kCount, CString::Formatted("%d", layer.m_useCount));
    SetItemText(row, kFile, layer.m_externalFile);
}

// The texts tell the layer's real states, but for a file layer the Add, Lock and Select images are
// fixed at not added, locked and not selectable. These are states StartEdit refuses to change
// there. On, Snap and Print show the real state in both text and image.
void CLayerListCtrl::WriteStates(int row, const CTLXLayer& layer, bool fileLayer)
{
    const int selectable = layer.IsSelectable() ? 1 : 0;
    const int snappable = layer.IsSnappable() ? 1 : 0;
    const struct {
        int column;
        bool on;
        int image;
    } cells[] = {
        {kOn, layer.m_on != 0, kOnImage + (layer.m_on ? 1 : 0)},
        {kAdd, layer.m_add != 0, kAddImage + (fileLayer ? 0 : (layer.m_add ? 1 : 0))},
        {kLock, layer.m_lock != 0, kLockImage + (fileLayer ? 1 : (layer.m_lock ? 1 : 0))},
        {kSelect, selectable != 0, kSelectImage + (fileLayer ? 0 : selectable)},
        {kSnap, snappable != 0, kSnapImage + snappable},
        {kPrint, layer.m_print != 0, kPrintImage + (layer.m_print ? 1 : 0)},
    };
    for (const auto& cell : cells) {
        SetItemText(row, cell.column, OnOff(cell.on));
        SetCellImage(row, cell.column, cell.image);
    }
}

int CLayerListCtrl::FindRowByName(const char* name) const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (GetItemText(row, kName) == name)
            return row;
    }
    return -1;
}

// On success working is set, and drawing is null only for a file layer. A layer of the drawing
// that is missing from the drawing's own table counts as a failure, so the other methods can rely
// on drawing whenever fileLayer is false.
bool CLayerListCtrl::FindTarget(int row, Target& target) const
{
    if (!m_in.working || row < 0 || row >= GetItemCount())
        return false;
    // The lookup goes by the text of the name cell, so that cell and the layer's name have to stay
    // the same.
    target.working = m_in.working->FindLayerByName(GetItemText(row, kName));
    if (!target.working)
        return false;
    target.fileLayer = !target.working->m_externalFile.IsEmpty();
    if (target.fileLayer)
        return true;
    target.drawing = m_in.drawing ? m_in.drawing->FindLayerByName(target.working->m_name) : nullptr;
    return target.drawing != nullptr;
}

// Returns true only when the name editor was opened. The other columns act at once and return
// false, as there is no edit left to finish.
bool CLayerListCtrl::StartEdit(int row, int column)
{
    Target target;
    if (!FindTarget(row, target))
        return false;
    const bool fileMayChange = column == kOn || column == kSnap || column == kPrint;
    // Of a file layer only On, Snap and Print can be changed; the other columns up to the line
    // weight beep. The count and file columns pass this test and end silently in the default case.
    if (target.fileLayer && column <= kLineWeight && !fileMayChange) {
        PlayWarningBeep();
        return false;
    }
    switch (column) {
    case kId: MakeCurrent(row, target); return false;
    case kName: {
        if (!CEditListCtrl::StartEdit(row, column))
            return false;
        // A longer stored name is shown whole, never cut by the limit.
        GetEditor().SetLimitText(std::max(kNameLimit, GetItemText(row, column).GetLength()));
        // Selects the whole name, so that typing replaces it.
        GetEditor().SetSel(0, -1);
        return true;
    }
    case kOn: case kAdd: case kLock: case kSelect: case kSnap: case kPrint:
        ToggleState(row, column, target);
        return false;
    case kColor: case kLineType: case kLineWeight: PickValue(column, target); return false;
    default: return false;
    }
}

// Uses the drawing's table without a null check: StartEdit turns file layers away from this
// column, and for other layers FindTarget has made sure that the table and the layer exist.
void CLayerListCtrl::MakeCurrent(int row, const Target& target)
{
    for (int other = 0; other < GetItemCount(); ++other) {
        if (GetCellImage(other, kId) == kCurrentImage)
            SetCellImage(other, kId, kNotCurrentImage);
    }
    SetCellImage(row, kId, kCurrentImage);
    bool found = false;
    // Each table is asked for its own index, because a layer may stand at different positions in
    // the two.
    m_in.working->SetCurrent(m_in.working->FindIndexByName(target.working->m_name, found));
    m_in.drawing->SetCurrent(m_in.drawing->FindIndexByName(target.drawing->m_name, found));
    target.Apply([](CTLXLayer& layer) { layer.SetOn(1); });
}

// The new value is worked out once from the working layer and then set in both tables, so they
// agree afterwards even if they differed before.
void CLayerListCtrl::ToggleState(int row, int column, const Target& target)
{
    CTLXLayer& layer = *target.working;
    int value = 0;
    switch (column) {
    case kOn: value = !layer.m_on; target.Apply([value](CTLXLayer& l) { l.SetOn(value); }); break;
    case kAdd: value = !layer.m_add; target.Apply([value](CTLXLayer& l) { l.SetAdd(value); }); break;
    case kLock: value = !layer.m_lock; target.Apply([value](CTLXLayer& l) { l.SetLock(value); }); break;
    case kSelect: value = !layer.m_select; target.Apply([value](CTLXLayer& l) { l.SetSelectable(value); }); break;
    case kSnap: value = !layer.m_snap; target.Apply([value](CTLXLayer& l) { l.SetSnappable(value); }); break;
    case kPrint: value = !layer.m_print; target.Apply([value](CTLXLayer& l) { l.SetPrint(value); }); break;
    default: return;
    }
    if (target.fileLayer) {
        // File layers have no counterpart in the drawing's table, so the change is noted under
        // file, layer and column in each list the host supplied.
        for (CLayerChangeList* changes : m_in.changes) {
            if (changes)
                changes->Record(layer.m_name, layer.m_externalFile, column, value);
        }
    }
    WriteStates(row, layer, target.fileLayer);
}

void CLayerListCtrl::PickValue(int column, const Target& target)
{
    if (!m_in.pickers)
        return;
    const CTLXLayer& layer = *target.working;
    int chosen = 0;
    if (column == kColor) {
        if (!m_in.pickers->PickColor(layer.m_color, chosen))
            return;
        target.Apply([chosen](CTLXLayer& l) { l.m_color = chosen; });
    } else if (column == kLineType) {
        if (!m_in.mayPickLineTypes) {
            PlayWarningBeep();
            return;
        }
        // A negative index counts as no choice, except the one that stands for the solid line.
        if (!m_in.pickers->PickLineType(chosen) || (chosen < 0 && chosen != kLineTypeSolid))
            return;
        target.Apply([chosen](CTLXLayer& l) { l.m_lineType = int16_t(chosen); });
    } else {
        if (!m_in.mayPickLineWeights) {
            PlayWarningBeep();
            return;
        }
        // OK without a chosen weight gives a negative value and leaves the layer as it was.
        if (!m_in.pickers->PickLineWeight(layer.m_lineWeight, chosen) || chosen < 0)
            return;
        target.Apply([chosen](CTLXLayer& l) { l.m_lineWeight = int16_t(chosen); });
    }
    // Passing the layer's own name by reference works because the refill rebuilds the rows and
    // leaves the layers of the working table in place.
    RefillShowing(layer.m_name);
}

void CLayerListCtrl::RefillShowing(const CString& name)
{
    RefreshRows(true);
    // Looked up again by name, since the refill may have given the layer another row.
    const int row = FindRowByName(name);
    if (row < 0)
        return;
    SetRowState(row, kRowSelected | kRowFocused);
    EnsureVisible(row);
}

bool CLayerListCtrl::IsNameRefused(int row, const CString& name) const
{
    if (name.IsEmpty()) {
        Reporter().ShowMessage("Layer name required!", MessageKind::Error);
        return true;
    }
    // The row's own name is left out, so a change of case alone, such as "wall" to "Wall", is
    // accepted. Other rows are compared without regard to case.
    for (int other = 0; other < GetItemCount(); ++other) {
        if (other != row && GetItemText(other, kName).CompareNoCase(name) == 0) {
            Reporter().ShowMessage("A Layer with this name already exists!", MessageKind::Error);
            return true;
        }
    }
    return false;
}

// True only when a layer was really renamed. A refused name closes the editor as well, and cell
// and layer keep the old one.
bool CLayerListCtrl::EndEdit(bool commit)
{
    if (!IsEditing())
        return false;
    const int row = GetEditRow();
    const int column = GetEditColumn();
    CString text = GetEditor().GetWindowText();
    text.Trim();
    // Compared after trimming, so a name with only blanks added around it counts as unchanged and
    // closes without a check or message.
    const bool changed = commit && text != GetItemText(row, column);
    bool renamed = false;
    if (changed) {
        const CString name = MakeValidLayerName(text);
        // The row's value is its layer's id: it holds after the rows were sorted.
        CTLXLayer* layer = m_in.working ? m_in.working->GetLayerById(int32_t(GetListItemObject(row))) : nullptr;
        if (!IsNameRefused(row, name) && layer) {
            // Copied before the layer is renamed, as the drawing's table still knows its layer by
            // the old name.
            const CString oldName = layer->m_name;
            StoreEditedText(row, column, name);
            layer->m_name = name;
            // Refreshes the lookup by name, so that later searches in this table find the layer
            // under its new name.
            m_in.working->RebuildNameMap();
            // When both inputs are the same table the layer has already been renamed above, and
            // the second step is skipped.
            if (CTLXLayer* own = m_in.drawing && m_in.drawing != m_in.working ? m_in.drawing->FindLayerByName(oldName)
                                                                              : nullptr) {
                own->m_name = name;
                m_in.drawing->RebuildNameMap();
            }
            renamed = true;
        }
    }
    CloseEditor();
    return renamed;
}
