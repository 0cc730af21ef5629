// Breaking an entity into simpler ones: polylines into lines and arcs,
// regions into their boundaries, block and external references into their
// contents; curved kinds first become polylines in place.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/BlockDef.h"
#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/ExplodeHandlers.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/UndoRecorder.h"

#include "core/Tolerances.h"

namespace {

// Enough for any drawing; a reference chain that keeps giving pieces stops.
constexpr int kMaxExplodeSteps = 1000000;

bool HasPieces(const CPatternPath* path)
{
    return path && path->GetCount() > 0;
}

}  // namespace

// Tells whether Explode takes the kind, not whether pieces will come out: a line gives 1 here, yet
// Explode returns 0 for it when it has no pattern pieces.
int CTLXCurve::CanExplode()
{
    switch (m_kind) {
    case kLine:
    case kArc:
    case kCircle:
    case kPolyline:
    case kSpline:
    case kEllipse:
    case kEllipticalArc:
    case kSmartShape:
    case kRegion:
    case kText:
    case kTextPath:
    case kXRef:
        return 1;
    case kBlock: {
        // A block needs both a definition and that definition's permission.
        const CBlockDef* def = GetBlockDef();
        return def && def->m_explodable ? 1 : 0;
    }
    default:
        return IsDimension() && FindExplodeHandler(m_kind) ? 1 : 0;
    }
}

// Returns 1 when the target received pieces. A 0 has two meanings: nothing was done, or the entity
// itself became a polyline and can be exploded again. Callers tell them apart by comparing the
// kind before and after. The in-place conversions save the entity to undo first.
int CTLXCurve::Explode(CTLXCurves& target, CUndoRecorder* undo, int32_t slot)
{
    switch (m_kind) {
    case kLine:
        if (!HasPieces(GetPatternPath()))
            return 0;
        GetPatternPath()->AppendAsEntities(target, m_color, m_layer, m_lineWeight);
        return 1;
    case kArc:
    case kCircle:
        BecomePolyline(FlattenCurveToPolyline(GetGeometry(1), m_tolerance), undo, slot);
        return 0;
    case kSpline:
    case kEllipse:
    case kEllipticalArc:
    case kSmartShape:
        // The polyline is made from a copy, since BecomePolyline clears the entity before it
        // installs the record.
        BecomePolyline(CopyCurveRecord(GetGeometry(0)).release(), undo, slot);
        return 0;
    case kPolyline:
        return ExplodePolyline(target);
    case kRegion:
        return ExplodeRegion(target);
    case kBlock: {
        const int before = target.GetCount();
        ExpandBlockReference(&target, -1, -1, -1, -1, nullptr);
        // Success is judged by the growth of the target, so a reference that expands to nothing
        // gives 0.
        return target.GetCount() > before ? 1 : 0;
    }
    case kXRef:
        return ExplodeXRef(target);
    default:
        break;
    }
    const CExplodeHandler* handler = FindExplodeHandler(m_kind);
    return handler ? (*handler)(*this, target, undo, slot) : 0;
}

// Nothing changes when no polyline could be made.
void CTLXCurve::BecomePolyline(GK_CURVE* polyline, CUndoRecorder* undo, int32_t slot)
{
    // Takes ownership at once, so the record is freed on every early return.
    GkCurvePtr record(polyline);
    if (!record)
        return;
    // The state has to be saved before Clear(), or undo would record an emptied entity.
    if (undo)
        undo->SaveObject(*this, slot);
    Clear(false, false);
    m_kind = kPolyline;
    m_geometry = std::move(record);
    MarkGeometryChanged();
}

int CTLXCurve::ExplodePolyline(CTLXCurves& target)
{
    // A polyline with pattern pieces breaks into those pieces; its spans are used only when there
    // are none.
    if (HasPieces(GetPatternPath())) {
        GetPatternPath()->AppendAsEntities(target, m_color, m_layer, m_lineWeight);
        return 1;
    }
    CLineArcArray spans;
    GetSegmentList(spans, false, m_geometry.get());
    int added = 0;
    for (int i = 0; i < spans.GetSize(); ++i) {
        const CLineArc& span = *spans.GetAt(i);
        // Spans below the tolerance give no entity. When that leaves nothing, the result is 0 and
        // the target is unchanged.
        if (!(span.GetLength() >= kLengthTolMm))
            continue;
        CTLXCurve& piece = *target.AddNew();
        piece.CopyDisplayProperties(*this);
        if (span.IsArc()) {
            piece.SetArcRecordFromSegment(span);
            piece.m_kind = kArc;
        } else {
            piece.SetLine(CPoint2D(span.m_startX, span.m_startY),
                          CPoint2D(span.m_endX, span.m_endY), kLine);
        }
        ++added;
    }
    return added > 0 ? 1 : 0;
}

