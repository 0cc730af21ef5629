/*
 * Turns closed contours into triangles with the GLU tessellator. RunGluTessellation feeds the
 * points in, and GLU answers through callbacks that share one RunState through the polygon data
 * pointer: begin notes the primitive type, vertex gathers points, end unrolls them into triangles,
 * and combine stores points that GLU creates. Non-finite input, a missing tessellator, a GLU error
 * or an exception in a guarded callback sets failed, which callers must test before using the
 * triangles.
 */
#include "view3d/GluTessellation.h"

#include <GL/glu.h>

#include <cmath>
#include <deque>
#include <memory>

namespace {

struct RunState
{
    unsigned type = 0;
    std::vector<CPoint3D> primitive;
    // GLU holds pointers to these coordinates until the polygon ends. A deque leaves its elements
    // where they are when it grows at the end; a vector could move them.
    std::deque<std::array<double, 3>> vertices;
    std::deque<std::array<double, 3>> combined;
    CGluTessellation result;
};

RunState& StateOf(void* data)
{
    return *static_cast<RunState*>(data);
}

void GLAPIENTRY OnBegin(GLenum type, void* data)
{
    StateOf(data).type = type;
    StateOf(data).primitive.clear();
}

// No exception may cross GLU's C frames: a failed allocation marks the run.
template <typename Fn>
void Guarded(void* data, Fn&& fn)
{
    try {
        fn(StateOf(data));
    } catch (...) {
        StateOf(data).result.failed = true;
    }
}

void GLAPIENTRY OnVertex(void* vertex, void* data)
{
    const auto* v = static_cast<const double*>(vertex);
    Guarded(data, [v](RunState& state) { state.primitive.emplace_back(v[0], v[1], v[2]); });
}

void GLAPIENTRY OnEnd(void* data)
{
    Guarded(data, [](RunState& state) {
        UnrollPrimitive(state.type, state.primitive, state.result.triangles);
    });
    StateOf(data).primitive.clear();
}

void GLAPIENTRY OnError(GLenum, void* data)
{
    StateOf(data).result.failed = true;
}

void GLAPIENTRY OnCombine(GLdouble coords[3], void* /*vertices*/[4], GLfloat /*weights*/[4],
                          void** out, void* data)
{
    Guarded(data, [coords, out](RunState& state) {
        // The new point needs storage of its own, as GLU passes the pointer set in out back to
        // OnVertex later.
        state.combined.push_back({coords[0], coords[1], coords[2]});
        *out = state.combined.back().data();
    });
}

struct TessDeleter
{
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

bool AllFinite(const std::vector<const CPoint3DArray*>& contours)
{
    for (const CPoint3DArray* contour : contours) {
        for (int i = 0; i < contour->GetSize(); ++i) {
            const CPoint3D& p = *contour->GetAt(i);
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return false;
        }
    }
    return true;
}

}  // namespace

void UnrollPrimitive(unsigned type, const std::vector<CPoint3D>& v,
                     std::vector<std::array<CPoint3D, 3>>& out)
{
    const size_t n = v.size();
    if (type == kGlTriangles) {
        // A trailing incomplete group is dropped: seven vertices give two triangles.
        for (size_t k = 0; 3 * k + 2 < n; ++k)
            out.push_back({v[3 * k], v[3 * k + 1], v[3 * k + 2]});
    } else if (type == kGlTriangleStrip) {
        for (size_t i = 2; i < n; ++i) {
            // Every second strip triangle swaps its first two corners to keep one winding: v0 to
            // v3 give (v0, v1, v2) and (v2, v1, v3).
            if (i % 2 == 0)
                out.push_back({v[i - 2], v[i - 1], v[i]});
            else
                out.push_back({v[i - 1], v[i - 2], v[i]});
        }
    } else if (type == kGlTriangleFan) {
        for (size_t i = 2; i < n; ++i)
            out.push_back({v[0], v[i - 1], v[i]});
    }
}

CGluTessellation RunGluTessellation(const std::vector<const CPoint3DArray*>& contours,
                                    TessWinding winding)
{
    RunState state;
    if (!AllFinite(contours)) {
        state.result.failed = true;
        return state.result;
    }
    // Declared after state, so the tessellator is deleted first, while the data it points to still
    // exists.
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess) {
        state.result.failed = true;
        return state.result;
    }
    using Fn = _GLUfuncptr;
    // No edge flag callback is set, so GLU may send strips and fans besides separate triangles.
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<Fn>(&OnBegin));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<Fn>(&OnVertex));
    gluTessCallback(tess.get(), GLU_TESS_END_DATA, reinterpret_cast<Fn>(&OnEnd));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<Fn>(&OnError));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<Fn>(&OnCombine));
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE,
                    winding == TessWinding::kPositive ? GLU_TESS_WINDING_POSITIVE
                                                      : GLU_TESS_WINDING_NONZERO);
    gluTessBeginPolygon(tess.get(), &state);
    for (const CPoint3DArray* contour : contours) {
        gluTessBeginContour(tess.get());
        // The last point of a contour repeats the first and is left out, as GLU closes contours
        // itself; five points give four vertices.
        for (int i = 0; i + 1 < contour->GetSize(); ++i) {
            const CPoint3D& p = *contour->GetAt(i);
            state.vertices.push_back({p.x, p.y, p.z});
            double* stored = state.vertices.back().data();
            gluTessVertex(tess.get(), stored, stored);
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    // The result is a member of a local, which would be copied on return without the move.
    return std::move(state.result);
}
