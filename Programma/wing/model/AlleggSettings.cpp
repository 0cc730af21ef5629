#include "wing/model/AlleggSettings.h"

#include "wing/model/ElementGeometry.h"
#include "wing/model/StoredFields.h"
#include "wing/model/WingRegions.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/IniFile.h"
#include "core/ProgramOptions.h"
#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A hole laid out needs this many web thicknesses of width and height.
constexpr double kMinHoleWebs = 2.5;
// Usable heights below this get no hole when long spans are split, mm.
constexpr double kMinUsableHeightMM = 2.0;
// Holes end this far inside the outline's ends, mm.
constexpr double kEndClearanceMM = 0.5;
// More holes than any span of a real part holds.
constexpr int kMaxHolesPerSpan = 1000;
constexpr double kMaxSplitFactor = 1e3;
// The fraction a web in mm gives over a lower part: the largest stored web
// over a part just above the least tolerance.
constexpr double kMaxThicknessPerc = StoredValues::kMaxLengthMM / CWingOptions::kMinTollMM;
constexpr double kCountSlack = 1e-7;

// The stored keys after the prefix, in their order.
template <class Settings, class Visit>
void VisitStoredFields(Settings& s, Visit&& v)
{
    using namespace StoredFields;
    v(Flag("_AUTO"), s.m_AUTO);
    v(IntIn("_ModoWeb", 0, CAlleggSettings::kMaxModoWeb), s.m_ModoWeb);
    v(Flag("_THICKNESS_PERC"), s.m_THICKNESS_PERC);
    v(Positive("_ThicknessMM", StoredValues::kMaxLengthMM), s.m_ThicknessMM);
    v(Positive("_ThicknessPerc", kMaxThicknessPerc), s.m_ThicknessPerc);
    v(Flag("_SPLITS_LONG"), s.m_SPLITS_LONG);
    v(Positive("_SplitLongFactor", kMaxSplitFactor), s.m_SplitLongFactor);
}

struct Span
{
    double from;
    double to;
};

// Extents test and end clamp shared by the hole layouts; false when the
// span misses the outline.
bool ClampToOutline(const CBoundingBox& box, double& x0, double& x1)
{
    if (x1 < box.left || x0 > box.right)
        return false;
    if (x0 <= box.left + kEndClearanceMM)
        x0 = box.left + kEndClearanceMM;
    if (x1 >= box.right - kEndClearanceMM)
        x1 = box.right - kEndClearanceMM;
    return true;
}

enum class AreaVerdict { kKeep, kDrop, kBuild };

// The least-area test of a laid-out hole decided from its outline's region
// alone where the build's answer is certain, since building it (webs and
// rounding) is most of the layout's cost and the cut pass builds it again.
// A region no larger than the web limit is built as it is; a larger one
// without webs is only rounded, which never adds area and, the outline
// being a convex filleted quadrilateral, takes at most its perimeter times
// the radius (and the offset's tolerance).
AreaVerdict QuickAreaTest(CAlleggShape& shape, bool convex, double minimum)
{
    CTLXCurves scratch(shape.m_HoleRegions);
    if (!AppendRegionOf(shape.m_Outline, scratch))
        return AreaVerdict::kBuild;
    CTLXCurve& region = *scratch.GetItem(0);
    const double area = std::fabs(region.GetArea());
    if (!std::isfinite(area))
        return AreaVerdict::kBuild;
    if (area <= g_WingOptions.m_AreaMinimaAlleggPerApplicareSparMMQ)
        return area < minimum ? AreaVerdict::kDrop : AreaVerdict::kKeep;
    if (!convex || shape.m_TipoWeb != 0)
        return AreaVerdict::kBuild;
    CBoundingBox box;
    region.GetExtents(box);
    const double perimeter = 2.0 * (box.Width() + box.Height());
    const double reach = CAlleggShape::PieceRoundingRadius(shape.m_ThicknessMM) + g_WingOptions.m_TollMM;
    return area - perimeter * reach >= minimum ? AreaVerdict::kKeep : AreaVerdict::kBuild;
}

} // namespace

// The highest and lowest crossings of vertical lines with one outline, each
// x cut once: a split span and its first hole are cut at the same start.
class CAlleggSettings::VerticalCuts
{
public:
    explicit VerticalCuts(CTLXCurve& outline) : m_outline(outline) {}

    CTLXCurve& Outline() { return m_outline; }

    // False when the line crosses the outline fewer than twice.
    bool At(double x, CPoint2D& top, CPoint2D& bottom)
    {
        // The very same x, down to the sign of a zero.
        const auto known = std::find_if(m_cuts.begin(), m_cuts.end(), [x](const Cut& cut) {
            return ExactlyEqual(cut.x, x) && std::signbit(cut.x) == std::signbit(x);
        });
        const Cut& cut = known != m_cuts.end() ? *known : m_cuts.emplace_back(CutAt(x));
        top = cut.top;
        bottom = cut.bottom;
        return cut.found;
    }

private:
    struct Cut
    {
        double x;
        bool found;
        CPoint2D top;
        CPoint2D bottom;
    };

