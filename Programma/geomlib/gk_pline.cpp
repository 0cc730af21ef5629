/*
 * Keeps polylines as packed doubles in one or more chunks and edits, measures, searches and
 * transforms them. A vertex takes three doubles, x, y and the bulge of the span that starts there,
 * so five doubles in a row read as one arc. A head chunk may carry a list of continuation chunks,
 * and each chunk with vertices starts on the last vertex of the one before. Queries walk the
 * chunks, turn the global parameter into the chunk's own and then into a span and a place on it,
 * and leave the geometry to the arc routines. Appending may move a chunk's storage, which ends the
 * life of span pointers handed out before.
 */
#include "geomlib/gk_pline.h"

#include "geomlib/gk_arc.h"
#include "geomlib/gk_box.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_memory.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_vector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Far above the 10000-vertex chunks files give, and safe from overflow of
// the 3c - 1 storage size in int32.
constexpr int32_t kMaxCapacity = 1 << 28;

double* values(GK_PLINE* chunk)
{
    return reinterpret_cast<double*>(chunk->vertices);
}

const double* values(const GK_PLINE* chunk)
{
    return reinterpret_cast<const double*>(chunk->vertices);
}

GK_POINT vertex(const GK_PLINE* chunk, int32_t i)
{
    const double* v = values(chunk);
    return GK_POINT{v[3 * i], v[3 * i + 1]};
}

// Needs i + 1 < count, which is not checked here. Span 1 is read from doubles 3 to 7: vertex 1
// with its bulge, then the x and y of vertex 2. The result is a copy, so it outlives a move of the
// storage.
GK_ARC span_of(const GK_PLINE* chunk, int32_t i)
{
    const double* v = values(chunk) + 3 * i;
    return GK_ARC{v[0], v[1], v[2], v[3], v[4], 0};
}

// The last vertex starts no span and has no bulge slot: 4 vertices take 11 doubles, not 12. Code
// that touches slot 3 * i + 2 must therefore stop before the last vertex.
size_t storage_bytes(int32_t capacity)
{
    return capacity > 0 ? (3 * static_cast<size_t>(capacity) - 1) * sizeof(double) : 0;
}

double* storage_new(int32_t capacity)
{
    if (capacity <= 0)
        return nullptr;
    return static_cast<double*>(gk_mem_alloc(storage_bytes(capacity)));
}

// Where a head chunk made by gk_pline_chunk_new keeps its first storage.
GK_VERTEX* storage_behind(GK_PLINE* chunk)
{
    // The storage begins right behind the header, so the header's size must keep doubles aligned.
    static_assert(sizeof(GK_PLINE) % alignof(double) == 0);
    return reinterpret_cast<GK_VERTEX*>(reinterpret_cast<char*>(chunk) + sizeof(GK_PLINE));
}

// Storage that shares the header's block goes when the chunk itself is freed and must not be freed
// alone. Once a chunk has grown, its vertices lie in a block of their own and are freed here.
void storage_free(GK_PLINE* chunk)
{
    if (chunk->vertices != storage_behind(chunk))
        gk_mem_free(chunk->vertices);
}

// Calls f(chunk, vertex offset) for the head and then every continuation
// chunk until f returns true; returns whether it did.
template <typename F>
bool walk_chunks(const GK_PLINE* head, F&& f)
{
    if (!head)
        return false;
    int32_t offset = 0;
    if (f(head, offset))
        return true;
    // The next chunk repeats this one's last vertex, so its offset grows by the number of spans:
    // chunks of 5 and 4 vertices start at 0 and 4. An empty chunk adds nothing.
    if (head->count > 0)
        offset += head->count - 1;
    for (const GK_NODE* n = gk_list_first(head->cont); n; n = n->next) {
        const auto* chunk = static_cast<const GK_PLINE*>(n->data);
        if (f(chunk, offset))
            return true;
        if (chunk->count > 0)
            offset += chunk->count - 1;
    }
    return false;
}

template <typename F>
void walk_chunks_mut(GK_PLINE* head, F&& f)
{
    // The cast only takes back the const that walk_chunks adds, as the head came in mutable.
    // Returning false keeps the walk going to the last chunk.
    walk_chunks(head, [&](const GK_PLINE* c, int32_t) {
        f(const_cast<GK_PLINE*>(c));
        return false;
    });
}

// Chunk holding global parameter t (the earlier one on a shared vertex; the
// last chunk with vertices beyond the end) and its vertex offset.
const GK_PLINE* chunk_of_param(const GK_PLINE* head, double t, int32_t* offset)
{
    const GK_PLINE* found = nullptr;
    walk_chunks(head, [&](const GK_PLINE* c, int32_t o) {
        if (c->count < 1)
            return false;
        // Each chunk with vertices replaces the one found before, so a t past the end is left with
        // the last of them. With chunks of 5 and 4 vertices, t = 4 stops at the head, and t = 4.5
        // gives the second with offset 4. When no chunk has vertices, the offset is not written.
        found = c;
        *offset = o;
        return t <= o + c->count - 1;
    });
    return found;
}

// Chunk holding global parameter t (a negative t read as 0), with t turned
// into the chunk's own parameter.
const GK_PLINE* chunk_at(const GK_PLINE* head, double* t)
{
    // The caller's t is changed here, so callers that must refuse a negative one test it before
    // the call.
    if (*t < 0.0)
        *t = 0.0;
    int32_t offset = 0;
    const GK_PLINE* chunk = chunk_of_param(head, *t, &offset);
    *t -= offset;
    return chunk;
}

// Chunk holding global span j, with j turned into the local span.
const GK_PLINE* chunk_of_span(const GK_PLINE* head, int32_t* j)
{
    if (*j < 0)
        return nullptr;
    // Most polylines are one chunk: no walk for a span of the head.
    if (head && head->count >= 2 && *j < head->count - 1)
        return head;
    const GK_PLINE* found = nullptr;
    walk_chunks(head, [&](const GK_PLINE* c, int32_t) {
        // A chunk of fewer than two vertices has no span and must not lower j.
        if (c->count < 2)
            return false;
        // With chunks of 5 and 4 vertices, global span 5 passes the head's four spans and becomes
        // span 1 of the second. When no chunk is found, j has been lowered on the way and means
        // nothing.
        if (*j < c->count - 1) {
            found = c;
            return true;
        }
        *j -= c->count - 1;
        return false;
    });
    return found;
}

