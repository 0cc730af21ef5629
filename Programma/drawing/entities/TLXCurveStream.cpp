/*
 * Stores one entity as a binary record and reads it back: a base block, a flagged machining block,
 * then a part whose layout depends on m_kind. Writing first checks that the kind has the data its
 * part needs, and cuts the file back to the record's start if a later step refuses. Reading fills
 * a temporary entity and swaps its content in only after everything has succeeded, so a bad record
 * leaves the target entity as it was. Values read for a shape can be kept beside its geometry, so
 * that saving an unchanged shape gives the same numbers again. The write and read switches must
 * stay in step, field for field.
 */
#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/PolylineForm.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/styles/StoredFieldIO.h"
#include "drawing/entities/TLXCurves.h"

#include "core/DamagedFile.h"
#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/MemFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace {

// A nested record refused with its own message (a newer style version).
using RecordRefused = CStoredRecordRefused;

// Read reports the file as damaged for this exception, whereas RecordRefused makes it return 0
// without that report.
[[noreturn]] void ThrowDamaged(CArchive& ar)
{
    throw CArchiveException(CArchiveException::generic, ar.GetFile()->GetFilePath());
}

// This is a character-by-character comparison, which orders versions correctly while they keep the
// same width. "V0.02" itself is not greater, so such a stream has no flag byte for the block.
bool HasCamBlock(const char* version)
{
    return std::string_view(version) > std::string_view("V0.02");
}

// The kinds whose stored part starts with their outline in the polyline form.
bool IsPolylineFormKind(int kind)
{
    // The test relies on the numeric order of the kinds: a new kind numbered between kText and
    // kPrintArea is given a stored outline by this line.
    return kind == CTLXCurve::kArc || kind == CTLXCurve::kPolyline ||
           (kind >= CTLXCurve::kText && kind <= CTLXCurve::kPrintArea && kind != CTLXCurve::kUnused);
}

// Each stored part is described once, by its Transfer field list, for both
// directions.
template <typename Part>
void Store(CArchive& ar, const Part& part)
{
    CStoredFieldWriter io(ar);
    Part::Transfer(part, io);
}

template <typename Part>
void Load(CArchive& ar, Part& part)
{
    CStoredFieldReader io(ar);
    Part::Transfer(part, io);
}

template <typename Record>
std::unique_ptr<Record> LoadRecord(CArchive& ar)
{
    auto record = std::make_unique<Record>();
    Load(ar, *record);
    return record;
}

// Kinds 1-3: the two ends.
struct LinePart
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;

    // Self is deduced as const when storing and as non-const when loading, which lets one field
    // list serve both directions.
    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        io(s.x1)(s.y1)(s.x2)(s.y2);
    }
};

// Kinds 5, 8 and 9: centre, then radius, start angle and sweep of a circle
// or axes and rotation of an ellipse; a circle adds its direction, an
// elliptical arc its two angles.
struct ShapePart
{
    int16_t kind = CTLXCurve::kNone;
    double values[5] = {};
    int32_t direction = 0;
    double start = 0.0;
    double end = 0.0;

    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        for (auto& value : s.values)
            io(value);
        // The kind is not part of the stored fields but decides which of them follow, so it must
        // be set before loading as well as before storing.
        if (s.kind == CTLXCurve::kCircle)
            io(s.direction);
        if (s.kind == CTLXCurve::kEllipticalArc)
            io(s.start)(s.end);
    }
};

// Kind 10: the centre, then how the point is drawn.
struct PointPart
{
    CTLXCurve::PointRecord point;

    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        auto& p = s.point;
        io(p.x)(p.y)(p.style)(p.sizeMode)(p.size)(p.rotation)(p.label);
    }
};

// Kind 12 before its outline: bytes 19-22 are the transparency, a copy of
// the hatch style's low byte (which readers skip), then the hatch style.
struct RegionPart
{
    // Being a reference, this makes a load write straight into the caller's region; only the style
    // copy stays behind in the part.
    CRegionData& region;
    uint8_t styleCopy = 0;

