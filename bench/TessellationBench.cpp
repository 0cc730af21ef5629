// The outline tessellation of a rib against libGLU's tessellator called
// directly on the same points and winding rule, by turns in one process.

#include "PeerTurns.h"

#include "view3d/Loop3D.h"
#include "view3d/Loop3DList.h"
#include "view3d/TessellationScope.h"

#include <GL/glu.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace {

// A 12 % thick symmetric airfoil rib of 300 mm chord, counter-clockwise,
// points crowded towards the rounded leading edge as a flattened arc.
void AddRibOutline(CLoop3D& loop, int points)
{
    // The first half of the points runs from the trailing edge along the lower side to the nose,
    // the second half back along the upper side. An even count keeps the halves equal: of 2000
    // points, point 0 is at x = 300, point 500 at 150 and point 1000 at 0.
    const int half = points / 2;
    for (int i = 0; i < points; ++i) {
        const double t = std::numbers::pi * (i < half ? i : points - i) / half;
        const double x = 0.5 * (1 + std::cos(t));
        // The five coefficients add up to zero at x = 1, so both sides meet in one point at the
        // trailing edge.
        const double y = 0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x +
                                0.2843 * x * x * x - 0.1036 * x * x * x * x);
        loop.AddXYZ(300 * x, i < half ? -300 * y : 300 * y, 0);
    }
    loop.Close();
}

// Round lightening holes along the chord, clockwise.
void AddHoles(CLoop3DList& holes, int count, int points)
{
    for (int h = 0; h < count; ++h) {
        CLoop3D& hole = *holes.AddNew();
        const double cx = 40 + 45 * h;
        // Five holes get the radii 6, 8, 7, 6 and 5 at x = 40, 85, 130, 175 and 220. The radius
        // reaches zero at h = 9, so count must not exceed 9.
        const double r = h == 0 ? 6 : 9 - h;
        for (int i = 0; i < points; ++i) {
            // The minus sign makes the hole run against the outline, which the winding rule relies
            // on to cut it out.
            const double a = -2 * std::numbers::pi * i / points;
            hole.AddXYZ(cx + r * std::cos(a), r * std::sin(a), 0);
        }
        hole.Close();
    }
}

// Storage for one GLU run. The emitted pointers lead into the two deques, whose elements stay put
// on push_back; a vector would move them as it grows.
struct DirectRun
{
    std::deque<std::array<double, 3>> vertices;  // addresses stay while GLU holds them
    std::deque<std::array<double, 3>> combined;
    std::vector<const double*> emitted;
};

// The primitive type is dropped, so emitted may mix the vertices of triangles, fans and strips.
void GLAPIENTRY DirectBegin(GLenum, void*) {}
void GLAPIENTRY DirectVertex(void* vertex, void* data)
{
    static_cast<DirectRun*>(data)->emitted.push_back(static_cast<const double*>(vertex));
}
void GLAPIENTRY DirectEnd(void*) {}
// GLU calls this where it needs a vertex that was not handed in, as at a crossing of edges. The
// new point must live on, since its address comes back through DirectVertex.
void GLAPIENTRY DirectCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
    auto& run = *static_cast<DirectRun*>(data);
    run.combined.push_back({coords[0], coords[1], coords[2]});
    *out = run.combined.back().data();
}

// GLU alone: every contour point handed over, the triangles' vertices kept.
size_t TessellateDirectly(const CLoop3D& outline, const CLoop3DList& holes)
{
    DirectRun run;
    GLUtesselator* tess = gluNewTess();
    using Fn = _GLUfuncptr;
    // The _DATA callbacks receive the pointer given to gluTessBeginPolygon, so run reaches them
    // without a global.
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Fn>(&DirectBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Fn>(&DirectVertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Fn>(&DirectEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Fn>(&DirectCombine));
    // Keeps areas with a winding above zero: 1 between outline and holes, but 1 - 1 = 0 inside a
    // hole.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    gluTessBeginPolygon(tess, &run);
    const auto feed = [&](const CLoop3D& loop) {
        gluTessBeginContour(tess);
        // Expects a closed loop and leaves out its last point, because GLU joins the end of a
        // contour to its start.
        for (int i = 0; i + 1 < loop.GetSize(); ++i) {
            const CPoint3D& p = *loop.GetAt(i);
            run.vertices.push_back({p.x, p.y, p.z});
            // The first pointer gives the coordinates, the second is what DirectVertex gets back.
            gluTessVertex(tess, run.vertices.back().data(), run.vertices.back().data());
        }
        gluTessEndContour(tess);
    };
    feed(outline);
    for (int i = 0; i < holes.GetCount(); ++i)
        feed(*holes.GetAt(i));
    // The tessellation happens here, so the vertices of every contour must still be alive.
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    // A number of vertices, not triangles: a fan of 6 vertices makes 4 triangles.
    return run.emitted.size();
}

void BM_TessellateRibWithHoles(benchmark::State& state)
{
    CLoop3D outline;
    AddRibOutline(outline, 2000);
    CLoop3DList holes;
    // Both sides work on the same 2000 outline points and 5 * 64 = 320 hole points, built once
    // outside the timing.
    AddHoles(holes, 5, 64);
    size_t triangles = 0;
    bench::RunByTurns(
        state,
        [&] {
            CTessellationScope scope;
            scope.TessellateWithHoles(outline, &holes);
            triangles = static_cast<size_t>(scope.Result().GetSize());
            benchmark::DoNotOptimize(triangles);
        },
        {{"glu", [&] { benchmark::DoNotOptimize(TessellateDirectly(outline, holes)); }}});
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_TessellateRibWithHoles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