    Cut CutAt(double x)
    {
        Cut cut{x, false, CPoint2D(), CPoint2D()};
        cut.found = CElementGeometry::IntersectVerticalTwice(m_outline, x, cut.top, cut.bottom) != 0;
        return cut;
    }

    CTLXCurve& m_outline;
    std::vector<Cut> m_cuts;
};

void CAlleggSettings::Clear()
{
    m_AUTO = 0;
    m_Shapes.RemoveAll();
}

void CAlleggSettings::Assign(const CAlleggSettings& other)
{
    if (&other == this)
        return;
    m_AUTO = other.m_AUTO;
    m_ModoWeb = other.m_ModoWeb;
    m_THICKNESS_PERC = other.m_THICKNESS_PERC;
    m_ThicknessMM = other.m_ThicknessMM;
    m_ThicknessPerc = other.m_ThicknessPerc;
    m_SPLITS_LONG = other.m_SPLITS_LONG;
    m_SplitLongFactor = other.m_SplitLongFactor;
    m_Shapes.CopyFrom(other.m_Shapes);
    m_BlockedSpans = other.m_BlockedSpans;
    m_MergedSpans = other.m_MergedSpans;
    m_FreeSpans = other.m_FreeSpans;
}

void CAlleggSettings::Read(CIniFile& ini, const char* section, const char* prefix)
{
    VisitStoredFields(*this, StoredFields::Reader(ini, section, prefix));
    // The user's shapes come back with the settings; without a stored list
    // the current shapes stay.
    if (m_AUTO == 0 && ini.GetInt(section, CAlleggShapeList::MakeCountKey(prefix), -1) >= 0)
        m_Shapes.Read(ini, section, prefix);
}

void CAlleggSettings::Write(CIniFile& ini, const char* section, const char* prefix)
{
    VisitStoredFields(*this, StoredFields::Writer(ini, section, prefix));
    if (m_AUTO == 0)
        m_Shapes.Write(ini, section, prefix);
}

void CAlleggSettings::UpdateThickness(double height)
{
    if (!std::isfinite(height))
        return;
    if (m_THICKNESS_PERC == 1)
        m_ThicknessMM = std::max(height * m_ThicknessPerc, 1.0);
    else
        m_ThicknessPerc = height > g_WingOptions.m_TollMM ? m_ThicknessMM / height : 0.1;
}

void CAlleggSettings::MergeBlockedSpans()
{
    m_MergedSpans.RemoveAll();
    std::vector<Span> spans;
    spans.reserve(m_BlockedSpans.GetSize());
    for (int i = 0; i < m_BlockedSpans.GetSize(); ++i) {
        const CPoint2D& span = *m_BlockedSpans.GetAt(i);
        spans.push_back({span.x, span.y});
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.from < b.from; });
    const double reach = 2.0 * m_ThicknessMM;
    for (size_t i = 0; i < spans.size();) {
        Span current = spans[i++];
        while (i < spans.size() && spans[i].from <= current.to + reach)
            current.to = std::max(current.to, spans[i++].to);
        m_MergedSpans.AddXY(current.from, current.to, 1);
    }
}

void CAlleggSettings::ComputeHoleSpans(double from, double to)
{
    m_FreeSpans.RemoveAll();
    const double t = m_ThicknessMM;
    const auto addCandidate = [&](double a, double b) {
        if (b - a > kMinFreeSpanMM)
            m_FreeSpans.AddXY(a, b, 1);
    };
    double cursor = from;
    for (int i = 0; i < m_MergedSpans.GetSize(); ++i) {
        const CPoint2D& merged = *m_MergedSpans.GetAt(i);
        if (cursor + kMinFreeSpanMM > merged.x) {
            // A crossing wholly before the start leaves the cursor there.
            cursor = std::max(cursor, merged.y);
            continue;
        }
        addCandidate(cursor + t, std::min(merged.x, to) - t);
        cursor = merged.y;
        if (cursor > to)
            return;
    }
    addCandidate(cursor + t, to - t);
}

void CAlleggSettings::BuildHoles(CTLXCurve& outline)
{
    m_Shapes.RemoveAll();
    for (int i = 0; i < m_FreeSpans.GetSize(); ++i) {
        const CPoint2D& span = *m_FreeSpans.GetAt(i);
        BuildHolesInSpan(outline, span.x, span.y);
    }
}

