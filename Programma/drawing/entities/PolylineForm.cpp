#include "drawing/entities/PolylineForm.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <iterator>
#include <limits>

namespace {

constexpr uint64_t kVertexBytes = 3 * sizeof(double);

const GK_PLINE* PlineOf(const GK_CURVE* record)
{
    return record && record->tag == GK_TAG_PLINE ? static_cast<const GK_PLINE*>(record->data)
                                                 : nullptr;
}

// The head chunk, then its continuation chunks in order.
template <typename F>
void ForEachChunk(const GK_PLINE* head, F&& f)
{
    f(head);
    for (const GK_NODE* node = gk_list_first(head->cont); node; node = node->next)
        f(static_cast<const GK_PLINE*>(node->data));
}

// xmin, ymin, xmax, ymax: the box's fields in their order.
void WriteBox(CArchive& ar, const GK_BOX& box)
{
    static_assert(sizeof(GK_BOX) == 4 * sizeof(double));
    ar.WriteReals(&box.xmin, 4);
}

void ReadBox(CArchive& ar, GK_BOX& box)
{
    ar.ReadReals(&box.xmin, 4);
}

} // namespace

bool HasPolylineForm(const GK_CURVE* record)
{
    return PlineOf(record) && gk_pline_vertex_count(record) > 0;
}

void WritePolylineForm(CArchive& ar, const GK_CURVE* record)
{
    const GK_PLINE* head = PlineOf(record);
    // A chunk starts at the last vertex of the one before it.
    int32_t n = 1;
    const GK_VERTEX* last = &head->vertices[0];
    ForEachChunk(head, [&](const GK_PLINE* chunk) {
        if (chunk->count < 2)
            return;
        n += chunk->count - 1;
        last = &chunk->vertices[chunk->count - 1];
    });
    ar << head->vertices[0].x << head->vertices[0].y << n;
    // Each vertex that starts a span is stored as it lies: x, y and its
    // span's bulge; the last vertex starts none.
    ForEachChunk(head, [&](const GK_PLINE* chunk) {
        if (chunk->count >= 2)
            ar.WriteReals(&chunk->vertices[0].x, 3 * static_cast<size_t>(chunk->count - 1));
    });
    const double end[3] = {last->x, last->y, 0.0};
    ar.WriteReals(end, std::size(end));
    WriteBox(ar, record->box);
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
    ReadBox(ar, storedBox);
    const int32_t vertices = n > 0 ? n : 1;
    record->start = GK_PARAM{0.0, 0};
    record->end = GK_PARAM{vertices - 1.0, vertices - 2};
    gk_curve_update_box(record.get());
    return record;
}