    template <typename Self, typename IO>
    static void Transfer(Self& s, IO& io)
    {
        CRegionData& r = s.region;
        io(r.m_refX)(r.m_refY)(r.m_flag)(r.m_fillColor)(r.m_fillTransparency)(s.styleCopy);
        io(r.m_hatchStyle)(r.m_hatchVisible)(r.m_hatchScale)(r.m_hatchAngle);
    }
};

void WriteRegionPart(CArchive& ar, CRegionData& region, const GK_CURVE* outline)
{
    // Going through uint16_t keeps the low byte well defined for negative styles too: 0x0123 gives
    // 0x23, and -1 gives 0xFF.
    const auto styleLowByte = static_cast<uint8_t>(static_cast<uint16_t>(region.m_hatchStyle) & 0xFFu);
    Store(ar, RegionPart{region, styleLowByte});
    WritePolylineForm(ar, outline);
    ar << static_cast<int32_t>(region.GetBoundaryCount());
    for (int i = 0; i < region.GetBoundaryCount(); ++i)
        WritePolylineForm(ar, region.GetBoundary(i)->GetGeometry(1));
}

GkCurvePtr ReadRegionPart(CArchive& ar, CRegionData& region)
{
    RegionPart part{region};
    Load(ar, part);
    GkCurvePtr outline = ReadPolylineForm(ar);
    const uint32_t count = ar.ReadCount(kPolylineFormMinBytes);
    for (uint32_t i = 0; i < count; ++i) {
        // The boundary is read before a slot is added for it, so an exception here leaves no empty
        // boundary in the region. Ownership then passes to the new boundary through release().
        GkCurvePtr boundary = ReadPolylineForm(ar);
        region.AddEmptyBoundary();
        region.GetBoundary(region.GetBoundaryCount() - 1)
            ->SetGeometry(boundary.release(), false, CTLXCurve::kPolyline);
    }
    return outline;
}

// A region without boundaries passes, since only its count of zero is then written.
bool IsBoundaryListWritable(const CRegionData& region)
{
    for (int i = 0; i < region.GetBoundaryCount(); ++i)
        if (!HasPolylineForm(region.GetBoundary(i)->GetGeometry(1)))
            return false;
    return true;
}

// The four corners are filled by the read.
std::unique_ptr<CCurveSmartShapeData> ReadSmartShapePart(CArchive& ar)
{
    auto shape = std::make_unique<CCurveSmartShapeData>();
    for (int i = 0; i < 4; ++i)
        shape->m_corners.Add(CPoint2D());
    Load(ar, *shape);
    // Set after the load, so the member ends up as 1 whatever the load did to it.
    shape->m_trailingWord = 1;
    return shape;
}

// The kinds whose record writes and reads itself after the outline.
template <typename Record>
bool WriteOwnRecord(CArchive& ar, const CTLXCurve& curve)
{
    const auto* record = curve.GetKindDataAs<Record>();
    if (!record)
        return false;
    record->Write(ar);
    return true;
}

template <typename Record>
std::unique_ptr<CCurveKindData> ReadOwnRecord(CArchive& ar)
{
    auto record = std::make_unique<Record>();
    // Some records have a Read that returns nothing and others one that returns success. The type
    // is inspected without calling Read, and a false result is turned into an exception so that
    // both sorts leave through the same path.
    if constexpr (std::is_void_v<decltype(record->Read(ar))>)
        record->Read(ar);
    else if (!record->Read(ar))
        throw RecordRefused();
    return record;
}

