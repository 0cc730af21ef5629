#include "drawing/entities/LineType.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"

#include "PaintDrawing.h"
#include "ScatteredCurves.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kSheet = 4000.0;  // millimetres square

// A wing sheet's mix: lines, arcs, polylines with bulges, circles, splines,
// a fifth of them dashed, scattered over the sheet.
void Fill(CTLXCurves& drawing, int count)
{
    CLineType dashed("Dashed");
    dashed.m_solid = 0;
    dashed.m_dashPoints.AddXY(0, 0, 0);
    dashed.m_dashPoints.AddXY(6, 0, 1);
    dashed.m_dashPoints.AddXY(3, 0, 0);
    dashed.ComputePatternLength();
    drawing.GetLineTypes().Add(dashed);
    FillScatteredCurves(drawing, count, kSheet, 7, [](CTLXCurve& e, int i) {
        e.SetColor(int16_t(1 + i % 7));
        if (i % 5 == 0 || i % 7 == 0)
            e.SetLineType(0);
    });
}

// Range 1 is the share of the sheet visible, in percent of its area (100
// or 1).
void PaintDrawing(benchmark::State& state, int count)
{
    CTLXCurves drawing;
    Fill(drawing, count);
    const double side = state.range(0) == 100 ? kSheet : kSheet / 10.0;
    CBoundingBox shown;
    shown.SetFromCorners(kSheet / 2 - side / 2, kSheet / 2 - side / 2, kSheet / 2 + side / 2, kSheet / 2 + side / 2);
    PaintRepeatedly(state, drawing, shown);
    state.counters["entities/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Paint10kEntities(benchmark::State& state) { PaintDrawing(state, 10000); }
void BM_Paint100kEntities(benchmark::State& state) { PaintDrawing(state, 100000); }

BENCHMARK(BM_Paint10kEntities)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint100kEntities)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