// The arc span of a chunk of two or more vertices at u, and the parameter on it.
bool chunk_span_at(const GK_PLINE* chunk, double u, GK_ARC* arc, double* s)
{
    int32_t span = 0;
    if (!gk_pline_chunk_locate(chunk, u, &span, s))
        return false;
    *arc = span_of(chunk, span);
    return true;
}

bool chunk_sample(const GK_PLINE* chunk, double u, int k, GK_POINT* out)
{
    // A lone vertex has no span to evaluate: it answers for any u, with all k derivatives zero.
    // out holds k + 1 entries.
    if (chunk->count == 1) {
        out[0] = vertex(chunk, 0);
        for (int i = 1; i <= k; ++i)
            out[i] = GK_POINT{0.0, 0.0};
        return true;
    }
    GK_ARC arc{};
    double s = 0.0;
    return chunk_span_at(chunk, u, &arc, &s) && gk_arc_sample(&arc, s, k, out);
}

bool chunk_eval(const GK_PLINE* chunk, double u, GK_POINT* point, GK_POINT* derivative)
{
    if (chunk->count == 1) {
        if (point)
            *point = vertex(chunk, 0);
        if (derivative)
            *derivative = GK_POINT{0.0, 0.0};
        return true;
    }
    GK_ARC arc{};
    double s = 0.0;
    return chunk_span_at(chunk, u, &arc, &s) && gk_arc_eval(&arc, s, point, derivative);
}

double sub_span_length(const GK_PLINE* chunk, int32_t i, double a, double b)
{
    const GK_ARC arc = span_of(chunk, i);
    // A span wanted whole is measured as it stands, without cutting a part out first.
    if (a <= 0.0 && b >= 1.0)
        return gk_arc_length(&arc);
    GK_ARC part;
    gk_arc_sub(&arc, a, b, &part);
    return gk_arc_length(&part);
}

double chunk_length(const GK_PLINE* chunk, double u0, double u1)
{
    // Expects at least two vertices and 0 <= u0 <= u1 <= count - 1, as gk_pline_length clips them.
    // With 4 vertices, 0.5 to 2.25 adds the second half of span 0, all of span 1 and the first
    // quarter of span 2.
    const int32_t last = chunk->count - 2;
    const int32_t d = std::min(static_cast<int32_t>(u0), last);
    const int32_t e = static_cast<int32_t>(u1);
    if (d >= e)
        return sub_span_length(chunk, d, u0 - d, u1 - d);
    double length = sub_span_length(chunk, d, u0 - d, 1.0);
    for (int32_t i = d + 1; i < e; ++i)
        length += sub_span_length(chunk, i, 0.0, 1.0);
    // When u1 is the last vertex, e is one past the last span and the loop has already taken
    // everything. A remainder within the unit scale is left out.
    if (e <= last && u1 - e > gk_get_unit_scale())
        length += sub_span_length(chunk, e, 0.0, u1 - e);
    return length;
}

// A straight span taken to its end adds only its end point, read off as the
// arc's box reads it (an end on an axis is evaluated there, for its sign):
// most spans are such, and the arc's evaluation would cost them ten times.
bool add_straight_span_end(const double* span, double t1, GK_BOX* box)
{
    if (!gk_exactly_equal(t1, 1.0) || !gk_exactly_equal(span[2], 0.0) || gk_exactly_equal(span[3], 0.0) ||
        gk_exactly_equal(span[4], 0.0))
        return false;
    const GK_POINT end{span[3], span[4]};
    // The start needs no adding: the span before was boxed up to this same vertex.
    gk_box_add_point(box, &end);
    return true;
}

// first tells whether the box is to be set or an already filled one grown. The parameters are the
// chunk's own and must lie on it, with u0 <= u1.
void chunk_box(const GK_PLINE* chunk, double u0, double u1, bool first, GK_BOX* box)
{
    if (chunk->count == 1) {
        const GK_POINT p = vertex(chunk, 0);
        if (first)
            gk_box_set_point(box, &p);
        else
            gk_box_add_point(box, &p);
        return;
    }
    const int32_t last = chunk->count - 2;
    // The cap matters when u0 is the last vertex: the box is then taken on the last span from 1 to
    // 1 instead of on a span that does not exist.
    const int32_t e = std::min(static_cast<int32_t>(u0), last);
    const int32_t f = std::min(static_cast<int32_t>(u1), last);
    const GK_ARC head = span_of(chunk, e);
    const double end = f == e ? u1 - e : 1.0;
    if (first)
        gk_arc_box_start(&head, u0 - e, end, box);
    else
        gk_arc_box_extend(&head, u0 - e, end, box);
    for (int32_t i = e + 1; i <= f; ++i) {
        // Spans before the last one wanted are cut at 1. When u1 falls on an inner vertex, the
        // last round runs from 0 to 0 and adds just that vertex.
        const double t1 = std::min(u1 - i, 1.0);
        if (add_straight_span_end(values(chunk) + 3 * i, t1, box))
            continue;
        const GK_ARC arc = span_of(chunk, i);
        gk_arc_box_extend(&arc, 0.0, t1, box);
    }
}

// fn may change v[0] and v[1] only, as the last vertex has no v[2]. A vertex shared by two chunks
// is stored in both and mapped twice from equal values, so the result must depend on nothing but
// the values and ctx, or the chunks come apart.
void map_vertices(GK_PLINE* pline, void (*fn)(double* v, const void* ctx), const void* ctx)
{
    walk_chunks_mut(pline, [&](GK_PLINE* c) {
        double* v = values(c);
        for (int32_t i = 0; i < c->count; ++i)
            fn(v + 3 * i, ctx);
    });
}

// A reflection makes every arc turn the other way, which is a change of the bulge's sign.
void negate_bulges(GK_PLINE* pline)
{
    walk_chunks_mut(pline, [](GK_PLINE* c) {
        double* v = values(c);
        for (int32_t i = 0; i + 1 < c->count; ++i)
            v[3 * i + 2] = -v[3 * i + 2];
    });
}