// Calls f with a null pointer of the record type of a kind that stores its
// own record; false for the other kinds.
template <typename F>
bool WithOwnRecordKind(int kind, F&& f)
{
    switch (kind) {
    case CTLXCurve::kDimLinear: f(static_cast<CDimLinearData*>(nullptr)); return true;
    case CTLXCurve::kDimArcAngle: f(static_cast<CDimArcLengthData*>(nullptr)); return true;
    case CTLXCurve::kDimOrdinate: f(static_cast<CDimOrdinateData*>(nullptr)); return true;
    case CTLXCurve::kDimAngular: f(static_cast<CDimAngularData*>(nullptr)); return true;
    case CTLXCurve::kDimRadial: f(static_cast<CDimRadialData*>(nullptr)); return true;
    case CTLXCurve::kDimFrame: f(static_cast<CDimFrameData*>(nullptr)); return true;
    case CTLXCurve::kDimLeader: f(static_cast<CDimLeaderData*>(nullptr)); return true;
    case CTLXCurve::kXRef: f(static_cast<CCurveXRefData*>(nullptr)); return true;
    case CTLXCurve::kPrintArea: f(static_cast<CPrintAreaData*>(nullptr)); return true;
    default: return false;
    }
}

} // namespace

// --- Writing ------------------------------------------------------------------------

int CTLXCurve::GetBaseBlockSize(const char* streamVersion)
{
    // The two sizes differ only in the line type scale, stored in 4 bytes or in its lower 2; the
    // 16 bytes before it are the same.
    return std::string_view(streamVersion) == "V0.01" ? 18 : 20;
}

void CTLXCurve::WriteBaseBlock(CArchive& ar) const
{
    // The constant zero is a filler that ReadBaseBlock reads and drops. It must stay, or the scale
    // would be read from the wrong place.
    ar << m_id << m_kind << m_layer << m_lineType << m_lineWeight << m_color << int16_t(0)
       << m_lineTypeScale;
}

// This is the precondition of WriteKindPart, which uses the geometry and kind data without testing
// for null. A condition loosened here must be matched by a test there.
bool CTLXCurve::CanWriteKindPart()
{
    GK_CURVE* g = m_geometry.get();
    if (IsPolylineFormKind(m_kind) && !HasPolylineForm(g))
        return false;
    switch (m_kind) {
    case kNone:
    case kUnused:
    case kArc:
    case kPolyline: return true;
    case kLine: return g != nullptr;
    case kConstructionLine:
    // The tag matters because writing casts the record's data to GK_LINE. A plain line needs only
    // some geometry, as its ends are asked from the curve.
    case kRay: return g && g->tag == GK_TAG_LINE;
    case kCircle: return g && gk_arc_get(g, nullptr, nullptr, nullptr, nullptr, nullptr);
    case kSpline: return GetSplineData() != nullptr;
    case kEllipse: return g && gk_ellipse_get(g, nullptr, nullptr, nullptr, nullptr);
    case kEllipticalArc:
        return g && gk_ellipse_get(g, nullptr, nullptr, nullptr, nullptr) &&
               GetKindDataAs<CCurveEllipseArcData>();
    case kPoint: return g && g->tag == GK_TAG_ARC && GetKindDataAs<CCurvePointData>();
    case kSmartShape: {
        const CCurveSmartShapeData* shape = GetSmartShapeData();
        return shape && shape->m_corners.GetSize() == 4;
    }
    case kRegion: {
        const auto* region = GetKindDataAs<CRegionData>();
        return region && HasPolylineForm(g) && IsBoundaryListWritable(*region);
    }
    case kText:
    case kTextPath: return GetKindDataAs<CCurveTextData>() != nullptr;
    case kMetafileText: return GetKindDataAs<CCurveMetafileTextData>() != nullptr;
    case kRasterImage: return GetKindDataAs<CCurveRasterData>() != nullptr;
    case kAttribute: return GetAttributeData() != nullptr;
    case kBlock: return CanWriteBlockPart();
    default: {
        // Stays false for a kind number the table does not know, so an entity of unknown kind is
        // not written.
        bool present = false;
        WithOwnRecordKind(m_kind, [&](auto* type) {
            present = GetKindDataAs<std::remove_pointer_t<decltype(type)>>() != nullptr;
        });
        return present;
    }
    }
}

