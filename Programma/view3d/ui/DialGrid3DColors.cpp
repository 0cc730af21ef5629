/*
 * Edits a 3D scene's grid and background settings through two kinds of storage. The data exchange
 * and the colour choosers work directly on the scene's view settings, while steps and offsets wait
 * in the edit controls and the background in m_background. Apply brings these together: it reads
 * the edits, hands over and stores the background, has the scene rebuild its grids, redraws the
 * view and refills the edits. Scene and window are held by reference, so both must outlive the
 * dialog.
 */
#include "view3d/ui/DialGrid3DColors.h"

#include "view3d/Scene3D.h"
#include "view3d/gl/Wnd3DView.h"
#include "view3d/ui/DialGrid3DColorsIds.h"

#include "core/DialUnitaMisura.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "ui/WindowHelpers.h"

#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/PaintDC.h"

namespace {

using namespace DialGrid3DColorsIds;

// Index 0, 1, 2 means x, y, z here and in the arrays of FillEdits and ReadEdits, so m_offsets[2]
// is the z offset.
constexpr UINT kStepIds[3] = {kStepX, kStepY, kStepZ};
constexpr UINT kOffsetIds[3] = {kOffsetX, kOffsetY, kOffsetZ};

// 0x00RRGGBB and 0x00BBGGRR into each other.
uint32_t SwapRedBlue(uint32_t colour)
{
    // Green stays in place and the top byte is dropped: 0x00112233 becomes 0x00332211. A second
    // call restores the first value, so one function serves both directions.
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

CDialGrid3DColors::CDialGrid3DColors(CScene3D& scene, CWnd3DView& window, CWnd* parent)
    : CContextDialog(kTemplate, parent),
      m_scene(scene),
      m_window(window),
      m_unit(g_UnitsOfMeasure ? g_UnitsOfMeasure->GetLengthUnitSymbol() : CString("mm")),
      m_background(COLORREF(SwapRedBlue(window.GetBackground())))
{
    CViewSettings3D& v = m_scene.m_view;
    const std::pair<UINT, COLORREF*> swatches[] = {{kXyColor, &v.xyRGBGrid}, {kXzColor, &v.xzRGBGrid},
                                                   {kYzColor, &v.yzRGBGrid}};
    for (const auto& [id, target] : swatches) {
        COLORREF* colour = target; // clang before 16 cannot capture a structured binding
        // The pointer is captured by value and leads into the scene's settings, so the handler
        // still works once the local table is gone.
        BindCommand(id, "CDialGrid3DColors::OnGridColor", [this, colour] {
            if (Choose(*colour))
                Invalidate();
        });
    }
    BindCommand(kBackgroundColor, "CDialGrid3DColors::OnBackgroundColor", [this] {
        // This changes only the dialog's own copy and its swatch; the view keeps its background
        // until Apply.
        if (Choose(m_background))
            Invalidate();
    });
    BindCommand(kZOffsetUnderParts, "CDialGrid3DColors::OnZOffsetUnderParts", [this] { OnZOffsetUnderParts(); });
    BindCommand(kApply, "CDialGrid3DColors::Apply", [this] { Apply(); });
}

bool CDialGrid3DColors::OnInitDialog()
{
    CContextDialog::OnInitDialog();
    CenterWindow(GetParentWindow());
    FillEdits();
    UpdateZOffsetEdit();
    return true;
}

void CDialGrid3DColors::DoDataExchange(CDataExchange* pDX)
{
    // The check boxes are bound to the scene's own fields, so an exchange from the controls
    // changes the scene and not a copy.
    CViewSettings3D& v = m_scene.m_view;
    for (size_t i = 0; i < 3; ++i) {
        DDX_Control(pDX, kStepIds[i], m_steps[i]);
        DDX_Control(pDX, kOffsetIds[i], m_offsets[i]);
    }
    DDX_Check(pDX, kShowXYGrid, v.showXYGrid);
    DDX_Check(pDX, kShowXZGrid, v.showXZGrid);
    DDX_Check(pDX, kShowYZGrid, v.showYZGrid);
    DDX_Check(pDX, kZOffsetUnderParts, v.setZGridOffsetUnderParts);
    DDX_Check(pDX, kPlanBelowXYGrid, v.linkWingplanToXYGrid);
    DDX_Text(pDX, kStepsUnit, m_unit);
    DDX_Text(pDX, kOffsetsUnit, m_unit);
}

void CDialGrid3DColors::FillEdits()
{
    UpdateData(false);
    const CViewSettings3D& v = m_scene.m_view;
    const double steps[3] = {v.xGridStep, v.yGridStep, v.zGridStep};
    const double offsets[3] = {v.xGridOffset, v.yGridOffset, v.zGridOffset};
    for (size_t i = 0; i < 3; ++i) {
        m_steps[i].SetValue(steps[i], -1, false);
        m_offsets[i].SetValue(offsets[i], -1, false);
    }
}

void CDialGrid3DColors::ReadEdits()
{
    // Steps are clamped on the way in, offsets are taken as typed.
    UpdateData(true);
    CViewSettings3D& v = m_scene.m_view;
    double* steps[3] = {&v.xGridStep, &v.yGridStep, &v.zGridStep};
    double* offsets[3] = {&v.xGridOffset, &v.yGridOffset, &v.zGridOffset};
    for (size_t i = 0; i < 3; ++i) {
        *steps[i] = CViewSettings3D::ClampGridStep(m_steps[i].GetValue(false));
        *offsets[i] = m_offsets[i].GetValue(false);
    }
}

void CDialGrid3DColors::UpdateZOffsetEdit()
{
    // The flag tested next is current only after the exchange has read the check box.
    UpdateData(true);
    m_offsets[2].EnableWindow(!m_scene.m_view.setZGridOffsetUnderParts);
}

void CDialGrid3DColors::OnZOffsetUnderParts()
{
    UpdateZOffsetEdit();
    // Shows the scene's lowest z in the disabled edit. Switching the option off leaves that number
    // there as the starting value.
    if (m_scene.m_view.setZGridOffsetUnderParts)
        m_offsets[2].SetValue(m_scene.m_viewBox.minZ, -1, false);
}

void CDialGrid3DColors::Apply()
{
    // The edits must be read before BuildGrids, which would otherwise work with the old steps and
    // offsets.
    ReadEdits();
    const uint32_t background = SwapRedBlue(m_background);
    m_window.SetBackground(background);
    CIniFile().WriteInt("3DStl", "BGColor", int(background));
    m_scene.BuildGrids();
    m_window.Redraw();
    // Shows what was really taken, such as a step that ReadEdits clamped.
    FillEdits();
}

void CDialGrid3DColors::OnOK()
{
    Apply();
    EndDialog(IDOK);
}

void CDialGrid3DColors::OnPaint()
{
    CPaintDC dc(this);
    const CViewSettings3D& v = m_scene.m_view;
    const std::pair<UINT, COLORREF> swatches[] = {
        {kXyColor, v.xyRGBGrid}, {kXzColor, v.xzRGBGrid}, {kYzColor, v.yzRGBGrid}, {kBackgroundColor, m_background}};
    for (const auto& [id, colour] : swatches) {
        // The colour is painted one pixel inside the control's rectangle, leaving its edge
        // untouched.
        CRect place = ChildRectInClient(*this, id);
        place = CRect{place.left + 1, place.top + 1, place.right - 1, place.bottom - 1};
        dc.FillSolidRect(place, colour);
    }
}

bool CDialGrid3DColors::Choose(COLORREF& colour)
{
    CColorDialog chooser(colour, this);
    // On cancel the colour keeps its value and the callers skip the repaint.
    if (chooser.DoModal() != IDOK)
        return false;
    colour = chooser.GetColor();
    return true;
}