bool unit_end_tangent(const GK_ARC* arc, GK_POINT* out)
{
    GK_POINT t;
    gk_arc_end_tangent(arc, &t);
    return gk_vector_normalize(&t, out);
}

}  // namespace

// --- Storage ---------------------------------------------------------------------------

GK_PLINE* gk_pline_chunk_init(GK_PLINE* chunk, int32_t capacity, int32_t count)
{
    // The header belongs to the caller and is overwritten without freeing anything, so it must not
    // own storage at this point. The vertices counted by count are left for the caller to fill.
    if (!chunk || capacity < 0 || capacity > kMaxCapacity || count < 0 || count > capacity)
        return nullptr;
    double* storage = storage_new(capacity);
    // A capacity of 0 rightly has no storage and is no failure. On a real one the header has not
    // been touched.
    if (capacity > 0 && !storage)
        return nullptr;
    *chunk = GK_PLINE{reinterpret_cast<GK_VERTEX*>(storage), count, capacity, nullptr};
    return chunk;
}

GK_PLINE* gk_pline_chunk_new(int32_t capacity, int32_t count)
{
    if (capacity < 0 || capacity > kMaxCapacity || count < 0 || count > capacity)
        return nullptr;
    // Header and storage in one block: a polyline read or built at its
    // final size costs one allocation.
    auto* chunk = static_cast<GK_PLINE*>(gk_mem_alloc(sizeof(GK_PLINE) + storage_bytes(capacity)));
    if (!chunk)
        return nullptr;
    *chunk = GK_PLINE{capacity > 0 ? storage_behind(chunk) : nullptr, count, capacity, nullptr};
    return chunk;
}

void gk_pline_chunk_free(GK_PLINE* chunk)
{
    // The storage goes first, because finding out where it lies reads the header. The continuation
    // list is not freed here; gk_pline_free does that before it frees the head.
    storage_free(chunk);
    gk_mem_free(chunk);
}

namespace {

// Vertices and counts of one chunk; the continuation list is left to the
// caller (a continuation header may be allocated without that field).
GK_PLINE* chunk_copy(const GK_PLINE* chunk)
{
    // The count sets how much is copied, so a chunk whose count does not fit its capacity is
    // refused instead of read past its end.
    if (chunk->count < 0 || chunk->count > chunk->capacity)
        return nullptr;
    GK_PLINE* copy = gk_pline_chunk_new(chunk->capacity, chunk->count);
    if (!copy || chunk->count == 0)
        return copy;
    // 3c - 1 doubles: the last vertex has no bulge slot.
    const size_t used = 3 * static_cast<size_t>(chunk->count) - 1;
    std::memcpy(copy->vertices, chunk->vertices, used * sizeof(double));
    return copy;
}

}  // namespace

GK_PLINE* gk_pline_copy(const GK_PLINE* pline)
{
    // The copied head starts without a continuation list, so for a polyline of one chunk it is
    // already complete.
    GK_PLINE* copy = chunk_copy(pline);
    if (!copy || !pline->cont)
        return copy;
    copy->cont = gk_list_copy(pline->cont, chunk_copy, gk_pline_chunk_free);
    // It is all or nothing: when the list cannot be copied, the head copied before it is freed
    // too.
    if (!copy->cont) {
        gk_pline_chunk_free(copy);
        return nullptr;
    }
    return copy;
}

void gk_pline_free(GK_PLINE* pline)
{
    if (!pline)
        return;
    gk_list_free(pline->cont, gk_pline_chunk_free);
    gk_pline_chunk_free(pline);
}

GK_PLINE* gk_pline_cont_new(GK_PLINE* chunk, int32_t capacity)
{
    if (chunk)
        return gk_pline_chunk_init(chunk, capacity, 0);
    return gk_pline_chunk_new(capacity, 0);
}

// Fills storage that is already there and does not grow it: a target that is too small gives null
// and stays as it was. The two chunks must be different ones, as memcpy does not allow overlap,
// and continuation chunks are not followed.
GK_PLINE* gk_pline_chunk_copy_vertices(const GK_PLINE* from, GK_PLINE* to)
{
    if (!from || !to || from->count > to->capacity)
        return nullptr;
    to->count = from->count;
    if (from->count > 0)
        std::memcpy(values(to), values(from), (3 * static_cast<size_t>(from->count) - 1) * sizeof(double));
    return to;
}

GK_PLINE* gk_pline_from_points(const GK_POINT* points, int32_t n)
{
    if (!points || n < 1)
        return nullptr;
    GK_PLINE* chunk = gk_pline_chunk_new(n, n);
    if (!chunk)
        return nullptr;
    double* v = values(chunk);
    for (int32_t i = 0; i < n; ++i) {
        v[3 * i] = points[i].x;
        v[3 * i + 1] = points[i].y;
        // A bulge for the last vertex would land one double past storage sized for exactly n.
        if (i + 1 < n)
            v[3 * i + 2] = 0.0;
    }
    return chunk;
}

bool gk_pline_chunk_grow(GK_PLINE* chunk, int32_t k)
{
    if (!chunk || k < 0)
        return false;
    // The sum is taken in 64 bits, as count + k may pass the int32 range.
    if (chunk->count + static_cast<int64_t>(k) <= chunk->capacity)
        return true;
    const int64_t needed = static_cast<int64_t>(chunk->count) + k;
    if (needed > kMaxCapacity)
        return false;
    // Half as much again: appending vertex by vertex copies each a bounded
    // number of times, however long the polyline grows.
    const int64_t roomy = std::max<int64_t>(needed + 10, chunk->capacity + chunk->capacity / 2);
    const auto capacity = static_cast<int32_t>(std::min<int64_t>(roomy, kMaxCapacity));
    // The chunk is changed only once the new storage exists, so a failed growth leaves it usable
    // with its old vertices.
    double* storage = storage_new(capacity);
    if (!storage)
        return false;
    if (chunk->count > 0)
        std::memcpy(storage, values(chunk), (3 * static_cast<size_t>(chunk->count) - 1) * sizeof(double));
    // Span pointers into the old block end here, and the old block may be freed only after the
    // copy above.
    storage_free(chunk);
    chunk->vertices = reinterpret_cast<GK_VERTEX*>(storage);
    chunk->capacity = capacity;
    return true;
}