void CTLXCurve::WriteKindPart(CArchive& ar)
{
    GK_CURVE* g = m_geometry.get();
    // The outline goes first for these kinds and ReadKindPart takes it first. For arcs and
    // polylines it is the whole part, as neither has a case in the switch below.
    if (IsPolylineFormKind(m_kind))
        WritePolylineForm(ar, g);
    switch (m_kind) {
    case kLine: {
        GK_POINT a{};
        GK_POINT b{};
        gk_curve_start_point(g, &a);
        gk_curve_end_point(g, &b);
        Store(ar, LinePart{a.x, a.y, b.x, b.y});
        break;
    }
    case kConstructionLine:
    case kRay: {
        const auto* line = static_cast<const GK_LINE*>(g->data);
        Store(ar, LinePart{line->start.x, line->start.y, line->end.x, line->end.y});
        break;
    }
    case kCircle: {
        // The slots are centre x and y, radius, start angle, sweep and direction. The direction
        // travels as a double in the array and becomes an integer again for the stream.
        double v[6];
        GetValuesToStore(v);
        Store(ar, ShapePart{m_kind, {v[0], v[1], v[2], v[3], v[4]}, static_cast<int32_t>(v[5])});
        break;
    }
    case kSpline: Store(ar, *GetSplineData()); break;
    case kEllipse:
    case kEllipticalArc: {
        double v[6];
        GetValuesToStore(v);
        ShapePart part{m_kind, {v[0], v[1], v[2], v[3], v[4]}};
        if (m_kind == kEllipticalArc) {
            const auto& arc = *GetKindDataAs<CCurveEllipseArcData>();
            part.start = arc.m_startAngle;
            part.end = arc.m_endAngle;
        }
        Store(ar, part);
        break;
    }
    case kPoint: {
        const auto& point = *GetKindDataAs<CCurvePointData>();
        double v[6];
        GetValuesToStore(v);
        // The initialiser follows the member order of PointRecord, with label before rotation,
        // while the stream has rotation before label. Transfer does the reordering, so neither
        // list should be changed to look like the other.
        Store(ar, PointPart{{v[0], v[1], point.m_style, point.m_sizeMode, point.m_size, point.m_label, point.m_rotation}});
        break;
    }
    case kSmartShape: Store(ar, *GetSmartShapeData()); break;
    case kRegion: WriteRegionPart(ar, *GetKindDataAs<CRegionData>(), g); break;
    case kText:
    case kTextPath: Store(ar, *GetKindDataAs<CCurveTextData>()); break;
    case kMetafileText: GetKindDataAs<CCurveMetafileTextData>()->Write(ar); break;
    case kRasterImage: GetKindDataAs<CCurveRasterData>()->Write(ar); break;
    case kAttribute: Store(ar, *GetAttributeData()); break;
    case kBlock: GetKindDataAs<CCurveBlockData>()->Write(ar); break;
    default:
        WithOwnRecordKind(m_kind, [&](auto* type) {
            WriteOwnRecord<std::remove_pointer_t<decltype(type)>>(ar, *this);
        });
        break;
    }
}

// Gives the shape as the geometry record reports it now, not as it was once read. All six slots
// are cleared first, so those a kind does not use are 0 and compare equal later. Kinds other than
// circles, points and ellipses return false.
bool CTLXCurve::GetShapeValues(double values[6]) const
{
    GK_CURVE* g = m_geometry.get();
    GK_POINT c{};
    std::fill(values, values + 6, 0.0);
    if (m_kind == kCircle) {
        int32_t direction = 0;
        if (!gk_arc_get(g, &c, &values[2], &values[3], &values[4], &direction))
            return false;
        values[5] = direction;
    } else if (m_kind == kPoint) {
        // The zero-size circle is a half arc: its chord's middle is the centre.
        if (!g || g->tag != GK_TAG_ARC)
            return false;
        const auto* arc = static_cast<const GK_ARC*>(g->data);
        // With chord ends (4, 3) and (6, 3) the centre is (5, 3).
        c = {(arc->x0 + arc->x1) / 2.0, (arc->y0 + arc->y1) / 2.0};
    } else if (m_kind == kEllipse || m_kind == kEllipticalArc) {
        if (!gk_ellipse_get(g, &c, &values[2], &values[3], &values[4]))
            return false;
    } else {
        return false;
    }
    values[0] = c.x;
    values[1] = c.y;
    return true;
}

