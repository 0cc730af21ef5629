/*
 * Implements an entity as one class whose m_kind tells how its parts are used: exact geometry, an
 * approximation for some kinds, a kind-specific record and optional cam data. Changes to a part
 * drop the caches worked out from it, and those are filled again when asked for, even through
 * const methods. CopyFrom rebuilds an entity from another while keeping its own id and tolerance;
 * SwapContents exchanges two entities without copying, only at equal tolerances. Memory for the
 * class itself comes from a shared slot pool.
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
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PlacedRectangle.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

#include "core/SlotPool.h"
#include "core/Tolerances.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::size_t kEntitiesPerBlock = 256;

uint16_t WithBit(uint16_t flags, uint16_t bit, bool on)
{
    // The operators work on int, so the result is cast back to 16 bits. Flags 0x0005 with bit
    // 0x0004 switched off give 0x0001.
    return on ? static_cast<uint16_t>(flags | bit) : static_cast<uint16_t>(flags & ~bit);
}

// A copy of a record that copies as a value.
template <typename Record>
std::unique_ptr<CCurveKindData> CopyByValue(const CCurveKindData* data)
{
    // Null data or a record of another type gives null here, and the copied entity then has no
    // kind data.
    const auto* record = dynamic_cast<const Record*>(data);
    return record ? std::make_unique<Record>(*record) : nullptr;
}

// A copy of a record that owns further records and copies itself.
template <typename Record>
std::unique_ptr<CCurveKindData> CopyByCopyFrom(const CCurveKindData* data)
{
    const auto* record = dynamic_cast<const Record*>(data);
    if (!record)
        return nullptr;
    auto copy = std::make_unique<Record>();
    copy->CopyFrom(*record);
    return copy;
}

std::unique_ptr<CCurveKindData> CopyBlockData(const CCurveKindData* data)
{
    const auto* record = dynamic_cast<const CCurveBlockData*>(data);
    if (!record)
        return nullptr;
    // Block data is constructed with an owner, so the copy is given the source's owner before its
    // contents are copied.
    auto copy = std::make_unique<CCurveBlockData>(record->GetOwner());
    copy->CopyFrom(*record);
    return copy;
}

// Sizes too small to pick or draw take ten drawing tolerances.
void RaiseTinySize(double& size, double tolerance)
{
    // The absolute value is tested, so a large negative size stays as it is, while a tiny one of
    // either sign becomes positive. With a tolerance of 0.01 it becomes 0.1.
    if (std::fabs(size) < kLengthTolMm)
        size = 10.0 * tolerance;
}

} // namespace

// The members start as Clear leaves them.
CTLXCurve::CTLXCurve(int32_t id) : m_id(id) {}

CTLXCurve::CTLXCurve(int32_t id, double tolerance) : m_id(id), m_tolerance(tolerance) {}

CTLXCurve::~CTLXCurve() = default;

// Never destroyed: entities of static drawings may be freed after it.
CSlotPool& CTLXCurve::Slots()
{
    static CSlotPool* const slots = new CSlotPool(sizeof(CTLXCurve), kEntitiesPerBlock);
    return *slots;
}

// Never destroyed, like the pool: entities may be read after static teardown began.
const CTLXCurve::OwnerState& CTLXCurve::DefaultOwnerState()
{
    static const OwnerState* const state = new OwnerState();
    return *state;
}

CTLXCurve::OwnerState& CTLXCurve::GetOwnerState()
{
    // The state is allocated at the first call, so entities that never need their own carry only a
    // null pointer. Calling this merely to read gives the entity a state of its own.
    if (!m_owner)
        m_owner = std::make_unique<OwnerState>();
    return *m_owner;
}

void* CTLXCurve::operator new(std::size_t size)
{
    // Slots have exactly the size of this class. A derived class of another size goes to the
    // general heap.
    return size == sizeof(CTLXCurve) ? Slots().Take() : ::operator new(size);
}

void CTLXCurve::operator delete(void* entity, std::size_t size)
{
    // Must make the same choice as operator new, so that a block goes back to where it was taken
    // from.
    if (size == sizeof(CTLXCurve))
        Slots().Give(entity);
    else
        ::operator delete(entity);
}

void CTLXCurve::Clear(bool resetId, bool resetProperties)
{
    // Comes before the kind data is released, because freeing the geometry also clears the caches
    // inside that data.
    FreeGeometry();
    m_eraseStamp = 0;
    if (resetId)
        m_id = 0;
    if (resetProperties)
        ResetProperties();
    RestoreFlags(0);
    m_kindData.reset();
    m_camData.reset();
    m_kind = kNone;
}

void CTLXCurve::ResetProperties()
{
    // Layer 0, and -1 for line type, weight and colour, are the starting values; Clear applies
    // them only when asked, so a caller can empty an entity and keep its look.
    m_layer = 0;
    m_lineType = -1;
    m_lineWeight = -1;
    m_color = -1;
    m_lineTypeScale = 1.0f;
}

void CTLXCurve::FreeGeometry()
{
    m_geometry.reset();
    FreeApproximation();
    FreeHatchAndCaches();
    ClearGripPoints();
}

void CTLXCurve::FreeApproximation()
{
    m_approximation.Reset();
}

void CTLXCurve::FreeHatchAndCaches()
{
    m_patternCache.Reset();
    FreeKindCaches();
}

void CTLXCurve::FreeKindCaches()
{
    if (m_kindData)
        m_kindData->FreeCaches();
}

const CPatternPath* CTLXCurve::RemakePatternPath(const CPatternPath* seen,
                                                 std::unique_ptr<CPatternPath> path) const
{
    // The path the caller last saw goes along with the new one, so that the cache can tell whether
    // it was replaced in between.
    return m_patternCache.Replace(seen, std::move(path));
}

CTLXCurve::PointCaches& CTLXCurve::EnsurePointCaches() const
{
    // Const callers reach this too: the caches are allocated at first use and belong to the
    // entity.
    return *m_pointCaches.GetOrMake([] { return std::make_unique<PointCaches>(); });
}

const CPointArray& CTLXCurve::GetGripPoints() const
{
    static const CPointArray none;
    const PointCaches* caches = m_pointCaches.Get();
    // The array counts only once its made mark is set; until then the shared empty array is
    // returned, so callers need no null test.
    return caches && caches->gripsMade.IsDone() ? caches->grips : none;
}

const CPointArray& CTLXCurve::GetMarkerPoints() const
{
    static const CPointArray none;
    const PointCaches* caches = m_pointCaches.Get();
    return caches && caches->markersMade.IsDone() ? caches->markers : none;
}

void CTLXCurve::ClearGripPoints()
{
    if (PointCaches* caches = m_pointCaches.Get()) {
        caches->grips.RemoveAll();
        // The mark has to fall with the points. Left set, the emptied array would pass for a
        // finished result.
        caches->gripsMade.Reset();
    }
}

void CTLXCurve::ClearTempPoints()
{
    if (PointCaches* caches = m_pointCaches.Get()) {
        caches->markers.RemoveAll();
        caches->markersMade.Reset();
    }
}

// The approximation is not dropped here. Code that replaces the geometry must call
// FreeApproximation as well, as SetGeometry and the outline rebuilds do.
void CTLXCurve::InvalidateCaches()
{
    ClearGripPoints();
    FreeHatchAndCaches();
    ClearTempPoints();
    ResetBridgeFlags();
}

void CTLXCurve::SetTolerance(double tolerance)
{
    // Only a real change costs the approximation; setting the same value again keeps it.
    if (!ExactlyEqual(tolerance, m_tolerance)) {
        m_tolerance = tolerance;
        FreeApproximation();
    }
    // Passed on even when the value is unchanged, because the kind data or cam data may be newly
    // copied and still carry another entity's tolerance. CopyFrom depends on this.
    if (m_kindData)
        m_kindData->SetTolerance(tolerance);
    if (m_camData)
        m_camData->SetTolerance(tolerance);
}

void CTLXCurve::ResetBridgeFlags()
{
    if (m_camData)
        m_camData->m_bridges.ResetPlacedFlags();
}

void CTLXCurve::CopyFrom(const CTLXCurve& source)
{
    // Clear below would destroy the source if both were the same entity.
    if (&source == this)
        return;
    // Clear zeroes the stamp, but it belongs to this entity and not to the copied contents, so it
    // is put back. The id is kept by the first false.
    const int16_t eraseStamp = m_eraseStamp;
    Clear(false, false);
    m_eraseStamp = eraseStamp;

    m_geometry = CopyCurveRecord(source.m_geometry.get());
    // An approximation to another drawing's tolerance is made again when asked for.
    if (ExactlyEqual(source.m_tolerance, m_tolerance))
        m_approximation.Reset(CopyCurveRecord(source.m_approximation.Get()));
    if (const CPatternPath* pattern = source.GetPatternPath()) {
        auto copy = std::make_unique<CPatternPath>();
        copy->CopyFrom(*pattern);
        m_patternCache.Reset(std::move(copy));
    }

    // The kind must be in place before CopyKindDataFrom, since the outline rebuilds it calls
    // return at once when m_kind does not match.
    m_kind = source.m_kind;
    CopyDisplayProperties(source);
    RestoreFlags(source.GetFlags());
    // Copy construction keeps the flag bytes of the 3D points.
    m_owner = source.m_owner ? std::make_unique<OwnerState>(*source.m_owner) : nullptr;

    CopyKindDataFrom(source);
    m_storedShape = source.m_storedShape
                        ? std::make_unique<StoredShapeValues>(*source.m_storedShape)
                        : nullptr;

    if (source.m_camData) {
        m_camData = std::make_unique<CCurveCamData>();
        m_camData->Copy(*source.m_camData);
    }
    // The value does not change, so the copied approximation survives; the call brings the copied
    // kind data and cam data to this entity's tolerance.
    SetTolerance(m_tolerance);
}

// Exchanges the contents by moving pointers, without copying records. Id, erase stamp and
// tolerance stay with each entity. At different tolerances nothing is changed and the result is
// false, because each approximation would land in an entity with another tolerance.
bool CTLXCurve::SwapContents(CTLXCurve& other) noexcept
{
    if (&other == this)
        return true;
    if (!ExactlyEqual(other.m_tolerance, m_tolerance))
        return false;
    std::swap(m_geometry, other.m_geometry);
    // Released into a local first, so that neither Reset frees a record that is still wanted.
    auto approximation = m_approximation.Release();
    m_approximation.Reset(other.m_approximation.Release());
    other.m_approximation.Reset(std::move(approximation));
    std::swap(m_kind, other.m_kind);
    std::swap(m_layer, other.m_layer);
    std::swap(m_color, other.m_color);
    std::swap(m_lineType, other.m_lineType);
    std::swap(m_lineWeight, other.m_lineWeight);
    std::swap(m_lineTypeScale, other.m_lineTypeScale);
    // The flags go through RestoreFlags because the drawn state is kept apart from m_flags, in the
    // atomic m_drawn.
    const uint16_t flags = GetFlags();
    RestoreFlags(other.GetFlags());
    other.RestoreFlags(flags);
    std::swap(m_owner, other.m_owner);
    std::swap(m_kindData, other.m_kindData);
    std::swap(m_storedShape, other.m_storedShape);
    std::swap(m_camData, other.m_camData);
    // Cached results are not exchanged but dropped on both sides, to be made again from the new
    // contents.
    for (CTLXCurve* curve : {this, &other}) {
        curve->m_patternCache.Reset();
        curve->m_pointCaches.Reset();
        curve->FreeKindCaches();
    }
    return true;
}

void CTLXCurve::CopyKindDataFrom(const CTLXCurve& source)
{
    const CCurveKindData* data = source.m_kindData.get();
    if (!data)
        return;
    // The kind picks the record type to copy as. A kind missing from this list loses its kind data
    // in a copy, so a new kind with a record needs a case here.
    switch (source.m_kind) {
    case kSpline: m_kindData = CopyByValue<CCurveSplineData>(data); break;
    case kEllipticalArc: m_kindData = CopyByValue<CCurveEllipseArcData>(data); break;
    case kPoint: m_kindData = CopyByValue<CCurvePointData>(data); break;
    case kSmartShape: m_kindData = CopyByValue<CCurveSmartShapeData>(data); break;
    case kRegion: m_kindData = CopyByCopyFrom<CRegionData>(data); break;
    case kText:
    case kTextPath: m_kindData = CopyByValue<CCurveTextData>(data); break;
    case kMetafileText:
        m_kindData = CopyByCopyFrom<CCurveMetafileTextData>(data);
        // The outline is built again from the copied size and placement at this entity's
        // tolerance, replacing the geometry that CopyFrom copied and dropping the copied pattern
        // path.
        RebuildMetafileTextOutline();
        break;
    case kRasterImage:
        m_kindData = CopyByCopyFrom<CCurveRasterData>(data);
        RebuildRasterOutline();
        break;
    case kDimLinear: m_kindData = CopyByCopyFrom<CDimLinearData>(data); break;
    case kDimArcAngle: m_kindData = CopyByCopyFrom<CDimArcAngleData>(data); break;
    case kDimOrdinate: m_kindData = CopyByCopyFrom<CDimOrdinateData>(data); break;
    case kDimAngular: m_kindData = CopyByCopyFrom<CDimAngularData>(data); break;
    case kDimRadial: m_kindData = CopyByCopyFrom<CDimRadialData>(data); break;
    case kDimFrame: m_kindData = CopyByCopyFrom<CDimFrameData>(data); break;
    case kDimLeader: m_kindData = CopyByCopyFrom<CDimLeaderData>(data); break;
    case kBlock: m_kindData = CopyBlockData(data); break;
    case kAttribute: m_kindData = CopyByValue<CCurveAttributeData>(data); break;
    // What the reference has loaded is copied; the file is not read again.
    case kXRef: m_kindData = CopyByCopyFrom<CCurveXRefData>(data); break;
    case kPrintArea: m_kindData = CopyByCopyFrom<CPrintAreaData>(data); break;
    default: break;
    }
}

// --- Properties ---------------------------------------------------------------

void CTLXCurve::SetColor(int16_t color)
{
    // Accepted values are -2 to 255; both -3 and 300 become 7.
    if (color < -2 || color > 255)
        color = 7;
    m_color = color;
    FreeHatchAndCaches();
    // The generated text of a dimension can follow the dimension's own colour, so it has to be
    // updated with it.
    if (IsDimension())
        ApplyDimTextColor();
}

void CTLXCurve::CopyDisplayProperties(const CTLXCurve& source)
{
    m_layer = source.m_layer;
    m_color = source.m_color;
    m_lineType = source.m_lineType;
    m_lineWeight = source.m_lineWeight;
    m_lineTypeScale = source.m_lineTypeScale;
}

void CTLXCurve::ApplyDimTextColor() const
{
    const auto* dim = GetKindDataAs<CDimData>();
    // A dimension whose parts have not been generated yet has nothing to recolour.
    if (!IsDimension() || !dim || !dim->m_generated)
        return;
    // The style's text colour; -2 follows the dimension's own.
    const int16_t color = dim->m_style && dim->m_style->m_textColor != -2 ? dim->m_style->m_textColor : m_color;
    CTLXCurves& generated = *dim->m_generated;
    for (int i = 0; i < generated.GetCount(); ++i) {
        CTLXCurve& curve = *generated.GetItem(i);
        // A leader's text can sit in a nested frame dimension. SetColor on that frame comes back
        // to this method and passes the colour on to the frame's own text.
        const bool isText = curve.GetKind() == kText || (m_kind == kDimLeader && curve.GetKind() == kDimFrame);
        if (isText)
            curve.SetColor(color);
    }
}

// --- Flags ----------------------------------------------------------------------

void CTLXCurve::SetFlag(uint16_t bit, bool on)
{
    m_flags = WithBit(m_flags, bit, on);
}

void CTLXCurve::RestoreFlags(uint16_t flags)
{
    // The drawn bit is taken out of the stored flags and kept in m_drawn instead, which const
    // painting code can change.
    m_flags = WithBit(flags, kDrawn, false);
    SetVisible((flags & kDrawn) != 0);
}

void CTLXCurve::SetVisible(bool drawn) const
{
    // Stored only when it changes, so a paint leaves the entity's memory alone.
    if ((m_drawn.load(std::memory_order_relaxed) != 0) != drawn)
        m_drawn.store(drawn ? 1 : 0, std::memory_order_relaxed);
}

void CTLXCurve::MarkGeometryChanged()
{
    SetGeometryChanged(true);
    InvalidateCaches();
}

void CTLXCurve::SetSelected(bool select, int mode)
{
    SetFlag(kSelected, select);
    // Grips and highlight exclude each other: mode 1 sets the first, mode 2 the second, and any
    // other mode clears both.
    SetFlag(kGrips, select && mode == 1);
    SetFlag(kHighlighted, select && mode == 2);
    // Deselecting in another mode leaves the dragged mark as it was.
    if (!select && mode == 0)
        SetFlag(kDragged, false);

    // Entities inside a block's expansion or a loaded reference follow the selection, but with
    // mode 0, so grips or highlight are not asked for on them.
    if (auto* block = GetKindDataAs<CCurveBlockData>(); block && m_kind == kBlock && block->m_expansion)
        block->m_expansion->SelectAll(select, 0);
    else if (CTLXCurves* xref = GetXRefCurves())
        xref->SelectAll(select, 0);

    if (!select)
        ClearGripPoints();
}

bool CTLXCurve::IsPlainCurve() const
{
    switch (m_kind) {
    case kPoint:
    case kTextPath:
    case kBlock:
    case kAttribute:
    case kXRef:
        return false;
    default:
        return !IsDimension();
    }
}

bool CTLXCurve::KindMatchesFilter(int kind, uint32_t mask)
{
    // Kinds 1 to 12 have a bit each: kind 5 tests 1 << 4, which is 0x10.
    if (kind >= 1 && kind <= 12)
        return mask & (1u << (kind - 1));
    // These three kinds form a group: any of the bits 0x1000, 0x2000 and 0x4000 lets all of them
    // through, so kind 14 passes with mask 0x1000 alone. Kinds 17 to 23 are grouped the same way.
    if (kind >= 13 && kind <= 15)
        return mask & 0x7000u;
    if (kind >= 17 && kind <= 23)
        return mask & 0x7F0000u;
    // From 25 on the bit is kind - 2, as kind 24 has none: kind 25 tests bit 23. Kind 24 and
    // unlisted values match no mask.
    switch (kind) {
    case 16: return mask & 0x8000u;
    case 25: return mask & 0x800000u;
    case 26: return mask & 0x1000000u;
    case 27: return mask & 0x2000000u;
    case 28: return mask & 0x4000000u;
    default: return false;
    }
}

bool CTLXCurve::MatchesKindFilter(uint32_t mask) const
{
    return KindMatchesFilter(m_kind, mask);
}

// --- Geometry slots ---------------------------------------------------------------

bool CTLXCurve::HasApproximationSlot() const
{
    // These kinds have a separate record for processing beside their exact geometry; for the
    // others GetGeometry(0) answers with the exact geometry.
    switch (m_kind) {
    case kConstructionLine:
    case kRay:
    case kSpline:
    case kEllipse:
    case kEllipticalArc:
        return true;
    default:
        return false;
    }
}

GK_CURVE* CTLXCurve::GetGeometry(int which)
{
    return const_cast<GK_CURVE*>(std::as_const(*this).GetGeometry(which));
}

const GK_CURVE* CTLXCurve::GetGeometry(int which) const
{
    // Asking for 2 only looks: it gives the approximation if one exists and null otherwise,
    // without making it.
    if (which == 2)
        return m_approximation.Get();
    if (which != 0)
        return m_geometry.get();
    // Made at the first request and kept until the geometry or tolerance changes.
    if (HasApproximationSlot())
        return m_approximation.GetOrMake([this] { return GkCurvePtr(BuildApproximation(nullptr)); });
    return m_geometry.get();
}

// With copy the caller keeps its record; without it the entity takes ownership, and the caller
// must not free it. A kind of -1 keeps the present kind.
void CTLXCurve::SetGeometry(GK_CURVE* record, bool copy, int kind)
{
    if (copy) {
        m_geometry = CopyCurveRecord(record);
    } else if (record != m_geometry.get()) {
        // Skipped when the caller passes the record already held, since a reset to the same
        // pointer would free it and leave it dangling.
        m_geometry.reset(record);
    }
    // An approximation of the previous geometry would answer for the new one.
    FreeApproximation();
    if (kind != -1)
        m_kind = static_cast<int16_t>(kind);
    MarkGeometryChanged();
}

GK_CURVE* CTLXCurve::DetachProcessingGeometry()
{
    // The caller becomes the owner of the returned record, and the entity is left without it until
    // SetProcessingGeometry hands one back. Kinds without a processing record give null and keep
    // their geometry.
    if (HasApproximationSlot())
        return m_approximation.Release().release();
    if (m_kind == kSmartShape)
        return m_geometry.release();
    return nullptr;
}

void CTLXCurve::SetProcessingGeometry(GK_CURVE* record)
{
    // Ownership is taken at once, so a record given to a kind that has no place for it is freed on
    // return. When it is the one already held, the local owner lets go of it instead, or it would
    // be freed twice.
    GkCurvePtr owned(record);
    if (HasApproximationSlot()) {
        if (owned.get() != m_approximation.Get())
            m_approximation.Reset(std::move(owned));
        else
            owned.release();
    } else if (m_kind == kSmartShape) {
        if (owned.get() != m_geometry.get())
            m_geometry = std::move(owned);
        else
            owned.release();
    }
}

// --- Kind data ----------------------------------------------------------------------

void CTLXCurve::SetKindData(std::unique_ptr<CCurveKindData> data)
{
    m_kindData = std::move(data);
    // A record arrives with whatever tolerance it was made with and takes over the entity's.
    if (m_kindData)
        m_kindData->SetTolerance(m_tolerance);
}

CCurveSplineData* CTLXCurve::GetSplineData() const
{
    return m_kind == kSpline ? GetKindDataAs<CCurveSplineData>() : nullptr;
}

CCurveSmartShapeData* CTLXCurve::GetSmartShapeData() const
{
    return m_kind == kSmartShape ? GetKindDataAs<CCurveSmartShapeData>() : nullptr;
}

CCurveAttributeData* CTLXCurve::GetAttributeData() const
{
    return m_kind == kAttribute ? GetKindDataAs<CCurveAttributeData>() : nullptr;
}

int32_t CTLXCurve::GetPointStyle() const
{
    const auto* point = GetKindDataAs<CCurvePointData>();
    // An entity without a point record answers with defaults: style 0, size mode 0, size 1.0 and
    // an empty label.
    return point ? point->m_style : 0;
}

int32_t CTLXCurve::GetPointSizeMode() const
{
    const auto* point = GetKindDataAs<CCurvePointData>();
    return point ? point->m_sizeMode : 0;
}

double CTLXCurve::GetPointSize() const
{
    const auto* point = GetKindDataAs<CCurvePointData>();
    return point ? point->m_size : 1.0;
}

CString CTLXCurve::GetPointLabel() const
{
    const auto* point = GetKindDataAs<CCurvePointData>();
    return point ? point->m_label : CString();
}

void CTLXCurve::SetPointProperties(int32_t style, int32_t sizeMode, double size, const char* label)
{
    auto* point = GetKindDataAs<CCurvePointData>();
    // Other kinds are left untouched, without a report.
    if (m_kind != kPoint || !point)
        return;
    point->m_style = style;
    point->m_sizeMode = sizeMode;
    point->m_size = size;
    point->m_label = label;
    // Style and size affect what is shown, so the cached points and patterns must go.
    MarkGeometryChanged();
}

bool CTLXCurve::IsFixedAttribute() const
{
    const CCurveAttributeData* attribute = GetAttributeData();
    return attribute && attribute->IsFixed();
}

CCurveCamData* CTLXCurve::GetCamData(bool create)
{
    // Without create the result can be null, which callers must test for.
    if (!m_camData && create)
        m_camData = std::make_unique<CCurveCamData>();
    return m_camData.get();
}

CTLXCurves* CTLXCurve::GetXRefCurves() const
{
    const auto* xref = GetKindDataAs<CCurveXRefData>();
    // Null until the reference has been loaded, so SetSelected does not reach into an unloaded
    // one.
    if (m_kind != kXRef || !xref || !xref->m_loaded)
        return nullptr;
    return xref->m_curves.get();
}

// --- Placement outlines -----------------------------------------------------------

void CTLXCurve::RebuildMetafileTextOutline()
{
    auto* text = GetKindDataAs<CCurveMetafileTextData>();
    if (m_kind != kMetafileText || !text)
        return;
    // The raised sizes are written back to the record, so the data and the outline built from it
    // agree.
    RaiseTinySize(text->m_width, m_tolerance);
    RaiseTinySize(text->m_height, m_tolerance);
    m_geometry = BuildPlacedRectangle(text->m_centreX, text->m_centreY, text->m_width,
                                      text->m_height, text->m_rotation, *text->m_transform);
    FreeApproximation();
    InvalidateCaches();
}

void CTLXCurve::RebuildRasterOutline()
{
    auto* raster = GetKindDataAs<CCurveRasterData>();
    if (m_kind != kRasterImage || !raster)
        return;
    RaiseTinySize(raster->m_width, m_tolerance);
    RaiseTinySize(raster->m_height, m_tolerance);
    m_geometry = BuildPlacedRectangle(raster->m_reference.x, raster->m_reference.y, raster->m_width,
                                      raster->m_height, raster->m_rotation, *raster->m_transform);
    // InvalidateCaches does not cover the approximation, so it is dropped separately after the
    // outline changes.
    FreeApproximation();
    InvalidateCaches();
}