int32_t gk_pline_vertex_total(const GK_PLINE* pline)
{
    int32_t total = 0;
    walk_chunks(pline, [&](const GK_PLINE* c, int32_t o) {
        // The last chunk with vertices decides: for chunks of 5 and 4 vertices the total is 4 + 4
        // = 8, the shared vertex counted once.
        if (c->count > 0)
            total = o + c->count;
        return false;
    });
    return total;
}

bool gk_pline_has_arcs(const GK_PLINE* pline)
{
    const double scale = gk_get_unit_scale();
    return walk_chunks(pline, [&](const GK_PLINE* c, int32_t) {
        const double* v = values(c);
        for (int32_t i = 0; i + 1 < c->count; ++i) {
            // Four times the bulge is nearly the sweep in radians of a flat arc, so a span that
            // turns by no more than the unit scale counts as straight.
            if (std::fabs(4.0 * v[3 * i + 2]) > scale)
                return true;
        }
        return false;
    });
}

// --- Appending ---------------------------------------------------------------------------

GK_PLINE* gk_pline_chunk_append(GK_PLINE* chunk, const GK_POINT* p, double bulge)
{
    // The point is read after the growth, which may free the old storage, so p must not point into
    // this chunk.
    if (!chunk || !p || !gk_pline_chunk_grow(chunk, 1))
        return nullptr;
    double* v = values(chunk);
    const int32_t n = chunk->count;
    // The bulge belongs to the span that ends at the new point and is stored with the vertex
    // before it. For the first vertex there is no such span, and the bulge is dropped.
    if (n > 0)
        v[3 * (n - 1) + 2] = bulge;
    v[3 * n] = p->x;
    v[3 * n + 1] = p->y;
    chunk->count = n + 1;
    return chunk;
}

GK_PLINE* gk_pline_chunk_append_arc(GK_PLINE* chunk, const GK_ARC* arc)
{
    if (!arc)
        return chunk;
    // End and bulge are taken out before the append, so arc may be a span of this very chunk. A
    // null arc adds nothing and counts as success.
    const GK_POINT end{arc->x1, arc->y1};
    return gk_pline_chunk_append(chunk, &end, arc->bulge);
}

GK_PLINE* gk_pline_chunk_append_3points(GK_PLINE* chunk, const GK_POINT* m, const GK_POINT* e)
{
    if (!chunk || chunk->count < 1 || !m || !e)
        return nullptr;
    // The new span starts at the last vertex, so of the arc computed here only its bulge has to be
    // stored.
    const GK_POINT s = vertex(chunk, chunk->count - 1);
    GK_ARC arc{};
    gk_arc_values_3points(&s, m, e, &arc);
    return gk_pline_chunk_append(chunk, e, arc.bulge);
}

GK_PLINE* gk_pline_chunk_append_tangent(GK_PLINE* chunk, const GK_POINT* e)
{
    // There must be a span to be tangent to, so the chunk needs two vertices. If no arc fits, null
    // is returned and nothing is appended.
    const GK_ARC* last = gk_pline_chunk_last_span(chunk);
    if (!last || !e)
        return nullptr;
    const GK_ARC prev = span_of(chunk, chunk->count - 2);
    const GK_POINT s{prev.x1, prev.y1};
    GK_POINT t;
    gk_arc_end_tangent(&prev, &t);
    GK_ARC arc{};
    if (!gk_arc_values_tangent(&s, &t, e, &arc))
        return nullptr;
    return gk_pline_chunk_append(chunk, e, arc.bulge);
}

GK_PLINE* gk_pline_chunk_append_centre(GK_PLINE* chunk, const GK_POINT* c, const GK_POINT* e)
{
    // Two arcs about c lead to e, one each way round; the one whose start better continues the
    // last span is taken. If that span runs along +x to (1,0) and c is (1,1), the
    // counter-clockwise arc also starts along +x and scores 1, the clockwise one -1.
    if (!gk_pline_chunk_last_span(chunk) || !c || !e)
        return nullptr;
    const GK_ARC prev = span_of(chunk, chunk->count - 2);
    const GK_POINT s{prev.x1, prev.y1};
    GK_POINT incoming;
    if (!unit_end_tangent(&prev, &incoming))
        return nullptr;
    // Score of each candidate: how well its start continues the last span.
    auto score = [&](const GK_ARC& a, bool ok) {
        GK_POINT t;
        GK_POINT u;
        gk_arc_start_tangent(&a, &t);
        // A candidate that could not be made, or has no direction at its start, scores below any
        // dot product and so loses to a real one.
        if (!ok || !gk_vector_normalize(&t, &u))
            return -HUGE_VAL;
        return gk_vector_dot(&u, &incoming);
    };
    GK_ARC ccw{};
    GK_ARC cw{};
    // ccw is passed by reference, so score sees the arc that its second argument has just filled
    // in.
    const double a = score(ccw, gk_arc_values_centre(&s, e, c, 1, &ccw) != nullptr);
    const double b = score(cw, gk_arc_values_centre(&s, e, c, -1, &cw) != nullptr);
    if (gk_exactly_equal(a, -HUGE_VAL) && gk_exactly_equal(b, -HUGE_VAL))
        return nullptr;
    return gk_pline_chunk_append(chunk, e, a > b ? ccw.bulge : cw.bulge);
}

GK_PLINE* gk_pline_chunk_append_point(GK_PLINE* chunk, const GK_POINT* p)
{
    return gk_pline_chunk_append(chunk, p, 0.0);
}

GK_PLINE* gk_pline_chunk_remove_last(GK_PLINE* chunk)
{
    // One vertex has to stay, so that a later append still has a start. The bulge left in the new
    // last vertex is overwritten by that append.
    if (!chunk || chunk->count < 2)
        return nullptr;
    --chunk->count;
    return chunk;
}

GK_PLINE* gk_pline_chunk_set_first(GK_PLINE* chunk, const GK_POINT* p)
{
    if (!chunk || chunk->count < 1 || !p)
        return nullptr;
    values(chunk)[0] = p->x;
    values(chunk)[1] = p->y;
    return chunk;
}

