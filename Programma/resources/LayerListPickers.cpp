/*
 * Runs the modal pickers for a layer list and draws its samples. A pick method returns true only
 * after OK with a usable result; callers should read chosen only then, since a refused pick may
 * already have written to it. Line types are chosen with a library read afresh from the folder at
 * each call.
 */
#include "resources/LayerListPickers.h"

#include "resources/LineTypeManagerDlg.h"

#include "ui/ColorPickerDlg.h"
#include "ui/LineWeightManagerDlg.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/render/LineTypePreview.h"
#include "drawing/render/StylePreviews.h"

namespace {

constexpr int kSampleWidth = 48;
constexpr int kSampleHeight = 16;

}  // namespace

CLayerListDialogPickers::CLayerListDialogPickers(CTLXCurves& curves, const CColorPalette& palette,
                                                 const CString& libraryFolder, CWnd* parent)
    : m_curves(curves), m_palette(palette), m_folder(libraryFolder), m_parent(parent)
{
}

bool CLayerListDialogPickers::PickColor(int current, int& chosen)
{
    CColorPickerDlg dialog(m_parent);
    dialog.m_palette = m_palette;
    dialog.m_initialIndex = current;
    // The colour is for a layer itself, so the ByLayer and ByBlock choices are switched off.
    dialog.m_showByLayer = false;
    dialog.m_showByBlock = false;
    if (dialog.DoModal() != IDOK || dialog.m_selectedIndex < 0)
        return false;
    chosen = dialog.m_selectedIndex;
    return true;
}

bool CLayerListDialogPickers::PickLineType(int& chosen)
{
    CLineTypeTable library;
    library.LoadFolder(m_folder);
    CLineTypeManagerDlg dialog(m_curves, library, m_folder, true, m_parent);
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.Commit(library);
    chosen = dialog.GetChosenIndex();
    // The solid line type is let through by name; other negative values count as no pick.
    return chosen >= 0 || chosen == kLineTypeSolid;
}

// Only the weight chosen is taken: the table's own edits stay in the manager.
bool CLayerListDialogPickers::PickLineWeight(int, int& chosen)
{
    if (!m_weights)
        return false;
    CLineWeightManagerDlg dialog(*m_weights, m_parent, &m_palette);
    if (dialog.DoModal() != IDOK)
        return false;
    chosen = dialog.GetChosenWeight();
    return chosen >= 0;
}

CBitmap CLayerListDialogPickers::DrawLineTypeSample(int index)
{
    // A negative index, or one that yields no line type, is drawn as solid.
    const CLineType* lineType = index >= 0 ? m_curves.GetLineTypes().GetAt(index) : nullptr;
    return DrawLineTypePreview(lineType ? *lineType : CLineType("Solid"), kSampleWidth, kSampleHeight);
}

CBitmap CLayerListDialogPickers::DrawLineWeightSample(int weight)
{
    return ::DrawLineWeightSample(weight, kSampleWidth, kSampleHeight);
}
