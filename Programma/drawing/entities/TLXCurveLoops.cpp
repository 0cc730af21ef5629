// Removing the loops a polyline makes where it crosses itself: the part
// between a crossing's first and second pass goes, the rest is joined there.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/LineArc.h"

#include "core/Tolerances.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The two passes through one crossing, the earlier first.
struct Loop
{
    GK_PARAM first;
    GK_PARAM second;
};

struct SelfCrossings
{
    int count = -1;
    std::optional<Loop> loop;
};

// The joint of the first and the last span is where a closed outline meets
// itself, no loop.
bool IsClosingJoint(const GK_INTERSECTION& hit, int spans)
{
    const int low = std::min(hit.first.span, hit.second.span);
    const int high = std::max(hit.first.span, hit.second.span);
    return low == 0 && high == spans - 1;
}

// The crossings of the record with itself and the first loop to cut out:
// a hit of odd kind (a crossing, or the end of an overlap).
SelfCrossings ListSelfCrossings(const GK_CURVE* record)
{
    SelfCrossings result;
    const GkIntersectionList list(gk_list_new());
    if (!list)
        return result;
    result.count = gk_curve_self_intersect(record, list.get());
    const int spans = gk_pline_vertex_count(record) - 1;
    for (GK_NODE* node = gk_list_first(list.get()); node && !result.loop; node = gk_node_next(node)) {
        const auto& hit = *static_cast<const GK_INTERSECTION*>(gk_node_data(node));
        if (hit.kind % 2 == 0 || IsClosingJoint(hit, spans))
            continue;
        Loop loop{hit.first, hit.second};
        if (loop.second.t < loop.first.t)
            std::swap(loop.first, loop.second);
        if (loop.second.t - loop.first.t > kLengthTolMm)
            result.loop = loop;
    }
    return result;
}

}  // namespace

void CTLXCurve::RemoveLoops()
{
    if (!m_geometry || m_geometry->tag != GK_TAG_PLINE)
        return;
    SelfCrossings crossings = ListSelfCrossings(m_geometry.get());
    while (crossings.count > 0 && crossings.loop) {
        const Loop& loop = *crossings.loop;
        // The tail is cut first, so that a refused cut changes nothing.
        CTLXCurve tail(-1, m_tolerance);
        tail.CopyFrom(*this);
        if (!tail.CutStartAt(loop.second.span, loop.second.t) ||
            !CutEndAt(loop.first.span, loop.first.t))
            return;
        CLineArcArray spans;
        tail.GetSegmentList(spans, false, tail.GetGeometry(1));
        for (int i = 0; i < spans.GetSize(); ++i)
            AppendSegment(*spans.GetAt(i));
        const SelfCrossings after = ListSelfCrossings(m_geometry.get());
        // Every pass must leave fewer crossings: rounding cannot keep it going.
        if (after.count >= crossings.count)
            return;
        crossings = after;
    }
}