GK_PLINE* gk_pline_data_last_chunk(GK_PLINE* pline)
{
    GK_PLINE* found = nullptr;
    walk_chunks_mut(pline, [&](GK_PLINE* c) {
        // Later chunks replace earlier ones, but empty ones do not: new vertices must follow the
        // last one there is.
        if (c->count > 0)
            found = c;
    });
    return found;
}

namespace {

template <typename Op>
GK_PLINE* on_last_chunk(GK_PLINE* pline, Op op)
{
    GK_PLINE* chunk = gk_pline_data_last_chunk(pline);
    // The caller gets the polyline back, not the chunk that was changed; null means that no chunk
    // has vertices or that op refused.
    return chunk && op(chunk) ? pline : nullptr;
}

}  // namespace

GK_PLINE* gk_pline_data_append_3points(GK_PLINE* pline, const GK_POINT* m, const GK_POINT* e)
{
    return on_last_chunk(pline, [&](GK_PLINE* c) { return gk_pline_chunk_append_3points(c, m, e); });
}

GK_PLINE* gk_pline_data_append_tangent(GK_PLINE* pline, const GK_POINT* e)
{
    return on_last_chunk(pline, [&](GK_PLINE* c) { return gk_pline_chunk_append_tangent(c, e); });
}

GK_PLINE* gk_pline_data_append_point(GK_PLINE* pline, const GK_POINT* p)
{
    return on_last_chunk(pline, [&](GK_PLINE* c) { return gk_pline_chunk_append_point(c, p); });
}

GK_PLINE* gk_pline_data_remove_last(GK_PLINE* pline)
{
    return on_last_chunk(pline, [](GK_PLINE* c) { return gk_pline_chunk_remove_last(c); });
}

GK_PLINE* gk_pline_data_set_first(GK_PLINE* pline, const GK_POINT* p)
{
    GK_PLINE* first = nullptr;
    walk_chunks_mut(pline, [&](GK_PLINE* c) {
        if (!first && c->count > 0)
            first = c;
    });
    return first && gk_pline_chunk_set_first(first, p) ? pline : nullptr;
}

// --- Lookup ---------------------------------------------------------------------------------

const GK_ARC* gk_pline_span(const GK_PLINE* pline, int32_t j)
{
    const GK_PLINE* chunk = chunk_of_span(pline, &j);
    // The pointer leads into the chunk's storage and ends when that is grown or freed. Just the
    // five leading values belong to the span: what follows them is the next vertex's bulge or, for
    // the last span, lies beyond the vertices. gk_pline_span_copy gives a complete record instead.
    return chunk ? reinterpret_cast<const GK_ARC*>(values(chunk) + 3 * j) : nullptr;
}

bool gk_pline_set_span_bulge(GK_PLINE* pline, int32_t j, double bulge)
{
    const GK_PLINE* chunk = chunk_of_span(pline, &j);
    if (!chunk)
        return false;
    // The chunk belongs to pline, which the caller may change.
    values(const_cast<GK_PLINE*>(chunk))[3 * j + 2] = bulge;
    return true;
}

const GK_ARC* gk_pline_chunk_span(const GK_PLINE* chunk, int32_t j)
{
    if (!chunk || j < 0 || j >= chunk->count - 1)
        return nullptr;
    return reinterpret_cast<const GK_ARC*>(values(chunk) + 3 * j);
}

const GK_ARC* gk_pline_chunk_last_span(const GK_PLINE* chunk)
{
    if (!chunk || chunk->count < 2)
        return nullptr;
    return reinterpret_cast<const GK_ARC*>(values(chunk) + 3 * (chunk->count - 2));
}

const GK_ARC* gk_pline_last_span(const GK_PLINE* pline)
{
    // The cast serves to share the lookup, which changes nothing.
    const GK_PLINE* last = gk_pline_data_last_chunk(const_cast<GK_PLINE*>(pline));
    return gk_pline_chunk_last_span(last);
}

bool gk_pline_span_copy(const GK_PLINE* pline, int32_t j, GK_ARC* out)
{
    const GK_PLINE* chunk = chunk_of_span(pline, &j);
    if (!chunk)
        return false;
    *out = span_of(chunk, j);
    return true;
}

bool gk_pline_span_points(const GK_PLINE* pline, int32_t j, GK_POINT* start, GK_POINT* end,
                          double* bulge)
{
    GK_ARC arc;
    if (!gk_pline_span_copy(pline, j, &arc))
        return false;
    gk_arc_points(&arc, start, end, bulge);
    return true;
}

bool gk_pline_span_query(const GK_PLINE* pline, int32_t j, GK_POINT* centre, GK_POINT* end,
                         double* radius, double* start_angle, double* sweep, int* direction)
{
    GK_ARC arc;
    return gk_pline_span_copy(pline, j, &arc)
        && gk_arc_query(&arc, centre, end, radius, start_angle, sweep, direction);
}

bool gk_pline_chunk_locate(const GK_PLINE* chunk, double u, int32_t* span, double* s)
{
    if (!chunk || chunk->count < 2 || !std::isfinite(u))
        return false;
    const int32_t last = chunk->count - 2;
    const double scale = gk_get_unit_scale();
    // Taking the unit scale off first gives a vertex to the span that ends there: u = 2 becomes
    // span 1 at s = 1, not span 2 at 0. Derivatives at a joint are thus those of the incoming
    // span.
    const double whole = std::trunc(u - scale);
    if (whole < 0.0) {
        // u <= unit scale - 1: clamped to the first vertex.
        *span = 0;
        *s = 0.0;
        return true;
    }
    // Here u lies past the last vertex by about the unit scale or more. The span and the
    // overshooting s are still set, but the answer is false beyond that margin. The branch also
    // keeps a huge u away from the cast to int below.
    if (whole >= last + 1) {
        *span = last;
        *s = u - last;
        return *s <= 1.0 + scale;
    }
    *span = static_cast<int32_t>(whole);
    *s = u - *span;
    return true;
}

// --- Workers ------------------------------------------------------------------------------------