int CTLXCurve::ExplodeRegion(CTLXCurves& target)
{
    if (HasPieces(GetPatternPath())) {
        GetPatternPath()->AppendAsEntities(target, m_color, m_layer, m_lineWeight);
        return 1;
    }
    auto addBoundary = [&](GK_CURVE* record) {
        if (!record)
            return;
        CTLXCurve& piece = *target.AddNew();
        piece.CopyDisplayProperties(*this);
        // The false goes with a borrowed record: the region and its boundary entities keep theirs.
        piece.SetPolylineGeometry(record, false);
    };
    // The outer boundary comes first, then the inner ones, then any cached fill.
    addBoundary(m_geometry.get());
    for (int i = 0; i < GetRegionBoundaryCount(); ++i)
        addBoundary(GetRegionBoundary(i)->GetGeometry(1));
    if (const auto* region = GetKindDataAs<CRegionData>(); region && HasPieces(region->m_fillCache.Get()))
        region->m_fillCache.Get()->AppendAsEntities(target, m_color, m_layer, m_lineWeight);
    return 1;
}

int CTLXCurve::ExplodeXRef(CTLXCurves& target)
{
    CTLXCurves* referenced = GetXRefCurves();
    if (!referenced || referenced->GetCount() == 0) {
        // An empty or absent reference is reloaded once. The pointer is fetched again because the
        // reload may have put another list in place.
        ReloadXRef("");
        referenced = GetXRefCurves();
    }
    if (!referenced)
        return 0;
    return target.CopyCurvesFrom(*referenced, false, nullptr, CTLXCurves::kCurrentLayer, false) > 0
               ? 1
               : 0;
}

// Breaks a copy down until only lines remain and adds those to the target. The copy matters
// because Explode may convert an entity in place, and this one must stay as it is.
int CTLXCurve::ExplodeToLines(CTLXCurves& target, bool keepLineType)
{
    if (!CanExplode())
        return 0;
    CTLXCurves work(target);
    work.InsertCopyAt(0, *this);
    CTLXCurve& copy = *work.GetItem(0);
    if (!keepLineType) {
        copy.SetLineType(-3);
        copy.InvalidateCaches();
    }
    // Each step replaces the first entity that is no line by its pieces, in
    // its place; an entity that cannot be exploded is dropped.
    int first = 0;
    for (int steps = 0; steps < kMaxExplodeSteps; ++steps) {
        while (first < work.GetCount() && work.GetItem(first)->GetKind() == kLine)
            ++first;
        if (first >= work.GetCount())
            break;
        CTLXCurve& entity = *work.GetItem(first);
        CTLXCurves pieces(target);
        if (entity.CanExplode()) {
            int16_t kind = entity.GetKind();
            // An arc first turns into a polyline, returning 0 with a changed kind, and the second
            // call yields the pieces. The loop ends on success or once the kind stays the same, so
            // an entity that gives nothing cannot hold it.
            while (!entity.Explode(pieces, nullptr, 0) && entity.GetKind() != kind)
                kind = entity.GetKind();
        }
        // Inserting behind the entity and then removing it keeps the drawing order. The index
        // stays put, so the next step looks at the first new piece: a polyline of line, arc, line
        // leaves the arc to be broken down next.
        for (int k = 0; k < pieces.GetCount(); ++k)
            work.InsertCopyAt(first + 1 + k, *pieces.GetItem(k));
        work.RemoveAt(first);
    }
    int added = 0;
    for (int i = 0; i < work.GetCount(); ++i) {
        // Other kinds are still present only when the step limit ended the loop; they are left
        // out.
        if (work.GetItem(i)->GetKind() != kLine)
            continue;
        target.AddCopy(*work.GetItem(i), nullptr, CTLXCurves::kCurrentLayer);
        ++added;
    }
    return added > 0 ? 1 : 0;
}