void CAlleggSettings::BuildHolesInSpan(CTLXCurve& outline, double x0, double x1)
{
    CBoundingBox box;
    outline.GetExtents(box);
    if (!ClampToOutline(box, x0, x1))
        return;
    VerticalCuts cuts(outline);
    if (m_SPLITS_LONG == 0) {
        BuildAutoHole(cuts, x0, x1);
        return;
    }
    const double t = m_ThicknessMM;
    const double length = x1 - x0;
    double highest = 0.0;
    for (int k = 0; k <= 3; ++k) {
        CPoint2D top, bottom;
        if (cuts.At(x0 + k * length / 3.0, top, bottom))
            highest = std::max(highest, top.y - bottom.y);
    }
    if (highest < g_WingOptions.m_TollMM)
        return;
    const double usable = std::max(highest, box.Height() / 2.0) - 2.0 * t;
    if (usable < kMinUsableHeightMM)
        return;
    // The crossings' rounding must not lose a hole from an exact count.
    const double count = length / (usable * m_SplitLongFactor) + kCountSlack;
    if (!(count >= 2.0)) {
        BuildAutoHole(cuts, x0, x1);
        return;
    }
    const int n = static_cast<int>(std::min(count, static_cast<double>(kMaxHolesPerSpan)));
    const double piece = (length - (n - 1) * t) / n;
    // Pieces too short for a hole would all be refused.
    if (piece < kMinHoleWebs * t)
        return;
    for (int j = 0; j < n; ++j) {
        const double start = x0 + j * (piece + t);
        BuildAutoHole(cuts, start, start + piece);
    }
}

void CAlleggSettings::BuildAutoHole(CTLXCurve& outline, double x0, double x1)
{
    VerticalCuts cuts(outline);
    BuildAutoHole(cuts, x0, x1);
}

void CAlleggSettings::BuildAutoHole(VerticalCuts& cuts, double x0, double x1)
{
    CTLXCurve& outline = cuts.Outline();
    CBoundingBox box;
    outline.GetExtents(box);
    if (!ClampToOutline(box, x0, x1))
        return;
    const double t = m_ThicknessMM;
    if (x1 - x0 < kMinHoleWebs * t)
        return;
    CPoint2D a0, b0, a1, b1, am, bm;
    const bool cut0 = cuts.At(x0, a0, b0);
    const bool cut1 = cuts.At(x1, a1, b1);
    const bool cutMiddle = cuts.At((x0 + x1) / 2.0, am, bm);
    if (!cut0 && !cut1) {
        if (!cutMiddle)
            return;
        a0 = CPoint2D(x0, am.y);
        b0 = CPoint2D(x0, bm.y);
        a1 = CPoint2D(x1, am.y);
        b1 = CPoint2D(x1, bm.y);
    } else if (!cut0) {
        a0 = CPoint2D(x0, a1.y);
        b0 = CPoint2D(x0, b1.y);
    } else if (!cut1) {
        a1 = CPoint2D(x1, a0.y);
        b1 = CPoint2D(x1, b0.y);
    }
    const double tallest = std::max({a0.y - b0.y, a1.y - b1.y, cutMiddle ? am.y - bm.y : 0.0});
    if (tallest < kMinHoleWebs * t)
        return;
    CAlleggShape& shape = *m_Shapes.AddNew();
    const double width = box.Width();
    const int taper = a1.y - b1.y < 2.0 * t && x0 > width / 3.0 ? 1 : 0;
    if (x0 < width / 10.0) {
        a0.y = a1.y;
        b0.y = b1.y;
    }
    shape.m_TipoGeom = CAlleggShape::kShaped;
    shape.m_ThicknessMM = t;
    shape.m_TipoWeb = GetAutoWebType(taper);
    shape.m_ModoAsseSimmetria = 0;
    shape.m_RibMode = 1;
    const CPoint2D corners[4] = {a1, a0, b0, b1};
    const double fillets[8] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    shape.SetSmartOutline(corners, fillets);
    shape.UpdateFromOutline();
    shape.m_HasHoles = 1;
    const double minimum = g_WingOptions.m_AreaMinimaAlleggAutoMMQ;
    // Both ends at least two fillets tall: the filleted outline stays convex.
    const double side = 2.0 * fillets[0];
    const bool convex = a0.y - b0.y >= side && a1.y - b1.y >= side && x1 - x0 >= side;
    switch (QuickAreaTest(shape, convex, minimum)) {
    case AreaVerdict::kKeep: return;
    case AreaVerdict::kDrop: m_Shapes.RemoveLast(); return;
    case AreaVerdict::kBuild: break;
    }
    shape.BuildGeometry();
    // The build leaves the sum of its holes' areas.
    if (shape.m_HolesArea < minimum)
        m_Shapes.RemoveLast();
}

int CAlleggSettings::GetAutoWebType(int taper) const
{
    const bool odd = m_Shapes.GetSize() % 2 == 1;
    if (taper) {
        switch (m_ModoWeb) {
        case 6:
        case 8: return 4;
        default: return 0;
        }
    }
    switch (m_ModoWeb) {
    case 1: return 5;
    case 2: return odd ? 1 : 2;
    case 3: return odd ? 2 : 1;
    case 4: return 1;
    case 5: return 2;
    case 6: return 6;
    case 7: return 3;
    case 8: return 4;
    default: return 0;
    }
}