bool gk_pline_sample(const GK_PLINE* pline, double t, int k, GK_POINT* out)
{
    if (k < 0 || !out)
        return false;
    // Noted before chunk_at turns t into 0. A negative t fills out with the values at the start
    // but still returns false.
    const bool negative = t < 0.0;
    const GK_PLINE* chunk = chunk_at(pline, &t);
    return chunk && chunk_sample(chunk, t, k, out) && !negative;
}

bool gk_pline_eval(const GK_PLINE* pline, double t, GK_POINT* point, GK_POINT* derivative)
{
    const bool negative = t < 0.0;
    const GK_PLINE* chunk = chunk_at(pline, &t);
    return chunk && chunk_eval(chunk, t, point, derivative) && !negative;
}

double gk_pline_curvature(const GK_PLINE* pline, double t)
{
    const GK_PLINE* chunk = chunk_at(pline, &t);
    GK_ARC arc{};
    double s = 0.0;
    // Zero stands for a straight span as well as for no answer: no vertices, a single one, or t
    // past the end. A negative t gives the first span's curvature.
    if (!chunk || !chunk_span_at(chunk, t, &arc, &s))
        return 0.0;
    return gk_arc_curvature(&arc);
}

double gk_pline_length(const GK_PLINE* pline, double t0, double t1)
{
    double length = 0.0;
    walk_chunks(pline, [&](const GK_PLINE* c, int32_t o) {
        if (c->count < 2)
            return false;
        // The range is clipped to each chunk and moved to its own parameters. With chunks of 5 and
        // 4 vertices, 3 to 5.5 is 3 to 4 on the head and 0 to 1.5 on the second. A reversed range
        // measures 0.
        const double lo = std::max(t0, static_cast<double>(o));
        const double hi = std::min(t1, static_cast<double>(o + c->count - 1));
        if (hi > lo)
            length += chunk_length(c, lo - o, hi - o);
        return false;
    });
    return length;
}

bool gk_pline_point_within(const GK_PLINE* pline, double t0, double t1, const GK_POINT* q,
                           double max, double* param, double* distance)
{
    const double scale = gk_get_unit_scale();
    bool found = false;
    double best_t = 0.0;
    double best_d = 0.0;
    walk_chunks(pline, [&](const GK_PLINE* c, int32_t o) {
        for (int32_t i = 0; i + 1 < c->count; ++i) {
            const GK_ARC arc = span_of(c, i);
            double s = 0.0;
            double d = 0.0;
            // The span is tested whole and its parameter held against the range afterwards.
            // gk_pline_nearest_within differs: it clips the span first, so the ends of the range
            // can answer too.
            if (!gk_arc_point_within(&arc, q, max, &s, &d))
                continue;
            const double t = o + i + s;
            if (t < t0 - scale || t > t1 + scale)
                continue;
            if (!found || d < best_d) {
                found = true;
                best_t = t;
                best_d = d;
            }
            // Without a distance asked for, any accepted span answers.
            if (!distance)
                return true;
        }
        return false;
    });
    if (!found)
        return false;
    if (param)
        *param = best_t;
    if (distance)
        *distance = best_d;
    return true;
}

namespace {

// Whether q lies more than reach from the box that holds the span at any
// bulge: its ends' box grown by |bulge| times half their Manhattan distance
// (the sagitta's bound; beyond a half circle the arc stays within the
// sagitta of the chord's middle).
bool span_beyond(const GK_ARC& arc, const GK_POINT* q, double reach)
{
    // A half circle from (0,0) to (2,0) has bulge 1 and grows the box by 1 * 0.5 * 2 = 1, just its
    // radius. The bound costs no root or angle, which is what makes it worth asking before the
    // exact search.
    const double grow =
        std::fabs(arc.bulge) * 0.5 * (std::fabs(arc.x1 - arc.x0) + std::fabs(arc.y1 - arc.y0)) +
        reach;
    return q->x < std::min(arc.x0, arc.x1) - grow || q->x > std::max(arc.x0, arc.x1) + grow ||
           q->y < std::min(arc.y0, arc.y1) - grow || q->y > std::max(arc.y0, arc.y1) + grow;
}

GK_POINT span_point(const GK_ARC& arc, double s)
{
    // The ends are read, not evaluated, so a joint gives the same distance from both of its spans
    // and the tie goes to the earlier one.
    if (s <= 0.0)
        return GK_POINT{arc.x0, arc.y0};
    if (s >= 1.0)
        return GK_POINT{arc.x1, arc.y1};
    GK_POINT p;
    gk_arc_eval(&arc, s, &p, nullptr);
    return p;
}

// The nearest point so far within the limit, by squared distance; of
// equal ones the first. reach: the distance a point must come within.
struct NearestPoint {
    explicit NearestPoint(double max) : d2(max * max), reach(max) {}

    double t = 0.0;
    double d2;
    double reach;
    bool found = false;

    void offer(double at, const GK_POINT& p, const GK_POINT* q)
    {
        const double d = gk_point_distance_sq(&p, q);
        // Until something is found, a point right at the limit still counts; after that it must be
        // strictly nearer. The negated comparisons also turn away a distance that is not a number.
        if (found ? !(d < d2) : !(d <= d2))
            return;
        d2 = d;
        // The shrinking reach lets span_beyond pass over more of the spans that follow.
        reach = std::sqrt(d);
        t = at;
        found = true;
    }
};

// Offers the nearest point of the span between its parameters lo and hi:
// the foot on a straight span clamped to them; on an arc the foot when it
// lies between them, else an end.
void span_nearest(const GK_ARC& arc, double lo, double hi, double base, const GK_POINT* q,
                  NearestPoint& nearest)
{
    const double dx = arc.x1 - arc.x0;
    const double dy = arc.y1 - arc.y0;
    if (gk_exactly_equal(arc.bulge, 0.0)) {
        const double len2 = dx * dx + dy * dy;
        // A span without length has no direction, so its start is used. For (0,0) to (4,0), q =
        // (3,2) and a range up to 0.5, u is 0.75, s is held to 0.5 and the point offered is (2,0).
        const double u = len2 > 0.0 ? ((q->x - arc.x0) * dx + (q->y - arc.y0) * dy) / len2 : 0.0;
        const double s = std::clamp(u, lo, hi);
        nearest.offer(base + s, GK_POINT{arc.x0 + s * dx, arc.y0 + s * dy}, q);
        return;
    }
    nearest.offer(base + lo, span_point(arc, lo), q);
    double s = 0.0;
    GK_POINT foot;
    // A foot outside the range, or at its very ends, adds nothing, as both ends are offered
    // anyway. base, the global parameter of the span's start, turns s into a parameter of the
    // polyline.
    if (gk_arc_project(&arc, q, &s, &foot) && s > lo && s < hi)
        nearest.offer(base + s, foot, q);
    nearest.offer(base + hi, span_point(arc, hi), q);
}

}  // namespace