// Pairs the numbers from the stream with what the finished record reports for them. It must run
// after the geometry has been built, or the pair would describe another shape. If the record
// reports nothing, an older pair is dropped.
void CTLXCurve::RememberShapeValues(const double read[6])
{
    StoredShapeValues stored;
    if (!GetShapeValues(stored.reported)) {
        m_storedShape.reset();
        return;
    }
    std::copy(read, read + 6, stored.read);
    KeepShapeValues(stored);
}

void CTLXCurve::KeepShapeValues(const StoredShapeValues& stored)
{
    // Values read as the record reports them, to the bit, need no keeping:
    // the record gives them back itself. Most shapes are such.
    if (std::memcmp(stored.read, stored.reported, sizeof stored.read) == 0) {
        m_storedShape.reset();
        return;
    }
    m_storedShape = std::make_unique<StoredShapeValues>(stored);
    // The settings in force are kept with the pair so that GetValuesToStore can ask the record
    // again under the same conditions.
    m_storedShape->toleranceFactor = gk_get_tolerance_factor();
    m_storedShape->unitScale = gk_get_unit_scale();
}

// Gives back the numbers once read as long as the shape is unchanged. Say radius 2.5 was read and
// the record reports 2.5000000000000004: while it still reports exactly that, 2.5 is written.
// After an edit to 3 the reports differ and 3 is written.
void CTLXCurve::GetValuesToStore(double values[6]) const
{
    GetShapeValues(values);
    if (!m_storedShape)
        return;
    double reported[6];
    if (ExactlyEqual(gk_get_tolerance_factor(), m_storedShape->toleranceFactor) &&
        ExactlyEqual(gk_get_unit_scale(), m_storedShape->unitScale)) {
        std::copy(values, values + 6, reported);
    } else {
        // The record is asked again under the remembered settings, so a change of settings alone
        // does not pass for a change of shape. The values taken under the current settings are
        // already in the output and stay there if the comparison fails.
        const GkToleranceScope then(m_storedShape->toleranceFactor, m_storedShape->unitScale);
        GetShapeValues(reported);
    }
    // Exact comparison on purpose: any change of the record drops the values read.
    if (std::equal(reported, reported + 6, m_storedShape->reported))
        std::copy(m_storedShape->read, m_storedShape->read + 6, values);
}

bool CTLXCurve::StoresOnlyGeometry() const
{
    return m_kind == kLine || m_kind == kConstructionLine || m_kind == kRay || m_kind == kArc ||
           m_kind == kPolyline;
}

bool CTLXCurve::HoldsFiniteReadValues()
{
    // The stream refuses values that are not finite: what a kind made only
    // of its geometry can still lack is the box computed from them.
    if (!StoresOnlyGeometry() || !m_geometry)
        return HoldsFiniteValues();
    // The box stands in for a full check here, which spares these simple kinds a walk over their
    // geometry after each read.
    const GK_BOX& box = m_geometry->box;
    return std::isfinite(m_lineTypeScale) && std::isfinite(box.xmin) && std::isfinite(box.ymin) &&
           std::isfinite(box.xmax) && std::isfinite(box.ymax);
}

bool CTLXCurve::RemakesFromReportedValues() const
{
    if (m_kind != kEllipse && m_kind != kEllipticalArc)
        return true;
    double v[6];
    if (!GetShapeValues(v))
        return false;
    // Uses the reported numbers to build a separate ellipse and tests that one, leaving this
    // entity alone. An elliptical arc is tested through its full ellipse, since only centre, axes
    // and rotation matter here.
    CTLXCurve remade(m_id, m_tolerance);
    remade.SetEllipse(v[0], v[1], v[2], v[3], v[4]);
    return remade.CanWriteKindPart() && remade.HoldsFiniteValues();
}

bool CTLXCurve::HoldsSoundReadValues()
{
    // The order counts: the second check may write the kind part to a probe, which is allowed only
    // once the first has confirmed that the data is there.
    return CanWriteKindPart() && HoldsFiniteReadValues() && RemakesFromReportedValues();
}

