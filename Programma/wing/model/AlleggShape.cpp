/*
 * Turns the parameters of one lightening hole into the regions to cut from a part. Setters and
 * Read fill the fields and the outline, then BuildGeometry makes the regions, clips shaped holes,
 * takes out the webs, mirrors the result and derives drawing outlines and total area from it. Free
 * polygons and shaped holes live in the outline's smart shape record, rectangles and ellipses in
 * centre, sizes and angle. The clip members must be in place before a build, since a shaped hole
 * is clipped during it.
 */
#include "wing/model/AlleggShape.h"

#include "wing/model/ClipInset.h"
#include "wing/model/StoredFields.h"
#include "wing/model/WingRegions.h"

#include "drawing/entities/CurveSmartShapeData.h"

#include "geomlib/gk_record.h"

#include "core/BoundingBox.h"
#include "core/IniFile.h"
#include "core/PointArray.h"
#include "core/ProgramOptions.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

namespace {

// Each restart of SetShape pulls two corners in by a third; past this many
// the quadrilateral is far too wide for its thickness to be a real hole.
constexpr int kMaxShapeRestarts = 64;
// Smaller turns count as none, and the rectangle is then not rotated.
constexpr double kZeroAngle = 1e-7;
// The highest web type Read accepts. AddWebs has a case for 1 to 8, and 0 leaves the hole without
// webs.
constexpr int kMaxTipoWeb = 8;
constexpr int kMaxAxisMode = 3;
// Stored places and sizes beyond a kilometre are damage, not a hole.
constexpr double kMaxStoredMM = 1e6;

// The point at fraction t of the way: from (0, 0) to (10, 20) with t 0.66 gives (6.6, 13.2).
CPoint2D Along(const CPoint2D& from, const CPoint2D& to, double t)
{
    return CPoint2D(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

CPoint2D Mid(const CPoint2D& a, const CPoint2D& b)
{
    return Along(a, b, 0.5);
}

bool IsPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// A NaN fails the comparison, so a missing coordinate is refused here without a test of its own.
bool IsStoredPlace(double value)
{
    return std::fabs(value) <= kMaxStoredMM;
}

bool IsStoredSize(double value)
{
    return value > 0.0 && value <= kMaxStoredMM;
}

CString Key(const char* prefix, const char* name)
{
    return CString(prefix) + name;
}

// NaN fails the range checks in Read, so an absent key cannot pass for a stored number as a zero
// would.
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// The values a shape stores, at what a missing key reads as: out of range,
// since the writer stores every key of its type and a shape read is
// checked as a whole.
struct StoredShape
{
    int tipoGeom = -1;
    // The mirror flags are the exception: when absent they read as off and do not refuse the
    // shape.
    int xMirrored = 0;
    int yMirrored = 0;
    double thickness = kMissing;
    int tipoWeb = -1;
    int axisMode = -1;
    int ribMode = -1;
    double fillets[8] = {kMissing, kMissing, kMissing, kMissing, kMissing, kMissing, kMissing, kMissing};
    double x = kMissing;
    double y = kMissing;
    double width = kMissing;
    double height = kMissing;
    double angle = kMissing;
};

// A corner as the point list stores it; a missing coordinate reads as no
// number rather than as the origin.
CPoint2D StoredCorner(CIniFile& ini, const char* section, const CString& name, int i)
{
    // For a list named V, corner 2 has the keys V_#2_x and V_#2_y.
    const CString key = CString::Formatted("%s_#%i_", name.c_str(), i);
    return CPoint2D(ini.GetDouble(section, key + "x", kMissing), ini.GetDouble(section, key + "y", kMissing));
}

// Read and Write go through the same visitors, so a key's name cannot differ between the two
// directions.
template <class Stored, class Visit>
void VisitKindKeys(Stored& s, Visit&& v)
{
    using StoredFields::AnyInt;
    v(AnyInt("TipoGeom"), s.tipoGeom);
    v(AnyInt("AlsoXMirrored"), s.xMirrored);
    v(AnyInt("AlsoYMirrored"), s.yMirrored);
}

// Rectangles and ellipses.
template <class Stored, class Visit>
void VisitPlacedKeys(Stored& s, Visit&& v)
{
    using StoredFields::Unchecked;
    v(Unchecked("PcMM.x"), s.x);
    v(Unchecked("PcMM.y"), s.y);
    v(Unchecked("Value1MM"), s.width);
    v(Unchecked("Value2MM"), s.height);
    v(Unchecked("Angolo"), s.angle);
}

// Free polygons and shaped holes; their corners follow as a point list,
// then their fillets.
template <class Stored, class Visit>
void VisitShapedKeys(Stored& s, Visit&& v)
{
    using namespace StoredFields;
    v(Unchecked("ThicknessMM"), s.thickness);
    v(AnyInt("TipoWeb"), s.tipoWeb);
    v(AnyInt("ModoAsseSimmetria"), s.axisMode);
    v(AnyInt("RibMode"), s.ribMode);
}

template <class Stored, class Visit>
void VisitFilletKeys(Stored& s, Visit&& v)
{
    // The order fixes the layout of the fillets array: the four X radii at 0 to 3, then the four Y
    // radii, so index 5 is Y1.
    static constexpr const char* kKeys[8] = {
        "Shape_FilletRadiusX0", "Shape_FilletRadiusX1", "Shape_FilletRadiusX2", "Shape_FilletRadiusX3",
        "Shape_FilletRadiusY0", "Shape_FilletRadiusY1", "Shape_FilletRadiusY2", "Shape_FilletRadiusY3",
    };
    for (int i = 0; i < 8; ++i)
        v(StoredFields::Unchecked(kKeys[i]), s.fillets[i]);
}

} // namespace

CAlleggShape::CAlleggShape() : m_Outline(-1)
{
}

// Takes over the finished regions and outlines without a rebuild. m_ClipInsets is not copied: the
// target keeps its own.
void CAlleggShape::CopyFrom(const CAlleggShape& other)
{
    m_ClipOutlines = other.m_ClipOutlines;
    m_ClipOutline = other.m_ClipOutline;
    m_TipoGeom = other.m_TipoGeom;
    m_PcMM = other.m_PcMM;
    m_ThicknessMM = other.m_ThicknessMM;
    m_Value1MM = other.m_Value1MM;
    m_Value2MM = other.m_Value2MM;
    m_Angolo = other.m_Angolo;
    m_TipoWeb = other.m_TipoWeb;
    m_Outline.CopyFrom(other.m_Outline);
    m_AlsoXMirrored = other.m_AlsoXMirrored;
    m_AlsoYMirrored = other.m_AlsoYMirrored;
    m_ModoAsseSimmetria = other.m_ModoAsseSimmetria;
    m_RibMode = other.m_RibMode;
    m_HasHoles = other.m_HasHoles;
    m_IsCuttable = other.m_IsCuttable;
    // The regions first: emptying them resets the tables the outlines share.
    m_HoleRegions.CopyFrom(other.m_HoleRegions);
    m_HoleOutlines.CopyFrom(other.m_HoleOutlines);
    m_HolesArea = other.m_HolesArea;
}

// Gives 0 only for a shape in rib mode that is not a free polygon. The outline's record keeps a
// copy, which has to be refreshed when type or rib mode changes.
int CAlleggShape::FreeShapeFlag() const
{
    return m_TipoGeom != kFreePolygon && m_RibMode == 1 ? 0 : 1;
}

// Corners run from lower left through lower right and upper right to upper left. An end that is
// too low is pulled towards the other until it is at least half the thickness high, then the hole
// is built. Returns 0 when no hole fits or the build yields none; type, thickness and rib mode are
// replaced even if the corners are then refused.
int CAlleggShape::SetShape(CPoint2D p0, CPoint2D p1, CPoint2D p2, CPoint2D p3, double thickness,
                           int tipoWeb, int tipoGeom, int ribMode)
{
    if (!IsPositive(thickness))
        return 0;
    m_TipoWeb = tipoWeb;
    m_TipoGeom = tipoGeom;
    m_ThicknessMM = thickness;
    m_RibMode = ribMode;
    const double t = thickness;
    for (int restart = 0; restart < kMaxShapeRestarts; ++restart) {
        // Negated tests so that a NaN corner fails too.
        if (!(p1.x - p0.x >= t) || !(p2.x - p3.x >= t))
            return 0;
        // One end may be lower than the thickness as long as the other reaches it, which admits
        // tapering holes.
        const double left = p3.y - p0.y;
        const double right = p2.y - p1.y;
        if (!(left >= t) && !(right >= t))
            return 0;
        // With thickness 10, width 100, left height 2 and right height 40, the left end moves in
        // to 66 from the right and its height becomes 40 - 38 * 0.66 = 14.92, which passes on the
        // next round.
        if (left < t / 2.0) {
            p3 = Along(p2, p3, 0.66);
            p0 = Along(p1, p0, 0.66);
        } else if (right < t / 2.0) {
            p2 = Along(p3, p2, 0.66);
            p1 = Along(p0, p1, 0.66);
        } else {
            const CPoint2D corners[4] = {p0, p1, p2, p3};
            const double fillets[8] = {t, t, t, t, t, t, t, t};
            SetSmartOutline(corners, fillets);
            UpdateFromOutline();
            BuildGeometry();
            return m_HasHoles;
        }
    }
    return 0;
}

// Puts the corners and fillets into the outline and builds nothing. Axis mode, type and rib mode
// must be set before the call, because the record takes its code and flag from them.
void CAlleggShape::SetSmartOutline(const CPoint2D corners[4], const double fillets[8])
{
    CCurveSmartShapeData record;
    for (int i = 0; i < 4; ++i)
        record.m_corners.AddXY(corners[i].x, corners[i].y, 1);
    record.m_shapeCode = m_ModoAsseSimmetria;
    std::copy(fillets, fillets + 8, record.m_values);
    m_Outline.SetSmartShape(record);
    m_Outline.GetSmartShapeData()->m_trailingWord = FreeShapeFlag();
}

// A switch to another nonzero mode replaces the outline with the rectangle of its extents and
// rebuilds the hole. With mode 0, the same mode, or a current mode of 3, just the record is
// updated and the regions stay as they were until the next BuildGeometry. Returns 0 for rectangles
// and ellipses, which have no such record.
int CAlleggShape::ApplySettings(int mode)
{
    if (m_TipoGeom != kFreePolygon && m_TipoGeom != kShaped)
        return 0;
    if (m_ModoAsseSimmetria != 3 && mode != m_ModoAsseSimmetria && mode != 0) {
        // Centre and size are refreshed from the outline first, as the new corners come from them.
        // The mode must change before SetShape, which copies it into the record.
        UpdateFromOutline();
        m_ModoAsseSimmetria = mode;
        const double cx = m_PcMM.x;
        const double cy = m_PcMM.y;
        const double w = m_Value1MM / 2.0;
        const double h = m_Value2MM / 2.0;
        return SetShape(CPoint2D(cx - w, cy - h), CPoint2D(cx + w, cy - h), CPoint2D(cx + w, cy + h),
                        CPoint2D(cx - w, cy + h), m_ThicknessMM, m_TipoWeb, m_TipoGeom, m_RibMode);
    }
    m_ModoAsseSimmetria = mode;
    if (CCurveSmartShapeData* record = m_Outline.GetSmartShapeData()) {
        record->m_shapeCode = mode;
        record->m_trailingWord = FreeShapeFlag();
    }
    return 1;
}

int CAlleggShape::SetRectangle(const CPoint2D& centre, double width, double height, double angle)
{
    m_TipoGeom = kRectangle;
    m_PcMM = centre;
    m_Value1MM = width;
    m_Value2MM = height;
    m_Angolo = angle;
    // The outline is an ellipse here too: it merely carries centre, half sizes and angle. The word
    // set to 1 below, and to 0 in SetEllipse, tells the two apart. The hole itself is built from
    // the fields.
    m_Outline.SetEllipse(centre.x, centre.y, width / 2.0, height / 2.0, angle);
    m_Outline.GetOwnerState().sevenWords[4] = 1;
    BuildGeometry();
    return 1;
}

int CAlleggShape::SetEllipse(const CPoint2D& centre, double width, double height, double angle)
{
    m_TipoGeom = kEllipse;
    m_PcMM = centre;
    m_Value1MM = width;
    m_Value2MM = height;
    m_Angolo = angle;
    // Must come before BuildGeometry, which makes an elliptical hole from this outline and not
    // from the fields.
    m_Outline.SetEllipse(centre.x, centre.y, width / 2.0, height / 2.0, angle);
    m_Outline.GetOwnerState().sevenWords[4] = 0;
    BuildGeometry();
    return 1;
}

// The way back from the outline to centre and sizes, for use after the outline has changed.
// Ellipse radii are doubled, so a radius of 20 gives a size of 40. For the cornered types the
// values describe the bounding box and the angle stays untouched. An outline that is not an
// ellipse leaves a rectangle's or ellipse's fields alone.
void CAlleggShape::UpdateFromOutline()
{
    if (m_TipoGeom == kRectangle || m_TipoGeom == kEllipse) {
        GK_POINT centre{};
        double first = 0.0;
        double second = 0.0;
        double angle = 0.0;
        if (m_Outline.GetKind() != CTLXCurve::kEllipse ||
            !gk_ellipse_get(m_Outline.GetGeometry(1), &centre, &first, &second, &angle))
            return;
        m_PcMM = CPoint2D(centre.x, centre.y);
        m_Value1MM = 2.0 * first;
        m_Value2MM = 2.0 * second;
        m_Angolo = angle;
    } else if (m_TipoGeom == kFreePolygon || m_TipoGeom == kShaped) {
        CBoundingBox box;
        m_Outline.GetExtents(box);
        m_PcMM = CPoint2D((box.left + box.right) / 2.0, (box.bottom + box.top) / 2.0);
        m_Value1MM = box.Width();
        m_Value2MM = box.Height();
    }
}

// Rebuilds everything derived from the parameters, so it can be called again after each change.
// Previous regions, outlines and area are dropped first, since the later steps only add to them.
void CAlleggShape::BuildGeometry()
{
    m_HoleOutlines.RemoveAll();
    m_HoleRegions.RemoveAll();
    m_HolesArea = 0.0;
    m_IsCuttable = 1;
    switch (m_TipoGeom) {
    case kFreePolygon:
    case kShaped: {
        const CCurveSmartShapeData* record = m_Outline.GetSmartShapeData();
        // Web lines and clipping need four corners; without them the shape ends up with no hole.
        if (!record || record->m_corners.GetSize() < 4) {
            m_HasHoles = 0;
            return;
        }
        m_Outline.GetSmartShapeData()->m_trailingWord = FreeShapeFlag();
        BuildVertexShape();
        break;
    }
    case kRectangle: {
        const double cx = m_PcMM.x;
        const double cy = m_PcMM.y;
        const double w = m_Value1MM / 2.0;
        const double h = m_Value2MM / 2.0;
        CTLXCurve rectangle(-1);
        rectangle.BeginPolyline(cx - w, cy - h);
        rectangle.AppendVertex(cx + w, cy - h);
        rectangle.AppendVertex(cx + w, cy + h);
        rectangle.AppendVertex(cx - w, cy + h);
        rectangle.AppendVertex(cx - w, cy - h);
        // The corners were laid out unrotated, so the turn about the centre comes last.
        if (std::fabs(m_Angolo) > kZeroAngle)
            rectangle.Rotate(m_PcMM, m_Angolo);
        AppendRegionOf(rectangle, m_HoleRegions);
        break;
    }
    case kEllipse: {
        CTLXCurve ellipse(-1);
        // A copy is exploded, so that m_Outline stays an ellipse that UpdateFromOutline can still
        // read.
        ellipse.CopyFrom(m_Outline);
        CTLXCurves unused;
        ellipse.Explode(unused, nullptr, 0);
        AppendRegionOf(ellipse, m_HoleRegions);
        break;
    }
    default:
        break;
    }
    // Mirroring comes before finishing so that the copies get their fill and outline and count in
    // the area.
    Mirror();
    FinishRegions();
}

// Makes the regions, then webs and rounded corners if their total area exceeds the limit. Smaller
// holes keep their plain shape.
void CAlleggShape::BuildVertexShape()
{
    if (m_TipoGeom == kFreePolygon)
        AddOutlineRegion();
    else
        BuildShapedHole();
    const double limit = g_WingOptions.m_AreaMinimaAlleggPerApplicareSparMMQ;
    double area = 0.0;
    // The sum stops once it passes the limit: with a limit of 100 and regions of 60, 70 and 500,
    // the third is not measured.
    for (int i = 0; i < m_HoleRegions.GetCount() && area <= limit; ++i)
        area += std::fabs(m_HoleRegions.GetItem(i)->GetArea());
    if (area <= limit)
        return;
    // Scratch sets share the holes' style tables instead of making their own.
    CTLXCurves webs(m_HoleRegions);
    AddWebs(webs);
    // Called for web type 0 as well, because the corners are rounded in there too.
    if (m_HoleRegions.GetCount() > 0)
        ApplyWebs(m_HoleRegions, webs);
}

void CAlleggShape::AddOutlineRegion()
{
    AppendRegionOf(m_Outline, m_HoleRegions);
}

// Clips the hole to the part, falling back to the plain outline if the geometry layer throws.
// Regions left by the broken attempt are removed first, so the outline does not join a partial
// result.
void CAlleggShape::BuildShapedHole()
{
    try {
        ClipShapedHole();
    } catch (const std::exception&) {
        // Drawn, not cut, as when the clip finds nothing: the unclipped
        // outline may reach the part's edge (in rib mode it spans the part's
        // whole height and would cut it apart).
        m_HoleRegions.RemoveAll();
        m_IsCuttable = 0;
        AddOutlineRegion();
    }
}

// Cuts the hole against the part's outline moved inward by the thickness, which leaves material
// along the edge. A prepared m_ClipInsets takes precedence, then the single outline, then the set
// of outlines.
void CAlleggShape::ClipShapedHole()
{
    CClipInset own(m_HoleRegions);
    if (!m_ClipInsets && m_ClipOutline)
        own.AddInset(*m_ClipOutline, m_ThicknessMM);
    else if (!m_ClipInsets && m_ClipOutlines)
        own.AddInsets(*m_ClipOutlines, m_ThicknessMM);
    // A prepared inset is used as it is; this shape's thickness is not applied to it.
    const CClipInset& inset = m_ClipInsets ? *m_ClipInsets : own;
    const CBoundingBox clip = inset.MeasureExtents();
    CTLXCurve region(-1);
    bool haveRegion = false;
    // In rib mode only the outline's left and right ends count; top and bottom follow the part.
    // The rectangle overshoots the clip by 10 on both sides so that its own edges never bound the
    // hole: a clip from -20 to 30 gives a rectangle from -30 to 40.
    if (m_RibMode == 1) {
        CBoundingBox box;
        m_Outline.GetExtents(box);
        CTLXCurve rectangle(-1);
        rectangle.SetChamferedRectangle(CPoint2D(box.left, clip.bottom - 10.0), box.Width(),
                                        clip.Height() + 20.0, 0.0, 0.0);
        haveRegion = region.MakeRegionFromCurve(rectangle) != 0;
    } else {
        haveRegion = region.MakeRegionFromCurve(m_Outline) != 0;
    }
    if (haveRegion)
        inset.IntersectInto(region, m_HoleRegions);
    // Nothing was left inside the part: the outline is kept to be shown, but marked as not
    // cuttable.
    if (m_HoleRegions.GetCount() == 0) {
        m_IsCuttable = 0;
        AddOutlineRegion();
    }
}

// Copies the first four corners; false, with the array untouched, if the record has fewer.
bool CAlleggShape::OutlineCorners(CPoint2D corners[4]) const
{
    const CCurveSmartShapeData* record = m_Outline.GetSmartShapeData();
    if (!record || record->m_corners.GetSize() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        corners[i] = *record->m_corners.GetAt(i);
    return true;
}

void CAlleggShape::AddWebLine(CTLXCurves& webs, const CPoint2D& a, const CPoint2D& b) const
{
    webs.AddNew()->SetLine(a, b, CTLXCurve::kLine);
}

// Corners 0 and 2 are lower left and upper right as SetShape orders them. Automatic holes start at
// the upper right instead, and there the same pair gives the same line.
void CAlleggShape::AddWebDiagonal(CTLXCurves& webs) const
{
    CPoint2D v[4];
    if (OutlineCorners(v))
        AddWebLine(webs, v[0], v[2]);
}

void CAlleggShape::AddWebCounterDiagonal(CTLXCurves& webs) const
{
    CPoint2D v[4];
    if (OutlineCorners(v))
        AddWebLine(webs, v[1], v[3]);
}

// Joins the middles of the left and right sides, so on a tapering hole the web follows the slope
// halfway between top and bottom.
void CAlleggShape::AddWebLengthwise(CTLXCurves& webs) const
{
    CPoint2D v[4];
    if (OutlineCorners(v))
        AddWebLine(webs, Mid(v[3], v[0]), Mid(v[2], v[1]));
}

// Joins the middles of the lower and upper sides.
void CAlleggShape::AddWebCrosswise(CTLXCurves& webs) const
{
    CPoint2D v[4];
    if (OutlineCorners(v))
        AddWebLine(webs, Mid(v[1], v[0]), Mid(v[3], v[2]));
}

// Joins the middles of neighbouring sides into one loop; repeating the first point closes it.
void CAlleggShape::AddWebDiamond(CTLXCurves& webs) const
{
    CPoint2D v[4];
    if (!OutlineCorners(v))
        return;
    const CPoint2D m10 = Mid(v[1], v[0]);
    const CPoint2D m21 = Mid(v[2], v[1]);
    const CPoint2D m32 = Mid(v[3], v[2]);
    const CPoint2D m03 = Mid(v[0], v[3]);
    CTLXCurve& loop = *webs.AddNew();
    loop.BeginPolyline(m10.x, m10.y);
    loop.AppendVertex(m21.x, m21.y);
    loop.AppendVertex(m32.x, m32.y);
    loop.AppendVertex(m03.x, m03.y);
    loop.AppendVertex(m10.x, m10.y);
}

// Types 1 to 4 are single lines, 5 to 7 combine them and 8 is the diamond. Other values add
// nothing.
void CAlleggShape::AddWebs(CTLXCurves& webs) const
{
    switch (m_TipoWeb) {
    case 1: AddWebDiagonal(webs); break;
    case 2: AddWebCounterDiagonal(webs); break;
    case 3: AddWebLengthwise(webs); break;
    case 4: AddWebCrosswise(webs); break;
    case 5:
        AddWebDiagonal(webs);
        AddWebCounterDiagonal(webs);
        break;
    case 6:
        AddWebLengthwise(webs);
        AddWebCrosswise(webs);
        break;
    case 7:
        AddWebDiagonal(webs);
        AddWebCounterDiagonal(webs);
        AddWebLengthwise(webs);
        AddWebCrosswise(webs);
        break;
    case 8: AddWebDiamond(webs); break;
    default: break;
    }
}

// Widens the web lines into strips, subtracts them from the holes and rounds the remaining pieces.
// It is all or nothing: if a region is too small or an operation fails, the regions stay as they
// were.
void CAlleggShape::ApplyWebs(CTLXCurves& regions, const CTLXCurves& webLines) const
{
    const double t = m_ThicknessMM;
    try {
        CTLXCurves strips(regions);
        // Half the thickness to each side: a thickness of 5 gives strips 5 wide.
        if (!strips.BufferCurves(webLines, t / 2.0))
            return;
        CTLXCurves pieces(regions);
        for (int i = 0; i < regions.GetCount(); ++i) {
            CTLXCurve& region = *regions.GetItem(i);
            CBoundingBox box;
            region.GetExtents(box);
            // With thickness 5, a region under 7.5 wide or 5 high would have too little left
            // beside a web, and it stops the webs for the whole shape.
            if (box.Width() < 1.5 * t || box.Height() < t)
                return;
            if (strips.GetCount() > 0) {
                if (!pieces.DifferenceOf(region, strips))
                    return;
            } else
                pieces.AddCopy(region, nullptr, CTLXCurves::kKeepLayer);
        }
        RoundPieces(pieces, PieceRoundingRadius(t));
        // Put in place whole: a failure before leaves the holes as they were.
        if (pieces.GetCount() > 0)
            regions.SwapEntities(pieces);
    } catch (const std::exception&) {
        // A fault of the Boolean or offset layer leaves the holes whole.
    }
}

void CAlleggShape::RoundPieces(CTLXCurves& pieces, double radius) const
{
    for (int i = 0; i < pieces.GetCount(); ++i)
        RoundCorners(*pieces.GetItem(i), radius, pieces);
}

// Moves the piece's boundary in by the radius and back out by the same amount, which rounds its
// convex corners. If nothing survives the inward step, a smaller radius is tried: from 1.0 it goes
// on to 0.66, 0.44 and 0.29, and gives up below 0.2 with the piece unchanged.
void CAlleggShape::RoundCorners(CTLXCurve& piece, double radius, CTLXCurves& tables)
{
    for (double r = radius; r >= 0.2; r *= 0.66) {
        CBoundingBox box;
        piece.GetExtents(box);
        // The piece cannot hold a circle of this radius and keeps its corners; smaller radii are
        // not tried.
        if (box.Width() < 2.0 * r || box.Height() < 2.0 * r)
            return;
        CTLXCurves inset(tables);
        AppendInset(piece, r, inset);
        // An inward step can split a piece at a narrow neck. Only the largest part is carried on,
        // the others are lost.
        CTLXCurve* largest = LargestRegion(inset);
        if (!largest)
            continue;
        CTLXCurves grown(tables);
        AppendOutset(*largest, r, grown);
        // If the outward step yields nothing, the piece stays unrounded.
        if (CTLXCurve* rounded = LargestRegion(grown))
            piece.CopyFrom(*rounded);
        return;
    }
}

// Drops regions below the least area; one exactly at the limit stays.
void CAlleggShape::RemoveSmallHoles(double minArea)
{
    // The drawing outlines and the area follow the regions they were made
    // from.
    const bool outlinesAligned = m_HoleOutlines.GetCount() == m_HoleRegions.GetCount();
    // Runs backwards because RemoveAt shifts the later entries, which have already been visited.
    for (int i = m_HoleRegions.GetCount() - 1; i >= 0; --i) {
        const double area = std::fabs(m_HoleRegions.GetItem(i)->GetArea());
        if (area >= minArea)
            continue;
        m_HoleRegions.RemoveAt(i);
        if (outlinesAligned)
            m_HoleOutlines.RemoveAt(i);
        m_HolesArea -= area;
    }
    // Repeated subtraction can leave a tiny remainder, so an empty set is given an exact zero.
    if (m_HoleRegions.GetCount() == 0)
        m_HolesArea = 0.0;
    m_HasHoles = m_HoleRegions.GetCount() > 0 ? 1 : 0;
    // Can only withdraw the mark: a shape that was not cuttable does not become so by losing
    // holes.
    m_IsCuttable = m_IsCuttable == 1 && m_HasHoles ? 1 : 0;
}

// The X flag mirrors across the line x = 0, the Y flag across y = 0; the points at 10 and -10
// merely define these lines. The second pass also copies the results of the first, so a hole at
// (30, 5) with both flags gives four, at (30, 5), (-30, 5), (30, -5) and (-30, -5).
void CAlleggShape::Mirror()
{
    if (m_AlsoXMirrored == 1) {
        // The count is taken before the loop, which would otherwise go on mirroring its own
        // copies.
        const int count = m_HoleRegions.GetCount();
        for (int i = 0; i < count; ++i) {
            CTLXCurve& copy = *m_HoleRegions.GetItem(m_HoleRegions.AddCopy(
                *m_HoleRegions.GetItem(i), nullptr, CTLXCurves::kKeepLayer));
            copy.Mirror(CPoint2D(0.0, -10.0), CPoint2D(0.0, 10.0));
        }
    }
    if (m_AlsoYMirrored == 1) {
        const int count = m_HoleRegions.GetCount();
        for (int i = 0; i < count; ++i) {
            CTLXCurve& copy = *m_HoleRegions.GetItem(m_HoleRegions.AddCopy(
                *m_HoleRegions.GetItem(i), nullptr, CTLXCurves::kKeepLayer));
            copy.Mirror(CPoint2D(-10.0, 0.0), CPoint2D(10.0, 0.0));
        }
    }
}

// Adds one drawing outline per region in the same order, which RemoveSmallHoles relies on to
// remove the pairs together. The outlines must be empty and the area zero on entry.
void CAlleggShape::FinishRegions()
{
    const double tolerance = g_WingOptions.m_TollMM;
    for (int i = 0; i < m_HoleRegions.GetCount(); ++i) {
        CTLXCurve& region = *m_HoleRegions.GetItem(i);
        region.SetFillTransparency(0);
        region.SetFillColor(255);
        CTLXCurve& outline = *m_HoleOutlines.AddNew();
        outline.SetPolylineGeometry(region.GetGeometry(1), false);
        if (m_TipoGeom != kRectangle)
            outline.RebuildSpans(tolerance);
        m_HolesArea += std::fabs(region.GetArea());
    }
    m_HasHoles = m_HoleRegions.GetCount() > 0 ? 1 : 0;
}

// The kind goes first and decides which other keys follow, matching the branches in Read.
void CAlleggShape::Write(CIniFile& ini, const char* section, const char* itemPrefix)
{
    StoredShape s;
    s.tipoGeom = m_TipoGeom;
    s.xMirrored = m_AlsoXMirrored;
    s.yMirrored = m_AlsoYMirrored;
    s.thickness = m_ThicknessMM;
    s.tipoWeb = m_TipoWeb;
    s.axisMode = m_ModoAsseSimmetria;
    s.ribMode = m_RibMode;
    s.x = m_PcMM.x;
    s.y = m_PcMM.y;
    s.width = m_Value1MM;
    s.height = m_Value2MM;
    s.angle = m_Angolo;
    StoredFields::Writer writer(ini, section, itemPrefix);
    VisitKindKeys(s, writer);
    if (m_TipoGeom == kFreePolygon || m_TipoGeom == kShaped) {
        VisitShapedKeys(s, writer);
        const CCurveSmartShapeData* record =
            m_Outline.GetKind() == CTLXCurve::kSmartShape ? m_Outline.GetSmartShapeData() : nullptr;
        // Without a smart shape record no corners are written, and Read will refuse the entry for
        // lack of its four corners.
        if (!record)
            return;
        record->m_corners.SaveToProfile(ini, section, Key(itemPrefix, "Shape_Vertici"));
        std::copy(std::begin(record->m_values), std::end(record->m_values), s.fillets);
        VisitFilletKeys(s, writer);
    } else if (m_TipoGeom == kRectangle || m_TipoGeom == kEllipse) {
        VisitPlacedKeys(s, writer);
    }
}

// Checks everything the kind needs before changing a member, so a refused entry returns 0 and
// leaves the shape as it was. For the cornered kinds 1 means the values were accepted, even if the
// build then finds no hole.
int CAlleggShape::Read(CIniFile& ini, const char* section, const char* itemPrefix)
{
    StoredShape s;
    StoredFields::Reader reader(ini, section, itemPrefix);
    VisitKindKeys(s, reader);
    const int tipoGeom = s.tipoGeom;
    const int xMirrored = s.xMirrored == 1 ? 1 : 0;
    const int yMirrored = s.yMirrored == 1 ? 1 : 0;
    if (tipoGeom == kRectangle || tipoGeom == kEllipse) {
        VisitPlacedKeys(s, reader);
        const CPoint2D centre(s.x, s.y);
        if (!IsStoredPlace(centre.x) || !IsStoredPlace(centre.y) || !IsStoredSize(s.width) ||
            !IsStoredSize(s.height) || !std::isfinite(s.angle))
            return 0;
        m_AlsoXMirrored = xMirrored;
        m_AlsoYMirrored = yMirrored;
        return tipoGeom == kRectangle ? SetRectangle(centre, s.width, s.height, s.angle)
                                      : SetEllipse(centre, s.width, s.height, s.angle);
    }
    if (tipoGeom != kFreePolygon && tipoGeom != kShaped)
        return 0;
    VisitShapedKeys(s, reader);
    const CString verticesName = Key(itemPrefix, "Shape_Vertici");
    if (!IsStoredSize(s.thickness) || s.tipoWeb < 0 || s.tipoWeb > kMaxTipoWeb || s.axisMode < 0 ||
        s.axisMode > kMaxAxisMode || (s.ribMode != 0 && s.ribMode != 1) ||
        ini.GetInt(section, verticesName + "_NumItems", 0) != 4)
        return 0;
    CPoint2D corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = StoredCorner(ini, section, verticesName, i);
        if (!IsStoredPlace(corners[i].x) || !IsStoredPlace(corners[i].y))
            return 0;
    }
    VisitFilletKeys(s, reader);
    for (const double fillet : s.fillets) {
        // Written as a negated test so that a missing fillet, read as NaN, is refused too. Zero is
        // allowed and means a sharp corner.
        if (!(fillet >= 0.0) || fillet > kMaxStoredMM)
            return 0;
    }
    // The fields come before SetSmartOutline, which reads type, axis mode and rib mode; the build
    // comes last because it needs the outline and the thickness.
    m_TipoGeom = tipoGeom;
    m_AlsoXMirrored = xMirrored;
    m_AlsoYMirrored = yMirrored;
    m_ThicknessMM = s.thickness;
    m_TipoWeb = s.tipoWeb;
    m_ModoAsseSimmetria = s.axisMode;
    m_RibMode = s.ribMode;
    SetSmartOutline(corners, s.fillets);
    UpdateFromOutline();
    BuildGeometry();
    return 1;
}