bool gk_pline_nearest_within(const GK_PLINE* pline, double t0, double t1, const GK_POINT* q,
                             double max, double* param, double* distance)
{
    // Written as a negation so that a limit that is not a number is refused too. A limit of 0 is
    // allowed and finds a point lying exactly on the polyline.
    if (!(max >= 0.0))
        return false;
    NearestPoint nearest(max);
    walk_chunks(pline, [&](const GK_PLINE* c, int32_t o) {
        for (int32_t i = 0; i + 1 < c->count; ++i) {
            const double base = o + i;
            const double lo = std::max(0.0, t0 - base);
            const double hi = std::min(1.0, t1 - base);
            // Equal bounds go on: a range that ends on a vertex, or is a single parameter, still
            // offers that point.
            if (lo > hi)
                continue;
            const GK_ARC arc = span_of(c, i);
            if (!span_beyond(arc, q, nearest.reach))
                span_nearest(arc, lo, hi, base, q, nearest);
        }
        return false;
    });
    if (!nearest.found)
        return false;
    if (param)
        *param = nearest.t;
    // The reach has shrunk to the distance of the point found, so no further root is needed.
    if (distance)
        *distance = nearest.reach;
    return true;
}

bool gk_pline_project(const GK_PLINE* pline, double t0, double t1, const GK_POINT* q,
                      double* param, GK_POINT* foot)
{
    const double scale = gk_get_unit_scale();
    bool found = false;
    double best_t = 0.0;
    double best_d = 0.0;
    GK_POINT best_foot{0.0, 0.0};
    auto consider = [&](double t, const GK_POINT& f) {
        // Feet up to the unit scale outside the range are accepted. Of equally near ones the first
        // stays.
        if (t < t0 - scale || t > t1 + scale)
            return;
        const double d = gk_point_distance(&f, q);
        if (!found || d < best_d) {
            found = true;
            best_t = t;
            best_d = d;
            best_foot = f;
        }
    };
    if (!pline || pline->count < 1)
        return false;
    // A point off a convex joint has no perpendicular foot on either span
    // there (beyond the end of the one, before the start of the other): the
    // joint itself is its nearest point. The ends of the range and the free
    // ends of an open polyline are no joints; a closed one's start is, when
    // the range goes all round.
    const GK_POINT first{pline->vertices[0].x, pline->vertices[0].y};
    // Kept outside the walk, so that a joint between two chunks is treated like one inside a
    // chunk.
    bool previousBeyondEnd = false;
    bool firstBeforeStart = false;
    walk_chunks(pline, [&](const GK_PLINE* c, int32_t o) {
        for (int32_t i = 0; i + 1 < c->count; ++i) {
            const GK_ARC arc = span_of(c, i);
            // The middle value makes a projection that leaves s unset count as neither before the
            // start nor beyond the end.
            double s = 0.5;
            GK_POINT f;
            const bool on = gk_arc_project(&arc, q, &s, &f);
            if (on)
                consider(o + i + s, f);
            const double joint = o + i;
            // For spans (0,0) to (1,0) to (1,-1) and q = (2,1), the first foot lies at 2 and the
            // second at -1, so neither span answers and the joint (1,0) is considered at parameter
            // 1.
            const bool beforeStart = !on && s < 0.0;
            if (gk_exactly_equal(joint, 0.0))
                firstBeforeStart = beforeStart;
            else if (previousBeyondEnd && beforeStart && joint > t0 + scale && joint < t1 - scale)
                consider(joint, GK_POINT{arc.x0, arc.y0});
            previousBeyondEnd = !on && s > 1.0;
            // By now previousBeyondEnd speaks of this span. Closing is judged by exact equality
            // with the first vertex, and the range has to take in both parameter 0 and this span's
            // end.
            if (previousBeyondEnd && firstBeforeStart && gk_exactly_equal(arc.x1, first.x) &&
                gk_exactly_equal(arc.y1, first.y) &&
                t0 <= scale && joint + 1 <= t1 + scale)
                consider(joint + 1, GK_POINT{arc.x1, arc.y1});
        }
        return false;
    });
    if (!found)
        return false;
    if (param)
        *param = best_t;
    if (foot)
        *foot = best_foot;
    return true;
}

GK_BOX* gk_pline_box(const GK_PLINE* pline, double t0, double t1, GK_BOX* box)
{
    bool started = false;
    walk_chunks(pline, [&](const GK_PLINE* c, int32_t o) {
        if (c->count < 1)
            return false;
        const double lo = std::max(t0, static_cast<double>(o));
        const double hi = std::min(t1, static_cast<double>(o + c->count - 1));
        if (lo > hi)
            return false;
        // The first chunk that the range meets sets the box, so the caller need not prepare it;
        // later ones grow it. If the range meets none, the box stays untouched and null is
        // returned.
        chunk_box(c, lo - o, hi - o, !started, box);
        started = true;
        return false;
    });
    return started ? box : nullptr;
}

GK_BOX* gk_pline_box_last_span(const GK_PLINE* pline, GK_BOX* box)
{
    const GK_ARC* last = gk_pline_last_span(pline);
    if (!last)
        return nullptr;
    // The five values are copied one by one because the record in storage has no last field of its
    // own. The box is extended, not set, so it must already hold something.
    const GK_ARC arc{last->x0, last->y0, last->bulge, last->x1, last->y1, 0};
    return gk_arc_box_extend(&arc, 0.0, 1.0, box);
}

// --- Transforms ----------------------------------------------------------------------------------

void gk_pline_move(GK_PLINE* pline, const GK_POINT* v)
{
    map_vertices(pline, [](double* p, const void* ctx) {
        const auto* d = static_cast<const GK_POINT*>(ctx);
        p[0] += d->x;
        p[1] += d->y;
    }, v);
}