// Tries an ellipse's part out in memory, so that numbers which could not be turned into an ellipse
// again are refused before the real file is touched. Other kinds pass without a trial.
bool CTLXCurve::ShapeReadsBack()
{
    if (m_kind != kEllipse && m_kind != kEllipticalArc)
        return true;
    CMioMemFile probe;
    {
        CArchive ar(probe, CArchive::store);
        WriteKindPart(ar);
        // The storing archive is flushed and closed with this block, so the probe holds every byte
        // before it is rewound and read.
        ar.Flush();
    }
    probe.SeekToBegin();
    CTLXCurve read(m_id, m_tolerance);
    // The kind part does not contain its own kind, and ReadKindPart chooses the layout by m_kind,
    // so it has to be set by hand.
    read.m_kind = m_kind;
    CArchive ar(probe, CArchive::load);
    read.ReadKindPart(ar, nullptr);
    return read.HoldsSoundReadValues();
}

// After the geometry, the remaining values are checked by storing the part into a throwaway memory
// file and asking the archive how many were not finite. The kind part must therefore be writable
// before this is called, and fields added to a part are covered without a change here.
bool CTLXCurve::HoldsFiniteValues()
{
    if (!std::isfinite(m_lineTypeScale) || (m_geometry && !gk_curve_is_finite(m_geometry.get())))
        return false;
    if (StoresOnlyGeometry())
        return true;
    // The attributes are entities of their own, each checked by CanWriteBlockPart.
    if (const auto* block = GetKindDataAs<CCurveBlockData>(); block && m_kind == kBlock)
        return block->HoldsFiniteValues();
    CMemFile probe;
    CArchive ar(probe, CArchive::store);
    WriteKindPart(ar);
    return ar.NonFiniteStored() == 0;
}

int CTLXCurve::Write(CFile& file, StreamPurpose purpose)
{
    // A kind that stores only its geometry is checked by what it writes.
    if (!CanWriteKindPart() || (!StoresOnlyGeometry() && !HoldsFiniteValues()) || !ShapeReadsBack())
        return 0;
    const uint64_t start = file.GetPosition();
    // No half record: the collection's count must match what follows.
    const auto dropRecord = [&] {
        // Cuts off everything from the record's start onwards, so Write is meant for records
        // appended at the end of a file. It returns 0 so that each failure can pass its result
        // straight on.
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        file.SetLength(start);
        return 0;
    };
    CArchive ar(file, CArchive::store, purpose);
    WriteBaseBlock(ar);
    if (ar.HoldsMemoryOnlyFields())
        ar << m_eraseStamp;
    ar << uint8_t(m_camData ? 1 : 0);
    if (m_camData && !m_camData->Write(file, purpose))
        return dropRecord();
    WriteKindPart(ar);
    if (ar.NonFiniteStored() > 0)
        return dropRecord();
    ar.Flush();
    return 1;
}

// --- Reading ------------------------------------------------------------------------

void CTLXCurve::ReadBaseBlock(CArchive& ar, int size)
{
    // The filler is read only to step over it.
    int16_t filler = 0;
    ar >> m_id >> m_kind >> m_layer >> m_lineType >> m_lineWeight >> m_color >> filler;
    if (size == 20) {
        ar >> m_lineTypeScale;
        return;
    }
    // The short block stores the scale's lower half only.
    uint16_t low = 0;
    // The upper 16 bits come from the value already in the member, so that must be set before the
    // call. With 1.0 there (0x3F800000), a stored half of 0x0001 gives 0x3F800001, the next float
    // above 1.
    ar >> low;
    uint32_t bits = 0;
    std::memcpy(&bits, &m_lineTypeScale, sizeof bits);
    bits = (bits & 0xFFFF0000u) | low;
    std::memcpy(&m_lineTypeScale, &bits, sizeof bits);
}

