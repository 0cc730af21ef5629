#include "ui/ComboBoxLayer.h"

#include "ui/LayerComboView.h"

#include "drawing/entities/TLXLayers.h"
#include "drawing/render/LayerStateStrip.h"
#include "platform/StringTable.h"

namespace {

enum StateCell : int { kOn, kAdd, kLock, kSelect, kSnap, kPrint, kColor, kCurrent };

CString LayerManagerText()
{
    const CString text = LoadResString(CComboBoxLayer::kLayerManagerText);
    return text.IsEmpty() ? CString("Layer manager....") : text;
}

}  // namespace

void CComboBoxLayer::SelectCurrentLayer()
{
    if (!m_view)
        return;
    const int current = m_view->GetComboLayers().GetCurrentIndex();
    for (int row = 0; row < GetCount(); ++row) {
        if (GetItemValue(row) == current) {
            SetCurSel(row);
            return;
        }
    }
}

void CComboBoxLayer::OnLButtonDown(UINT, CPoint point)
{
    const int row = GetCurSel();
    if (!m_view || point.x >= kLayerStripWidth || point.x < 0 || row < 0) {
        Default();
        return;
    }
    const int layerIndex = GetItemValue(row);
    const int cell = point.x / kLayerStateCell;
    if (cell == kCurrent) {
        m_view->GetComboLayers().SetCurrent(layerIndex);
        m_view->FillLayerCombo();
        return;
    }
    ToggleState(cell, layerIndex);
    CTLXLayer& layer = m_view->GetComboLayers().GetLayer(layerIndex);
    const CComboRowRecord* record = GetItemRecord(row);
    GetImageList().Replace(record->image, DrawLayerStateIcons(layer, m_view->GetComboPalette(), false), kStripMask);
    Invalidate();
    m_view->ApplySelectionFilter();
    m_view->SetDrawingModified();
    m_view->RedrawView();
}

void CComboBoxLayer::ToggleState(int cell, int layerIndex)
{
    CTLXLayer& layer = m_view->GetComboLayers().GetLayer(layerIndex);
    switch (cell) {
    case kOn: layer.SetOn(!layer.m_on); break;
    case kAdd: layer.SetAdd(!layer.m_add); break;
    case kLock: layer.SetLock(!layer.m_lock); break;
    case kSelect:
        layer.SetSelectable(!layer.m_select);
        if (!layer.m_select)
            m_view->ApplySelectionFilter();
        break;
    case kSnap: layer.SetSnappable(!layer.m_snap); break;
    case kPrint: layer.SetPrint(!layer.m_print); break;
    case kColor: m_view->EditLayerColor(layer); break;
    default: break;
    }
}

void FillLayerCombo(CComboBoxLayer& combo, const CTLXLayers& layers, const CColorPalette& palette)
{
    CImageList& images = combo.GetImageList();
    images.Create(kLayerStripWidth, kLayerStateCell);
    combo.ResetContent();
    for (int index = 0; index < layers.GetCount(); ++index) {
        const CTLXLayer* layer = layers.GetItem(index);
        if (!layer || layer->m_name.IsEmpty())
            continue;
        const int image = images.Add(DrawLayerStateIcons(*layer, palette, index == layers.GetCurrentIndex()),
                                     CComboBoxLayer::kStripMask);
        const int row = combo.AddString("  " + layer->m_name);
        combo.SetItemValue(row, index);
        combo.SetItemImage(row, image);
    }
    const int last = combo.AddString("  " + LayerManagerText());
    combo.SetItemValue(last, -1);
    combo.SelectCurrentLayer();
}