void gk_pline_scale(GK_PLINE* pline, const GK_POINT* base, double s)
{
    struct Ctx {
        GK_POINT base;
        double s;
    } ctx{*base, s};
    map_vertices(pline, [](double* p, const void* c) {
        const auto* k = static_cast<const Ctx*>(c);
        // The base stays fixed: with base 10 and factor 2, 12 goes to 24 - 10 = 14. Bulges are
        // left alone, because equal scaling along both axes, with a negative factor too, keeps
        // every arc's sweep and turn.
        p[0] = k->s * p[0] + (1.0 - k->s) * k->base.x;
        p[1] = k->s * p[1] + (1.0 - k->s) * k->base.y;
    }, &ctx);
}

void gk_pline_rotate(GK_PLINE* pline, const GK_POINT* centre, double c, double s)
{
    struct Ctx {
        GK_POINT centre;
        double c;
        double s;
    } ctx{*centre, c, s};
    map_vertices(pline, [](double* p, const void* x) {
        const auto* k = static_cast<const Ctx*>(x);
        GK_POINT q{p[0], p[1]};
        gk_point_rotate_about_cs(&q, &k->centre, k->c, k->s, &q);
        p[0] = q.x;
        p[1] = q.y;
    }, &ctx);
}

void gk_pline_mirror(GK_PLINE* pline, const GK_POINT* q, const GK_POINT* n)
{
    struct Ctx {
        GK_POINT q;
        GK_POINT n;
    } ctx{*q, *n};
    map_vertices(pline, [](double* p, const void* x) {
        const auto* k = static_cast<const Ctx*>(x);
        GK_POINT r{p[0], p[1]};
        gk_point_mirror(&r, &k->q, &k->n, &r);
        p[0] = r.x;
        p[1] = r.y;
    }, &ctx);
    // Without this the arcs would bulge to the wrong side of their mirrored chords.
    negate_bulges(pline);
}

bool gk_pline_transform(GK_PLINE* pline, const GK_MATRIX* m)
{
    if (!pline || !m)
        return false;
    // An affine map keeps straight spans straight, but only a similarity
    // keeps arc spans circular.
    if (!gk_matrix_is_similarity(m) && gk_pline_has_arcs(pline))
        return false;
    // The refusals come before the first change, so a false answer leaves the polyline as it was.
    map_vertices(pline, [](double* p, const void* x) {
        GK_POINT r{p[0], p[1]};
        gk_matrix_apply_point(&r, static_cast<const GK_MATRIX*>(x), &r);
        p[0] = r.x;
        p[1] = r.y;
    }, m);
    // A map that reverses orientation turns arcs round, as mirroring does.
    if (!gk_matrix_keeps_orientation(m))
        negate_bulges(pline);
    return true;
}

// --- Miter offsets ----------------------------------------------------------------------------------

bool gk_vertex_offset(const GK_POINT* p, const GK_POINT* u, const GK_POINT* w, double d,
                      GK_POINT* out)
{
    // The right-hand side of a unit direction: for v = (1,0) and d = 2 the point moves by (0,-2).
    // A negative d moves it to the left.
    auto right = [&](const GK_POINT* v) {
        *out = GK_POINT{p->x + d * v->y, p->y - d * v->x};
        return true;
    };
    // u is the unit direction into the vertex and w the one out of it; null marks a free end,
    // where the other direction alone decides. With neither there is no side to move to.
    if (!u && !w)
        return false;
    if (!u)
        return right(w);
    if (!w)
        return right(u);
    const double h = gk_vector_cross(u, w);
    if (std::fabs(h) > gk_get_unit_scale()) {
        // The point where both shifted lines meet. For u = (1,0), w = (0,1) and d = 1, h is 1 and
        // p moves by (1,-1): one to the right of either line.
        const double f = d / h;
        *out = GK_POINT{p->x + f * (u->x - w->x), p->y + f * (u->y - w->y)};
        return true;
    }
    // The directions are nearly parallel, and dividing by h would throw the point far away.
    // Opposite ones double back, and their shifted lines have no useful meeting point; equal ones
    // need just the sideways shift.
    if (gk_vector_dot(u, w) < 0.0)
        return false;
    return right(u);
}

int32_t gk_vertex_run_offset(const double* points, int32_t n, double d, GK_POINT* out)
{
    if (!points || !out || n < 2)
        return 0;
    // The points come three doubles apart, as in a chunk, and the third one is not read: the spans
    // are treated as straight.
    auto at = [&](int32_t i) { return GK_POINT{points[3 * i], points[3 * i + 1]}; };
    auto direction = [&](int32_t i, GK_POINT* dir) {
        const GK_POINT a = at(i);
        const GK_POINT b = at(i + 1);
        const GK_POINT v{b.x - a.x, b.y - a.y};
        return gk_vector_normalize(&v, dir);
    };
    const double scale = gk_get_unit_scale();
    GK_POINT u;
    // The answer is how many leading entries of out may be used; a first span without direction
    // leaves none.
    if (!direction(0, &u))
        return 0;
    const GK_POINT p0 = at(0);
    gk_vertex_offset(&p0, nullptr, &u, d, &out[0]);
    for (int32_t i = 1; i + 1 < n; ++i) {
        GK_POINT w;
        const GK_POINT p = at(i);
        if (!direction(i, &w) || !gk_vertex_offset(&p, &u, &w, d, &out[i]))
            return i;
        const GK_POINT step{out[i].x - out[i - 1].x, out[i].y - out[i - 1].y};
        // The shifted span must not shrink to a point or run backwards. For (0,0), (0,5), (1,5),
        // (1,0) and d = 1, the inner vertices go to (1,4) and (0,4), against the span's direction,
        // so 2 is returned. out[i] has been written by then but does not count.
        if ((std::fabs(step.x) <= scale && std::fabs(step.y) <= scale) || gk_vector_dot(&step, &u) < 0.0)
            return i;
        u = w;
    }
    const GK_POINT pl = at(n - 1);
    // The last vertex has no direction out, so it moves straight sideways from its incoming span.
    gk_vertex_offset(&pl, &u, nullptr, d, &out[n - 1]);
    return n;
}