int CTLXCurve::ReadKindPart(CArchive& ar, CTLXCurves* owner)
{
    if (IsPolylineFormKind(m_kind))
        SetGeometry(ReadPolylineForm(ar).release(), false, -1);
    switch (m_kind) {
    case kLine:
    case kConstructionLine:
    case kRay: {
        LinePart line;
        Load(ar, line);
        SetLineRecord(line.x1, line.y1, line.x2, line.y2);
        return 1;
    }
    case kCircle: {
        ShapePart part{m_kind};
        Load(ar, part);
        const double* v = part.values;
        const double read[6] = {v[0], v[1], v[2], v[3], v[4], static_cast<double>(part.direction)};
        // A circle SetCircle made is made again the same way, so that it reads
        // back as it was (its angles compare exactly on purpose); any other is
        // built through its angles.
        SetCircle(v[0], v[1], v[2]);
        double made[6];
        // Only start angle, sweep and direction are compared, because centre and radius are passed
        // to both setters alike.
        if (!GetShapeValues(made) || !std::equal(read + 3, read + 6, made + 3))
            SetArcRecord(v[0], v[1], v[2], v[3], v[4], part.direction);
        // Has to follow the choice between the two constructions, since it records what the final
        // geometry reports.
        RememberShapeValues(read);
        return 1;
    }
    case kSpline: {
        CCurveSplineData spline;
        Load(ar, spline);
        return SetSplineFromRecord(*this, spline);
    }
    case kEllipse:
    case kEllipticalArc: {
        ShapePart part{m_kind};
        Load(ar, part);
        const double* v = part.values;
        if (m_kind == kEllipse)
            SetEllipse(v[0], v[1], v[2], v[3], v[4]);
        else
            SetEllipticalArc(v[0], v[1], v[2], v[3], v[4], part.start, part.end, true, true);
        return 1;
    }
    case kPoint: {
        PointPart part;
        Load(ar, part);
        SetPoint(part.point);
        return 1;
    }
    case kSmartShape:
        // The outline is expanded from the record on demand.
        m_kindData = ReadSmartShapePart(ar);
        return 1;
    case kRegion: {
        // The region is filled as a local object and handed over only when complete, so an
        // exception while reading it leaves no half-filled kind data.
        auto region = std::make_unique<CRegionData>();
        GkCurvePtr outline = ReadRegionPart(ar, *region);
        SetGeometry(outline.release(), false, -1);
        m_kindData = std::move(region);
        return 1;
    }
    case kText:
    case kTextPath: m_kindData = LoadRecord<CCurveTextData>(ar); break;
    case kAttribute: m_kindData = LoadRecord<CCurveAttributeData>(ar); break;
    case kBlock: {
        // The reference's collections need the tables of the collection it is read into.
        if (!owner)
            throw RecordRefused();
        auto block = std::make_unique<CCurveBlockData>(*owner);
        if (!block->Read(ar))
            throw RecordRefused();
        m_kindData = std::move(block);
        break;
    }
    case kMetafileText: {
        auto text = std::make_unique<CCurveMetafileTextData>();
        text->Read(ar);
        m_kindData = std::move(text);
        break;
    }
    case kRasterImage: {
        auto raster = std::make_unique<CCurveRasterData>();
        raster->Read(ar);
        m_kindData = std::move(raster);
        RebuildRasterOutline();
        break;
    }
    default:
        WithOwnRecordKind(m_kind, [&](auto* type) {
            m_kindData = ReadOwnRecord<std::remove_pointer_t<decltype(type)>>(ar);
        });
        break;
    }
    return 1;
}

// Swapping hands the former content to the temporary, which frees it when Read ends. The entity's
// tolerance is not exchanged but applied again to the new content, and the approximation and
// caches are dropped because they were made from the old geometry. A new streamed member must be
// added here, or it is lost after reading.
void CTLXCurve::TakeStreamedContent(CTLXCurve& read)
{
    std::swap(m_id, read.m_id);
    std::swap(m_kind, read.m_kind);
    std::swap(m_layer, read.m_layer);
    std::swap(m_lineType, read.m_lineType);
    std::swap(m_lineWeight, read.m_lineWeight);
    std::swap(m_color, read.m_color);
    std::swap(m_lineTypeScale, read.m_lineTypeScale);
    std::swap(m_geometry, read.m_geometry);
    const uint16_t flags = GetFlags();
    RestoreFlags(read.GetFlags());
    read.RestoreFlags(flags);
    std::swap(m_kindData, read.m_kindData);
    std::swap(m_camData, read.m_camData);
    std::swap(m_eraseStamp, read.m_eraseStamp);
    std::swap(m_storedShape, read.m_storedShape);
    FreeApproximation();
    InvalidateCaches();
    SetTolerance(m_tolerance);
}

