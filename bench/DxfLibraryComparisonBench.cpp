// The curve library's DXF reader against dxflib, a third-party reader built
// here only when it is installed and never linked into the program. Both
// read the same R12 drawing; dxflib builds the smallest records a caller
// could keep of it.

#include "BenchDxfDrawing.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_dxf_reader.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace {

// Entities of each curve kind a reader gave.
struct KindCounts {
    size_t lines = 0;
    size_t arcs = 0;
    size_t circles = 0;
    size_t polylines = 0;

    bool operator==(const KindCounts&) const = default;
};

class MinimalRecords : public DL_CreationAdapter {
public:
    struct Line {
        double x1, y1, x2, y2;
    };
    struct Arc {
        double cx, cy, radius, start, end;
    };
    struct Circle {
        double cx, cy, radius;
    };
    struct Vertex {
        double x, y, bulge;
    };
    struct Polyline {
        size_t first;
        size_t count;
        bool closed;
    };

    void addLine(const DL_LineData& d) override { m_lines.push_back({d.x1, d.y1, d.x2, d.y2}); }
    void addArc(const DL_ArcData& d) override
    {
        m_arcs.push_back({d.cx, d.cy, d.radius, d.angle1, d.angle2});
    }
    void addCircle(const DL_CircleData& d) override { m_circles.push_back({d.cx, d.cy, d.radius}); }
    void addPolyline(const DL_PolylineData& d) override
    {
        m_polylines.push_back({m_vertices.size(), 0, (d.flags & 1) != 0});
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (m_polylines.empty())
            return;
        m_vertices.push_back({d.x, d.y, d.bulge});
        ++m_polylines.back().count;
    }

    KindCounts Counts() const
    {
        return {m_lines.size(), m_arcs.size(), m_circles.size(), m_polylines.size()};
    }

private:
    std::vector<Line> m_lines;
    std::vector<Arc> m_arcs;
    std::vector<Circle> m_circles;
    std::vector<Vertex> m_vertices;
    std::vector<Polyline> m_polylines;
};

KindCounts CountsOf(const GK_LIST* curves)
{
    KindCounts counts;
    for (GK_NODE* n = gk_list_first(curves); n; n = gk_node_next(n)) {
        const auto* curve = static_cast<const GK_CURVE*>(n->data);
        if (curve->tag == GK_TAG_LINE)
            ++counts.lines;
        else if (curve->tag == GK_TAG_PLINE)
            ++counts.polylines;
        else if (curve->tag == GK_TAG_ARC && curve->end.t > 1.0)
            ++counts.circles;
        else if (curve->tag == GK_TAG_ARC)
            ++counts.arcs;
    }
    return counts;
}

template <typename Read>
double SecondsOf(Read read)
{
    const auto start = std::chrono::steady_clock::now();
    read();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration reads the file with both, one after the other, so a busy
// machine slows both alike; the iteration time is dxflib's. The counters give
// the least time of each and their ratio.
void BM_DxfR12AgainstDxflib(benchmark::State& state)
{
    const BenchDxfDrawing& file = BenchDxfDrawing::Of(static_cast<int>(state.range(0)), DxfForm::R12);
    double theirs = std::numeric_limits<double>::infinity();
    double ours = theirs;
    for (auto _ : state) {
        MinimalRecords records;
        DL_Dxf dxf;
        bool read = false;
        const double theirTime = SecondsOf([&] { read = dxf.in(file.Path(), &records); });
        GK_LIST* curves = nullptr;
        const double ourTime = SecondsOf([&] {
            curves = gk_dxf_read_curves(file.Path().c_str(), nullptr, nullptr, nullptr, nullptr);
        });
        const bool same = read && curves && CountsOf(curves) == records.Counts();
        gk_list_free(curves, gk_curve_free);
        if (!same) {
            state.SkipWithError("the two readers disagree on the file's entities");
            return;
        }
        state.SetIterationTime(theirTime);
        theirs = std::min(theirs, theirTime);
        ours = std::min(ours, ourTime);
    }
    state.counters["dxflib ms"] = theirs * 1e3;
    state.counters["ours ms"] = ours * 1e3;
    state.counters["dxflib/ours"] = theirs / ours;
}
BENCHMARK(BM_DxfR12AgainstDxflib)->Arg(100000)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfR12AgainstDxflib)->Arg(1000000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
