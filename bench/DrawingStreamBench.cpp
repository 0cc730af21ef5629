#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "geomlib/gk_curve.h"
#include "platform/MemFile.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr int kEntities = 10000;
constexpr int kVerticesEach = 20;

// A sheet of small zig-zag polylines laid out on a grid.
void Fill(CTLXCurves& drawing)
{
    std::vector<GK_POINT> pts(kVerticesEach);
    for (int e = 0; e < kEntities; ++e) {
        const double x0 = 25.0 * (e % 100), y0 = 25.0 * (e / 100);
        for (int i = 0; i < kVerticesEach; ++i)
            pts[i] = {x0 + i, y0 + 3.0 * std::sin(0.7 * i + e)};
        drawing.AddNew()->SetGeometry(gk_pline_new_from(pts.data(), kVerticesEach), false,
                                      CTLXCurve::kPolyline);
    }
}

void BM_DrawingSave10kPolylines(benchmark::State& state)
{
    CTLXCurves drawing;
    Fill(drawing);
    for (auto _ : state) {
        CMemFile file;
        if (drawing.Save(file, StreamPurpose::DiskImage) != 1) {
            state.SkipWithError("the drawing could not be saved");
            return;
        }
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_DrawingSave10kPolylines)->Unit(benchmark::kMillisecond);

void BM_DrawingLoad10kPolylines(benchmark::State& state)
{
    CMemFile saved;
    {
        CTLXCurves drawing;
        Fill(drawing);
        if (drawing.Save(saved, StreamPurpose::DiskImage) != 1) {
            state.SkipWithError("the drawing could not be saved");
            return;
        }
    }
    for (auto _ : state) {
        CMemFile file(saved.Data());
        CTLXCurves drawing;
        if (!drawing.Load(file, StreamPurpose::DiskImage)) {
            state.SkipWithError("the drawing could not be loaded");
            return;
        }
        benchmark::DoNotOptimize(drawing.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(saved.GetLength()));
}
BENCHMARK(BM_DrawingLoad10kPolylines)->Unit(benchmark::kMillisecond);

}  // namespace
