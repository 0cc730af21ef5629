// The section's airfoil points: loading, resampling, interpolation between
// root and tip, and the thickness changes.
#include "wing/model/RibSection.h"

#include "wing/model/RibSectionPanel.h"

#include "airfoils/Profilo.h"

#include "drawing/entities/TLXCurve.h"

#include "core/ProgramOptions.h"

#include <cmath>

namespace {

constexpr double kZero = 1e-7;
// Sides with fewer points are rebuilt through a spline first.
constexpr int kMinSidePoints = 30;
constexpr int kShortSideDivision = 100;
// Section point counts beyond it are damage, not a project value.
constexpr int kMaxSectionPoints = 20000;

double Tolerance()
{
    return g_WingOptions.m_TollMM;
}

bool IsFinitePoint(const CPoint2D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// True for an empty list, so LoadAirfoil tests the point counts before it.
bool AllFinite(const CPointArray& points)
{
    for (int i = 0; i < points.GetSize(); ++i) {
        if (!IsFinitePoint(*points.GetAt(i)))
            return false;
    }
    return true;
}

// count points along a spline through the points.
bool DivideSpline(const CPointArray& points, int count, CPointArray& out)
{
    out.RemoveAll();
    if (points.GetSize() < 2)
        return false;
    CTLXCurve spline(-1);
    if (!spline.SetSpline(&points))
        return false;
    return spline.DivideIntoPoints(out, count) == count && out.GetSize() == count;
}

void AppendScaled(CPointArray& target, const CPoint2D& p, double scale)
{
    target.AddXY(p.x * scale, p.y * scale, 1);
}

// Adds the two axis distances instead of taking the straight one: offsets of 3 and 4 give 7, not
// 5.
double SumDistance(const CPoint2D& a, const CPoint2D& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

// Sides of fewer than kMinSidePoints rebuilt from one spline over both,
// split where it crosses the chord line; false to keep the points as they are.
bool RebuildShortSides(CProfilo& airfoil)
{
    // The chain runs from the upper side's last point to the nose and on along the lower side, so
    // one spline passes smoothly round the nose.
    CPointArray chain;
    for (int i = airfoil.m_upper.GetSize() - 1; i >= 0; --i)
        chain.Add(*airfoil.m_upper.GetAt(i));
    for (int i = 0; i < airfoil.m_lower.GetSize(); ++i) {
        // A nose point shared by both sides goes into the chain once only.
        if (i == 0 && SumDistance(*airfoil.m_lower.GetAt(0), *airfoil.m_upper.GetAt(0)) < Tolerance())
            continue;
        chain.Add(*airfoil.m_lower.GetAt(i));
    }
    CTLXCurve spline(-1);
    if (!spline.SetSpline(&chain))
        return false;
    CTLXCurve chord(-1);
    chord.SetLine(CPoint2D(-100.0, 0.0), CPoint2D(100.0, 0.0), CTLXCurve::kLine);
    CPointArray crossings;
    spline.Intersect(chord, crossings);
    // Exactly one crossing marks the nose without doubt. With none or several the split is
    // ambiguous and the airfoil keeps its points.
    if (crossings.GetSize() != 1)
        return false;
    int32_t span = 0;
    double param = 0.0;
    const CPoint2D& nose = *crossings.GetAt(0);
    if (!spline.ProjectPoint(span, param, nose.x, nose.y, nullptr))
        return false;
    CTLXCurve upper(-1), lower(-1);
    // Both halves are copies of one spline cut at the same parameter, so they meet at the nose.
    upper.CopyFrom(spline);
    lower.CopyFrom(spline);
    if (!upper.CutEndAt(span, param) || !lower.CutStartAt(span, param))
        return false;
    // The upper half still runs towards the nose; reversing it makes both sides start there, as
    // the rest of the class expects.
    upper.ReverseDirection();
    CPointArray upperPoints, lowerPoints;
    if (upper.DivideIntoPoints(upperPoints, kShortSideDivision) != kShortSideDivision ||
        lower.DivideIntoPoints(lowerPoints, kShortSideDivision) != kShortSideDivision)
        return false;
    // The airfoil is written only after both halves are divided, so a false return leaves it
    // unchanged.
    airfoil.m_upper = upperPoints;
    airfoil.m_lower = lowerPoints;
    return true;
}

} // namespace

// Stores the fraction, chord and station before looking at the airfoil, so they are set even when
// loading fails. An unnamed airfoil returns 1 with the points and m_Loaded untouched, which suits
// a section that InterpolateSections fills later.
int CRibSection::LoadAirfoil(const CProfilo& airfoil, double chord, double fraction)
{
    if (!m_Panel)
        return 0;
    m_PositionFraction = fraction;
    m_ChordMM = chord;
    m_StationMM = fraction * m_Panel->GetLengthMM();
    if (airfoil.m_name.IsEmpty())
        return 1;
    m_Loaded = 0;
    if (airfoil.m_upper.GetSize() < 2 || airfoil.m_lower.GetSize() < 2 || !std::isfinite(chord) ||
        chord <= kZero || !AllFinite(airfoil.m_upper) || !AllFinite(airfoil.m_lower))
        return 0;
    // A working copy: the caller's airfoil keeps its points.
    CProfilo working(airfoil);
    // The result is not tested; the point counts are checked again instead, since the code below
    // takes the last point of each side.
    RepanelAirfoil(working);
    if (working.m_upper.GetSize() < 2 || working.m_lower.GetSize() < 2)
        return 0;
    CPoint2D& lastUpper = *working.m_upper.GetAt(working.m_upper.GetSize() - 1);
    CPoint2D& lastLower = *working.m_lower.GetAt(working.m_lower.GetSize() - 1);
    // Ends that cross at the trailing edge are joined at their mean: upper -0.2 and lower 0.4 both
    // become 0.1.
    if (lastUpper.y - lastLower.y < 0.0) {
        const double mean = (lastUpper.y + lastLower.y) / 2.0;
        lastUpper.y = mean;
        lastLower.y = mean;
    }
    // A failed rebuild is no error; the sides then go on to resampling with the points they have.
    if (working.m_upper.GetSize() < kMinSidePoints || working.m_lower.GetSize() < kMinSidePoints)
        RebuildShortSides(working);
    const double scale = chord / CProfilo::kChord;
    // Stays in the airfoil's own units, because ResampleSide compares it with source x before
    // scaling.
    const double split = airfoil.m_maxThicknessPos;
    const int upper = ResampleSide(m_UpperPoints, working.m_upper, scale, split);
    const int lower = ResampleSide(m_LowerPoints, working.m_lower, scale, split);
    m_Loaded = upper && lower ? 1 : 0;
    return m_Loaded;
}

bool CRibSection::RepanelAirfoil(CProfilo& airfoil)
{
    return airfoil.Repanel(kRepanelNodes, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
}

// Succeeds only with exactly the panel's point count on the side, so that upper and lower points,
// and those of root and tip, can be paired by index.
int CRibSection::ResampleSide(CPointArray& destination, const CPointArray& source, double scale,
                              double splitX)
{
    destination.RemoveAll();
    if (source.GetSize() < 2 || !m_Panel || !m_Panel->HasProject())
        return 0;
    const int n = m_Panel->GetSectionPointCount();
    if (n < 4 || n > kMaxSectionPoints)
        return 0;
    if (m_Panel->GetRibsInterpolationType() == 0) {
        CPointArray scaled;
        for (int i = 0; i < source.GetSize(); ++i)
            AppendScaled(scaled, *source.GetAt(i), scale);
        DivideSpline(scaled, n, destination);
        return destination.GetSize() == n ? 1 : 0;
    }
    // The side may run either way in x; the split test below turns with it.
    const bool rising = source.GetAt(source.GetSize() - 1)->x >= source.GetAt(0)->x;
    CPointArray front, back;
    int last = 0;
    for (int i = 0; i < source.GetSize(); ++i) {
        const double x = source.GetAt(i)->x;
        if (rising ? x > splitX : x < splitX)
            break;
        AppendScaled(front, *source.GetAt(i), scale);
        // The last front point also opens the back piece, so the two splines join without a gap.
        // If either piece has fewer than two points, DivideSpline fails and the side is refused.
        last = i;
    }
    for (int i = last; i < source.GetSize(); ++i)
        AppendScaled(back, *source.GetAt(i), scale);
    CPointArray first, second;
    if (!DivideSpline(front, n / 2, first) || !DivideSpline(back, n / 2 + 1, second))
        return 0;
    destination = first;
    // Skips the join point, already the last of the front piece. For n = 100 that is 50 + 51 - 1 =
    // 100; the sum is always even, so an odd n returns 0 on this path.
    for (int i = 1; i < second.GetSize(); ++i)
        destination.Add(*second.GetAt(i));
    return destination.GetSize() == n ? 1 : 0;
}

// Needs this section's chord and station set beforehand, and root and tip loaded with equal point
// counts. m_Loaded stays 0 unless the blend and the thickness step both succeed.
int CRibSection::InterpolateSections(const CRibSection& root, const CRibSection& tip)
{
    m_Loaded = 0;
    if (!root.m_Loaded || !tip.m_Loaded || !m_Panel || !m_Panel->HasProject() ||
        root.m_UpperPoints.GetSize() != tip.m_UpperPoints.GetSize() ||
        root.m_LowerPoints.GetSize() != tip.m_LowerPoints.GetSize())
        return 0;
    const double here = AbsoluteStation();
    const double rootStation = root.AbsoluteStation();
    const double reach = tip.AbsoluteStation() - rootStation;
    // With the root at 0, the tip at 1000 and this section at 250, t is 0.25. Coinciding stations
    // take the root's shape; t is not clamped, so a station outside the two extrapolates.
    const double t = std::fabs(reach) < kZero ? 0.0 : (here - rootStation) / reach;
    const double meanChord = (1.0 - t) * root.m_ChordMM + t * tip.m_ChordMM;
    // Written as a negated comparison so that a NaN chord is refused as well.
    if (!std::isfinite(t) || !(std::fabs(meanChord) >= kZero))
        return 0;
    // Stretches x alone to this section's own chord. Chords of 200 and 100 at t = 0.25 blend to
    // 175, so a chord of 180 gives g = 1.029, while the heights stay as blended.
    const double g = m_ChordMM / meanChord;
    const auto blend = [&](const CPointArray& a, const CPointArray& b, CPointArray& out) {
        out.RemoveAll();
        out.Reserve(a.GetSize());
        for (int i = 0; i < a.GetSize(); ++i) {
            const CPoint2D& p = *a.GetAt(i);
            const CPoint2D& q = *b.GetAt(i);
            out.AddXY(g * ((1.0 - t) * p.x + t * q.x), (1.0 - t) * p.y + t * q.y, 1);
        }
    };
    blend(root.m_UpperPoints, tip.m_UpperPoints, m_UpperPoints);
    blend(root.m_LowerPoints, tip.m_LowerPoints, m_LowerPoints);
    m_Loaded = 1;
    const double rootThickness = root.GetMaxThicknessByPairs();
    const double tipThickness = tip.GetMaxThicknessByPairs();
    // Type 1 keeps the blended thickness, type 2 makes it linear along the station, and other
    // values make it follow the chord. The last is skipped when root and tip chords are equal,
    // which would divide by zero.
    switch (m_Panel->GetPanelThicknessTransition()) {
    case 1:
        break;
    case 2:
        m_Loaded = ScaleThicknessTo((1.0 - t) * rootThickness + t * tipThickness);
        break;
    default: {
        const double chordReach = tip.m_ChordMM - root.m_ChordMM;
        if (std::fabs(chordReach) >= kZero) {
            // Chords of 200 and 100 with 180 here give f = 0.2, so thicknesses of 20 and 8 lead to
            // 17.6; type 2 at t = 0.25 would give 17.
            const double f = (m_ChordMM - root.m_ChordMM) / chordReach;
            m_Loaded = ScaleThicknessTo((1.0 - f) * rootThickness + f * tipThickness);
        }
        break;
    }
    }
    return m_Loaded;
}

// m_StationMM counts from the panel's root; adding the root station puts sections of different
// panels on one axis.
double CRibSection::AbsoluteStation() const
{
    return (m_Panel ? m_Panel->GetRootStationMM() : 0.0) + m_StationMM;
}

// Measures the gap between points of equal index and gives -1 for unpaired sides. Of equal gaps
// the first index wins, and the index is left unwritten on failure.
double CRibSection::GetMaxThicknessByPairs(int* index) const
{
    const int n = m_UpperPoints.GetSize();
    if (n == 0 || n != m_LowerPoints.GetSize())
        return -1.0;
    double best = -1e300;
    int at = 0;
    for (int i = 0; i < n; ++i) {
        const double h = m_UpperPoints.GetAt(i)->y - m_LowerPoints.GetAt(i)->y;
        if (h > best) {
            best = h;
            at = i;
        }
    }
    if (index)
        *index = at;
    return best;
}

int CRibSection::ScaleThicknessTo(double target)
{
    const double current = GetMaxThicknessByPairs();
    // A target of no thickness would flatten or mirror the sides.
    if (current < kZero || !(target >= kZero) || !std::isfinite(target))
        return 0;
    if (std::fabs(current - target) < Tolerance())
        return 1;
    // One factor for both sides scales the camber along with the thickness: from 20 to 15 it is
    // 0.75, so heights of 14 and -6 become 10.5 and -4.5.
    const double factor = target / current;
    for (int i = 0; i < m_UpperPoints.GetSize(); ++i) {
        m_UpperPoints.GetAt(i)->y *= factor;
        m_LowerPoints.GetAt(i)->y *= factor;
    }
    return 1;
}

int CRibSection::SetTrailingEdgeThickness(double target)
{
    const int n = m_UpperPoints.GetSize();
    // Below no thickness the ends would cross, as this refuses to start from.
    if (n < 2 || n != m_LowerPoints.GetSize() || !std::isfinite(target) || target < -kZero)
        return 0;
    const double d = m_UpperPoints.GetAt(n - 1)->y - m_LowerPoints.GetAt(n - 1)->y;
    if (d < -kZero)
        return 0;
    if (std::fabs(d - target) < Tolerance())
        return 1;
    const int e = static_cast<int>(0.66 * n);
    // With n = 2 the ramp has no length and g would divide by zero.
    if (n - e - 1 <= 0)
        return 0;
    const double f = (target - d) / 2.0;
    // The squared ramp starts at zero with zero slope at e, so the side gets no kink there, and
    // reaches f at the last point. Opening 0 to 1 gives f = 0.5, and halfway along each side moves
    // by 0.125.
    for (int i = e; i < n; ++i) {
        const double g = static_cast<double>(i - e) / (n - e - 1);
        m_UpperPoints.GetAt(i)->y += g * g * f;
        m_LowerPoints.GetAt(i)->y -= g * g * f;
    }
    return 1;
}

// Takes the two extremes wherever they lie along the chord, so for paired sides the result is
// never below that of GetMaxThicknessByPairs.
double CRibSection::GetMaxThickness() const
{
    if (m_UpperPoints.GetSize() < 2 || m_LowerPoints.GetSize() < 2)
        return 0.0;
    return m_UpperPoints.GetMaxYPoint()->y - m_LowerPoints.GetMinYPoint()->y;
}
