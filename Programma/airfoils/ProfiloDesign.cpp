/*
 * Carries an airfoil between its two surfaces in percent and the design state's single sequence in
 * chord units, and runs the design operations on it. Repanel, MeasureGeometry and ModifyGeometry
 * work on a temporary CFoilDesign filled by PrepareDesign and CopyToDesign. Repanel and
 * ModifyGeometry bring the result back with CopyFromDesign, after the steps that can refuse have
 * passed.
 */
#include "airfoils/FoilDesign.h"
#include "airfoils/Profilo.h"

#include <cmath>
#include <memory>

namespace {

// Surfaces this long are thinned before they reach the design state.
constexpr int kDesignThinFactor = 125;
constexpr double kPercent = 0.01;
constexpr double kSharedNoseTol = 1e-6;
// Measures closer than this to the asked values are left alone.
constexpr double kModifyTol = 0.0001;
constexpr double kNoseBlend = 0.25;
constexpr double kGapBlend = 0.33;

} // namespace

void CProfilo::PrepareDesign(CFoilDesign& design)
{
    design.Initialize();
    CopyToDesign(design, true);
    design.m_bufferFlap = false;
    design.PrepareBuffer();
    design.CornerAngleCheck();
}

bool CProfilo::CopyToDesign(CFoilDesign& design, bool toBuffer)
{
    if (m_upper.IsEmpty() || m_lower.IsEmpty())
        return false;
    for (CPointArray* surface : {&m_upper, &m_lower}) {
        if (surface->GetSize() >= kDesignThinFactor)
            surface->Thin(kDesignThinFactor);
    }
    CFoilSequence& target = toBuffer ? design.m_buffer : design.m_current;
    target.Clear();
    bool fits = true;
    // The upper surface goes in backwards, trailing edge to nose, and the lower one follows
    // forwards. Once the target refuses a point, no further one is offered.
    for (int i = m_upper.GetSize() - 1; i >= 0; --i)
        fits = fits && target.Add(m_upper.GetAt(i)->x * kPercent, m_upper.GetAt(i)->y * kPercent);
    // A nose at the same height on both surfaces goes in once: 3 upper and 3 lower points then
    // make a sequence of 5.
    const bool sharedNose = std::fabs(m_lower.GetAt(0)->y - m_upper.GetAt(0)->y) <= kSharedNoseTol;
    for (int i = sharedNose ? 1 : 0; i < m_lower.GetSize(); ++i)
        fits = fits && target.Add(m_lower.GetAt(i)->x * kPercent, m_lower.GetAt(i)->y * kPercent);
    // A contour cut short must not be taken for a whole one.
    if (!fits)
        target.Clear();
    return fits;
}

void CProfilo::CopyFromDesign(const CFoilDesign& design, bool fromBuffer)
{
    const CFoilSequence& source = fromBuffer ? design.m_buffer : design.m_current;
    m_upper.RemoveAll();
    m_lower.RemoveAll();
    bool lower = false;
    for (int i = 1; i <= source.n; ++i) {
        const double x = source.x[i] / kPercent;
        const double y = source.y[i] / kPercent;
        // The sequence counts from 1, and the first growing x starts the lower surface for good,
        // even if x falls again later. For x = 1, 0.5, 0, 0.5, 1 the upper surface gets 0, 50,
        // 100, turned round by inserting in front, and the lower one 50, 100.
        lower = lower || (i > 1 && source.x[i] > source.x[i - 1]);
        if (lower)
            m_lower.AddXY(x, y);
        else
            m_upper.InsertXY(0, x, y);
    }
    // The nose point went to the upper surface alone, so the lower one receives a copy: in that
    // example it becomes 0, 50, 100.
    if (!m_upper.IsEmpty())
        m_lower.InsertAt(0, *m_upper.GetAt(0));
}

bool CProfilo::Repanel(int nodeCount, float curvatureWeight, float trailingRatio, float refinementRatio,
                       float upperFrom, float upperTo, float lowerFrom, float lowerTo)
{
    auto design = std::make_unique<CFoilDesign>();
    PrepareDesign(*design);
    // PrepareDesign has filled the buffer; the current sequence needs the points too, as the new
    // nodes are read back from it.
    CopyToDesign(*design, false);
    design->m_nodeCount = nodeCount;
    design->m_panelParams = {curvatureWeight, trailingRatio, refinementRatio, upperFrom, upperTo, lowerFrom, lowerTo};
    if (!design->PanGen())
        return false;
    CopyFromDesign(*design, false);
    return true;
}

bool CProfilo::Resample(int count, bool withSpline)
{
    // The node count covers both surfaces, so a count of 50 asks for 100 nodes.
    if (withSpline)
        return Repanel(2 * count, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
    m_lower.Thin(count);
    m_upper.Thin(count);
    return true;
}

bool CProfilo::MeasureGeometry(double& thickness, double& thicknessPos, double& camber, double& camberPos,
                               double& leRadius, double& teGap)
{
    // The outputs are cleared before the size test, so that a refusal leaves zeros and no old
    // values.
    thickness = thicknessPos = camber = camberPos = leRadius = teGap = 0.0;
    if (m_upper.GetSize() < 3 || m_lower.GetSize() < 3)
        return false;
    auto design = std::make_unique<CFoilDesign>();
    PrepareDesign(*design);
    CopyToDesign(*design, true);
    design->GetCamberThickness();
    CFoilDesign::GetMaximum(design->m_camberX.data(), design->m_camberY.data(), design->m_camberYp.data(),
                            design->m_camberCount, camberPos, camber);
    double half = 0.0;
    CFoilDesign::GetMaximum(design->m_thicknessX.data(), design->m_thicknessY.data(), design->m_thicknessYp.data(),
                            design->m_thicknessCount, thicknessPos, half);
    // The design's thickness curve holds half the thickness: a maximum of 0.06 means 0.12.
    thickness = 2.0 * half;
    leRadius = design->m_bufferLeRadius;
    teGap = GetRelativeTEThickness();
    return true;
}

bool CProfilo::ModifyGeometry(double thickness, double thicknessPos, double camber, double camberPos,
                              double leRadius, double teGap)
{
    double t = 0.0, tp = 0.0, c = 0.0, cp = 0.0, r = 0.0, g = 0.0;
    if (!MeasureGeometry(t, tp, c, cp, r, g))
        return false;
    const auto differs = [](double wanted, double now) { return std::fabs(wanted - now) > kModifyTol; };
    auto design = std::make_unique<CFoilDesign>();
    PrepareDesign(*design);
    CopyToDesign(*design, true);
    bool changed = false;
    // Thickness and camber go in one call, camber first, even when one of them differs. Wanting
    // 0.12 where 0.12005 is measured is no change. A refusal returns before anything is copied
    // back.
    if (differs(thickness, t) || differs(camber, c)) {
        if (!design->ScaleThicknessCamber(camber, thickness))
            return false;
        changed = true;
    }
    if (differs(thicknessPos, tp) || differs(camberPos, cp)) {
        design->MoveMaxPositions(camberPos, thicknessPos);
        changed = true;
    }
    if (differs(leRadius, r)) {
        design->SetLERadius(leRadius, kNoseBlend);
        changed = true;
    }
    if (differs(teGap, g)) {
        design->SetTEGap(teGap, kGapBlend);
        changed = true;
    }
    // Without a change the points are not replaced by their converted copies.
    if (changed)
        CopyFromDesign(*design, true);
    return true;
}
