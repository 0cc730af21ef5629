#include "drawing/entities/PolylineForm.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <iterator>
#include <limits>

namespace {

constexpr uint64_t kVertexBytes = 3 * sizeof(double);
constexpr size_t kBlockVertices = 128;

const GK_PLINE* PlineOf(const GK_CURVE* record)
{
    return record && record->tag == GK_TAG_PLINE ? static_cast<const GK_PLINE*>(record->data)
                                                 : nullptr;
}

} // namespace

bool HasPolylineForm(const GK_CURVE* record)
{
    return PlineOf(record) && gk_pline_vertex_count(record) > 0;
}

void WritePolylineForm(CArchive& ar, const GK_CURVE* record)
{
    const GK_PLINE* pline = PlineOf(record);
    const int32_t n = gk_pline_vertex_count(record);
    const GK_VERTEX& first = pline->vertices[0];
    ar << first.x << first.y << n;
    GK_POINT end = {first.x, first.y};
    // Vertices go out in blocks rather than a call per value.
    double block[kBlockVertices * 3];
    size_t filled = 0;
    auto put = [&](double x, double y, double bulge) {
        if (filled == std::size(block)) {
            ar.WriteReals(block, filled);
            filled = 0;
        }
        block[filled++] = x;
        block[filled++] = y;
        block[filled++] = bulge;
    };
    for (int32_t j = 0; j + 1 < n; ++j) {
        GK_POINT start;
        double bulge = 0.0;
        gk_pline_span_points(pline, j, &start, &end, &bulge);
        put(start.x, start.y, bulge);
    }
    // The last vertex starts no span.
    put(end.x, end.y, 0.0);
    ar.WriteReals(block, filled);
    ar << record->box.xmin << record->box.ymin << record->box.xmax << record->box.ymax;
}

GkCurvePtr ReadPolylineForm(CArchive& ar)
{
    GK_POINT first;
    ar >> first.x >> first.y;
    const uint32_t count = ar.ReadCount(kVertexBytes);
    if (count >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
        throw CArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
    const auto n = static_cast<int32_t>(count);
    // A stored polyline without vertices keeps its start point as its only vertex.
    GkCurvePtr record(gk_pline_new(n + 1, n > 0 ? n : 1));
    if (!record)
        throw CArchiveException(CArchiveException::generic, ar.GetFile()->GetFilePath());
    auto* pline = static_cast<GK_PLINE*>(record->data);
    pline->vertices[0].x = first.x;
    pline->vertices[0].y = first.y;
    // x, y and bulge of each vertex lie side by side, as stored.
    static_assert(sizeof(GK_VERTEX) == 3 * sizeof(double));
    ar.ReadReals(reinterpret_cast<double*>(pline->vertices), 3 * static_cast<size_t>(n));
    GK_BOX storedBox;
    ar >> storedBox.xmin >> storedBox.ymin >> storedBox.xmax >> storedBox.ymax;
    const int32_t vertices = n > 0 ? n : 1;
    record->start = GK_PARAM{0.0, 0};
    record->end = GK_PARAM{vertices - 1.0, vertices - 2};
    gk_curve_update_box(record.get());
    return record;
}
