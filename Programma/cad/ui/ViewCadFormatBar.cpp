/*
 * Ties a CAD view to the four boxes of a format bar it does not own: line colour, layer, hatch
 * colour and transparency. Attaching fills the boxes and installs handlers that call back into
 * this view; a choice made there edits the selected entities or, when none changes, the current
 * value, and the boxes are then refreshed from the selection summary. The bar can serve several
 * views in turn, so a static owner pointer records which view's handlers are installed. The bar
 * can also go before the view, so its presence token is tested before the pointer is used.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/edit/CadSelectionEdits.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "ui/ColorListRows.h"
#include "ui/ColorPickerDlg.h"
#include "ui/ComboBoxLayer.h"
#include "ui/FormatBarHost.h"

namespace {

// The selected entities differ in the property: the box shows no row.
constexpr int kMixed = CSelectionSummary::kMixed;

// The row whose value is the one asked, none for kMixed; unchanged when no row has it.
void SelectValue(CComboBoxSuper& box, int value)
{
    // The mixed marker is tested before the search, so it always clears the box, even if a row
    // should carry that same number.
    if (value == kMixed) {
        box.SetCurSel(-1);
        return;
    }
    for (int row = 0; row < box.GetCount(); ++row) {
        if (box.GetItemValue(row) == value) {
            box.SetCurSel(row);
            return;
        }
    }
}

// Does the work of SelectValue for a plain combo box, whose values sit in the item data instead of
// in the rows' own values.
void SelectData(CComboBox& box, int value)
{
    if (value == kMixed) {
        box.SetCurSel(-1);
        return;
    }
    for (int row = 0; row < box.GetCount(); ++row) {
        if (box.GetItemData(row) == value) {
            box.SetCurSel(row);
            return;
        }
    }
}

// Gives 29 rows: 0, 5, up to 85 in steps of five, then 90 to 100 one by one. A stored value
// between them, such as 87, has no row, and SelectData then leaves the box on the row it had.
void FillTransparencies(CComboBox& box)
{
    box.ResetContent();
    // The value is put on the row AddString returns, so text and number stay paired wherever the
    // box inserts the string.
    const auto add = [&box](int percent) {
        const int row = box.AddString(CString::Formatted("%i%%", percent).c_str());
        box.SetItemData(row, percent);
    };
    for (int percent = 0; percent <= 85; percent += 5)
        add(percent);
    for (int percent = 90; percent <= 100; ++percent)
        add(percent);
}

} // namespace

// The handlers capture this view, so DetachFormatBar must run before the view is destroyed; the
// destructor sees to it. Attaching while another view owns the bar replaces that view's handlers.
void CViewCadWindow::AttachFormatBar(IFormatBarHost& bar)
{
    // A bar not made leaves nothing to fill.
    if (!bar.GetLineColorBox().IsWindow())
        return;
    m_formatBar = &bar;
    // The token is taken together with the pointer; once it expires the pointer must not be
    // followed.
    m_formatBarPresence = bar.FormatBarPresence();
    s_formatBarOwner = this;
    CCadDrawing& drawing = GetDrawing();
    // The rows have to exist before UpdateFormatBar at the end can select among them.
    FillFormatLayerBox();
    CColorPickerDlg::FillColorCombo(bar.GetHatchColorBox(), drawing.GetPalette(), false);
    FillTransparencies(bar.GetTransparencyBox());
    bar.GetLineColorBox().SetChosenHandler([this] { OnLineColorChosen(); });
    bar.GetLayerBox().SetChosenHandler([this] { OnLayerChosen(); });
    bar.GetHatchColorBox().SetChosenHandler([this] { OnHatchColorChosen(); });
    bar.GetTransparencyBox().SetChosenHandler([this] { OnTransparencyChosen(); });
    UpdateFormatBar();
}

void CViewCadWindow::DetachFormatBar()
{
    // A view closed after the main window went has no bar to leave; one
    // that hears of its deactivation after the next view took the bar
    // leaves that view's handlers.
    if (!m_formatBar || m_formatBarPresence.expired() || s_formatBarOwner != this) {
        // Only this view's own pointer is dropped here. The owner pointer and the handlers are
        // left alone, as they may belong to another view.
        m_formatBar = nullptr;
        return;
    }
    s_formatBarOwner = nullptr;
    m_formatBar->GetLineColorBox().SetChosenHandler(nullptr);
    m_formatBar->GetLayerBox().SetChosenHandler(nullptr);
    m_formatBar->GetHatchColorBox().SetChosenHandler(nullptr);
    m_formatBar->GetTransparencyBox().SetChosenHandler(nullptr);
    m_formatBar = nullptr;
}

// The selection's common values, or the current ones without a selection.
void CViewCadWindow::UpdateFormatBar()
{
    if (!m_formatBar || m_formatBarPresence.expired())
        return;
    const CSelectionSummary& selection = m_selection;
    const int currentLayer = GetDrawing().GetCurves()->GetLayers().GetCurrentIndex();
    // A property the selection shares gives its value, a mixed one gives kMixed and clears the
    // box, and without a selection the current value is shown.
    SelectValue(m_formatBar->GetLayerBox(), selection.layer.Or(currentLayer));
    SelectValue(m_formatBar->GetHatchColorBox(), selection.fillColor.Or(m_currentProperties.fillColor));
    SelectData(m_formatBar->GetTransparencyBox(), selection.transparency.Or(m_currentProperties.transparency));
    const int layer = selection.layer.Or(currentLayer);
    // With mixed layers there is no single layer to take a colour from, so the current layer's
    // stands in.
    const CTLXLayer* shownLayer = GetDrawing().GetLayer(layer != kMixed ? layer : currentLayer);
    // The line colours are listed anew on each update because the list depends on the shown
    // layer's colour, or 7 if the layer is not found. The row is selected after this, since
    // filling comes first.
    CColorPickerDlg::FillImageList(m_formatBar->GetLineColorBox(), GetDrawing().GetPalette(),
                                   shownLayer ? shownLayer->m_color : 7, false);
    SelectValue(m_formatBar->GetLineColorBox(), selection.lineColor.Or(m_currentProperties.lineColor));
}

// Each choice changes the selected entities that differ, as one step, and
// leaves the current value as it was; with none to change it becomes the
// current value.
void CViewCadWindow::ApplyFormatChoice(int changed, int& current, int value)
{
    // The count comes from an edit already made by the caller. With three entities selected of
    // which two differ, it is 2: the command is ended and the current value stays. If all three
    // already had the value it is 0, and the value becomes the current one.
    if (changed == 0)
        current = value;
    else
        m_model->EndCommand(false, true, false, true);
    Redraw();
}

// Writes the result only when the dialog ends with OK, so a caller's variable keeps its old
// content after a cancel.
bool CViewCadWindow::PickColor(int initial, bool fill, int& chosen)
{
    CColorPickerDlg dialog(this);
    dialog.m_palette = GetDrawing().GetPalette();
    dialog.m_initialIndex = initial;
    // Lines may take their colour by block or by layer, fills by boundary; the two sets exclude
    // each other.
    dialog.m_showByBlock = !fill;
    dialog.m_showByLayer = !fill;
    dialog.m_showByBoundary = fill;
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.m_selectedIndex;
    return true;
}

void CViewCadWindow::OnLineColorChosen()
{
    // The bar pointer is used untested here and in the other choice handlers: they are called
    // through the boxes, whose handlers are installed when the pointer is set and taken out on
    // detaching.
    CComboBoxSuper& box = m_formatBar->GetLineColorBox();
    const int row = box.GetCurSel();
    if (row < 0)
        return;
    int value = box.GetItemValue(row);
    // "more Colors....": a cancelled picker changes nothing.
    if (value == kColorMore && !PickColor(m_currentProperties.lineColor, false, value)) {
        // After a cancel the box still stands on the row that opened the picker, so it is put back
        // to the real value.
        UpdateFormatBar();
        return;
    }
    // The edit runs while the arguments are evaluated, so the entities are already changed when
    // ApplyFormatChoice looks at the count.
    ApplyFormatChoice(EditsOfDrawing().SetLineColor(static_cast<int16_t>(value)), m_currentProperties.lineColor,
                      value);
}

void CViewCadWindow::OnLayerChosen()
{
    CComboBoxLayer& box = m_formatBar->GetLayerBox();
    const int row = box.GetCurSel();
    if (row < 0)
        return;
    int value = box.GetItemValue(row);
    // Real layers have indices from 0 up; a negative value marks the row that opens the layer
    // manager.
    if (value < 0) {
        // "Layer manager....": its current layer on OK is the choice; a
        // cancelled manager changes nothing.
        SelectValue(box, GetDrawing().GetCurves()->GetLayers().GetCurrentIndex());
        if (!ShowLayerManager())
            return;
        value = GetDrawing().GetCurves()->GetLayers().GetCurrentIndex();
    }
    // ApplyFormatChoice does not fit here: the current layer is kept in the drawing's layer table
    // and set through SetCurrent, not in an int that could be passed by reference.
    const int changed = EditsOfDrawing().SetLayer(static_cast<int16_t>(value));
    if (changed == 0)
        GetDrawing().GetCurves()->GetLayers().SetCurrent(value);
    else
        m_model->EndCommand(false, true, false, true);
    Redraw();
}

// Fills the rows without selecting one; UpdateFormatBar does that afterwards.
void CViewCadWindow::FillFormatLayerBox()
{
    if (!m_formatBar || m_formatBarPresence.expired())
        return;
    CCadDrawing& drawing = GetDrawing();
    FillLayerCombo(m_formatBar->GetLayerBox(), drawing.GetCurves()->GetLayers(), drawing.GetPalette());
}

void CViewCadWindow::OnHatchColorChosen()
{
    CComboBoxSuper& box = m_formatBar->GetHatchColorBox();
    const int row = box.GetCurSel();
    if (row < 0)
        return;
    int value = box.GetItemValue(row);
    // The last argument of PickColor is the same variable that was tested, so after OK it holds
    // the picked colour instead of the marker.
    if (value == kColorMore && !PickColor(m_currentProperties.fillColor, true, value)) {
        UpdateFormatBar();
        return;
    }
    ApplyFormatChoice(EditsOfDrawing().SetFillColor(static_cast<int16_t>(value)), m_currentProperties.fillColor,
                      value);
}

void CViewCadWindow::OnTransparencyChosen()
{
    CComboBox& box = m_formatBar->GetTransparencyBox();
    const int row = box.GetCurSel();
    if (row < 0)
        return;
    const int value = static_cast<int>(box.GetItemData(row));
    ApplyFormatChoice(EditsOfDrawing().SetFillTransparency(static_cast<int16_t>(value)),
                      m_currentProperties.transparency, value);
}
