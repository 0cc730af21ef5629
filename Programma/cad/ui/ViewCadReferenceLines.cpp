/*
 * Decides when a command shows a rubber band and draws the measured dimension beside it. The steps
 * that stretch a band from a clicked point are kept in one table, which both the band test and the
 * dimension drawing consult. The dimension is built as a temporary collection of curves from the
 * model's anchor and cursor point, drawn through an ordinary drawing context, and its labels are
 * painted on top in pixels. A program option, toggled from the menu, turns the dimension off but
 * not the band.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/CadViewCodes.h"
#include "cad/ViewCad.h"
#include "cad/ui/CadCanvas.h"
#include "cad/ui/CadWindowCommands.h"
#include "core/ProgramOptions.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"
#include "drawing/viewtools/DynamicDimension.h"
#include "platform/gui/CDC.h"

#include <algorithm>
#include <array>

namespace {

// The steps that stretch a rubber band from the point clicked before them.
constexpr std::array kRubberBandSteps = {
    cadview::ST_COPY_SECOND,          cadview::ST_MIRROR_SECOND,     cadview::ST_MOVE_SECOND,
    cadview::ST_ROTATE_ANGLE,         cadview::ST_ROTATE_POINTS_SECOND, cadview::ST_SCALE_FACTOR,
    cadview::ST_SCALE_REFERENCE_SECOND, cadview::ST_SCALE_POINTS_SECOND, cadview::ST_DIST_SECOND,
};

// A new step that stretches a band from its previous point belongs in the table above; both the
// band and its dimension follow from that.
bool StretchesRubberBand(int step)
{
    return std::find(kRubberBandSteps.begin(), kRubberBandSteps.end(), step) != kRubberBandSteps.end();
}

// The dimension values' labels.
constexpr COLORREF kValueLabelBackground = 0xFFFF80;
// In pixels, added on all four sides of the text.
constexpr int kLabelMargin = 2;

// The background is sized from the text. A text of 40 by 12 pixels at (100, 50) gets the rectangle
// from (98, 48) to (142, 64).
void DrawValueLabel(CDC& dc, const CInfoLabel& label)
{
    const CSize size = dc.GetTextExtent(label.text.c_str());
    dc.FillSolidRect(CRect{label.x - kLabelMargin, label.y - kLabelMargin, label.x + size.cx + kLabelMargin,
                           label.y + size.cy + kLabelMargin},
                     kValueLabelBackground);
    // Transparent mode keeps the text from painting its own background over the fill. Both
    // settings are put back because the device context belongs to the caller.
    const int32_t oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(RgbColor(0, 0, 0));
    dc.TextOut(label.x, label.y, label.text.c_str());
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
}

} // namespace

void CViewCadWindow::BindReferenceLines()
{
    BindCommand(ID_CAD_SHOW_REFERENCE_LINES, "CViewCad::OnShowReferenceLines", [this] {
        // The option is global to the program, not a member of this view. Only the canvas is
        // invalidated: the cached picture of the drawing does not depend on it.
        g_DrawingOptions.m_VisualizzaLineediRiferimento = g_DrawingOptions.m_VisualizzaLineediRiferimento ? 0 : 1;
        if (m_canvas)
            m_canvas->Invalidate();
    });
    BindUpdate(ID_CAD_SHOW_REFERENCE_LINES,
               [](CCmdUI& ui) { ui.SetCheck(g_DrawingOptions.m_VisualizzaLineediRiferimento ? 1 : 0); });
}

bool CViewCadWindow::RubberBandStretched() const
{
    // This test is wider than the one in DrawReferenceLines: area outlines, a rotation whose
    // reference has been picked and grip drags have a band but no dimension.
    const int step = m_model->step;
    return CommandTakesPoints() &&
           (StretchesRubberBand(step) || step == cadview::ST_AREA_NEXT ||
            (step == cadview::ST_ROTATE_REFERENCE && m_model->referencePicked) ||
            m_model->command == cadview::CMD_DRAG_MOVE || m_model->command == cadview::CMD_GRIP_DRAG);
}

// While a step stretches a rubber band from the point before it, or the
// selection is dragged from its press, the segment is measured: its length, its angle from the horizontal, and their
// lines.
void CViewCadWindow::DrawReferenceLines(CDC& dc)
{
    if (!g_DrawingOptions.m_VisualizzaLineediRiferimento || !CommandTakesPoints() ||
        !(StretchesRubberBand(m_model->step) || m_model->command == cadview::CMD_DRAG_MOVE))
        return;
    const CViewTransform transform = Transform();
    // The dimension's curves live in this local collection and never enter the drawing, so they
    // are neither saved nor selectable.
    CTLXCurves dimension;
    std::vector<CInfoLabel> labels;
    if (!BuildDynamicDimension(m_model->rubberAnchor, m_model->cursorPoint, VisibleRect().Width(), transform,
                               dimension, labels))
        return;
    // PrepareContext keeps the addresses of the transform and the box, so both are named locals
    // that last until the context has ended.
    CViewTransform view = transform;
    const CBoundingBox visible = VisibleRect();
    CDrawContext context;
    PrepareContext(context, dc, view, visible);
    context.Begin();
    DrawCurves(context, dimension);
    context.End();
    // Labels go straight to the device context after the context has closed, so they lie over the
    // dimension's lines.
    for (const CInfoLabel& label : labels)
        DrawValueLabel(dc, label);
}