int CTLXCurve::ReadRecord(CTLXCurve& read, CFile& file, CTLXCurves* owner, StreamPurpose purpose,
                          const char* streamVersion) const
{
    // Gives the short base block its upper half of the scale, so this must come before
    // ReadBaseBlock.
    read.m_lineTypeScale = m_lineTypeScale;
    read.SetGeometryChanged(true);
    CArchive ar(file, CArchive::load, purpose);
    read.ReadBaseBlock(ar, GetBaseBlockSize(streamVersion));
    if (ar.HoldsMemoryOnlyFields())
        ar >> read.m_eraseStamp;
    if (HasCamBlock(streamVersion)) {
        uint8_t cam = 0;
        ar >> cam;
        // Any flag other than 1 is taken as no block, and reading goes on with the kind part.
        if (cam == 1) {
            read.m_camData = std::make_unique<CCurveCamData>();
            if (!read.m_camData->Read(file, purpose))
                throw RecordRefused();
        }
    }
    const int result = read.ReadKindPart(ar, owner);
    // Values no entity of the kind can hold (a damaged radius, an empty
    // outline, axes no ellipse record keeps) would make every later save
    // of the drawing fail.
    if (result == 1 && read.m_kind >= kNone && read.m_kind <= kPrintArea &&
        !read.HoldsSoundReadValues())
        ThrowDamaged(ar);
    return result;
}

int CTLXCurve::Read(CFile& file, CTLXCurves* owner, StreamPurpose purpose, bool resolveWithFilePath,
                    const char* streamVersion)
{
    // Both failure paths go back to this position, so a caller sees the file where it was before
    // the record.
    const uint64_t start = file.GetPosition();
    CTLXCurve read(m_id, m_tolerance);
    int result = 0;
    try {
        result = ReadRecord(read, file, owner, purpose, streamVersion);
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    } catch (const RecordRefused&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        return 0;
    }
    // Reached only when nothing was thrown; until here the entity itself has not been changed.
    TakeStreamedContent(read);
    // A reference is loaded once it is in place; one that cannot be stays as read.
    if (m_kind == kXRef)
        ReloadXRef(resolveWithFilePath ? file.GetFilePath().str().c_str() : "");
    return result;
}

// Makes a complete round trip in memory, with the same reading code and checks as a real load. It
// can therefore refuse a record that Write accepted, and neither the entity nor a file on disk is
// altered by the reading.
bool CTLXCurve::WritesReadableRecord(CTLXCurves* owner, StreamPurpose purpose)
{
    CMioMemFile probe;
    if (!Write(probe, purpose))
        return false;
    probe.SeekToBegin();
    CTLXCurve read(m_id, m_tolerance);
    try {
        // The version must name the layout Write produces: the 20-byte base block followed by the
        // flag byte.
        ReadRecord(read, probe, owner, purpose, "V0.03");
        return true;
    } catch (const CArchiveException&) {
        return false;
    } catch (const RecordRefused&) {
        return false;
    }
}

// Each attribute must pass the same checks as an entity of its own, and one with a machining block
// is refused. An attribute that is itself a block leads back here through CanWriteKindPart, so
// nested blocks are checked to their full depth. An empty attribute list passes.
bool CTLXCurve::CanWriteBlockPart()
{
    const auto* block = GetKindDataAs<CCurveBlockData>();
    if (!block)
        return false;
    for (int i = 0; i < block->m_attributes->GetCount(); ++i) {
        CTLXCurve& attribute = *block->m_attributes->GetItem(i);
        if (attribute.m_camData || !attribute.CanWriteKindPart() || !attribute.HoldsFiniteValues())
            return false;
    }
    return true;
}
