// Dimensions laid out again after a style change: 10,000 linear and 10,000
// angular dimensions rebuilt and regenerated (texts, text boxes, paths).

#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kDimensions = 10000;

void FillLinear(CTLXCurves& curves, const CDimStyle& style)
{
    for (int i = 0; i < kDimensions; ++i) {
        CDimLinearParams p;
        // A grid of 100 columns; the integer division i / 100 gives the row. Dimension 250 starts
        // at (2500, 60).
        const double x = (i % 100) * 50.0, y = (i / 100) * 30.0;
        p.first = {x, y};
        // Widths run from 10 to 88 and the second point rises by 0 to 2, so the measured values
        // and slopes vary. Dimension 250 ends at (2575, 61).
        p.second = {x + 10.0 + (i % 7) * 13.0, y + (i % 3)};
        p.location = {x + 20.0, y + 12.0};
        p.style = &style;
        curves.AddNew()->SetLinearDim(p);
    }
}

void FillAngular(CTLXCurves& curves, const CDimStyle& style)
{
    for (int i = 0; i < kDimensions; ++i) {
        CDimAngularParams p;
        const double x = (i % 100) * 50.0, y = (i / 100) * 30.0;
        // Angles run from 0.1 to 2.55 rad, about 6° to 146°, so none reaches a half turn.
        const double a = 0.1 + (i % 50) * 0.05;
        p.vertex = {x, y};
        p.first = {x + 20.0, y};
        p.second = {x + 20.0 * std::cos(a), y + 20.0 * std::sin(a)};
        // On the bisector at radius 15, which puts the arc inside the arms of length 20.
        p.location = {x + 15.0 * std::cos(a / 2.0), y + 15.0 * std::sin(a / 2.0)};
        p.style = &style;
        curves.AddNew()->SetAngularDim(p);
    }
}

void RestyleAll(benchmark::State& state, void (*fill)(CTLXCurves&, const CDimStyle&))
{
    // Both styles are declared before curves and so outlive them, as the fill hands over a pointer
    // to the style.
    const CDimStyle original;
    CDimStyle restyled;
    restyled.m_textHeight = 3.5f;
    restyled.m_arrowSize = 2.5f;
    restyled.m_precision = 2;
    CTLXCurves curves;
    fill(curves, original);
    const CDimPens pens;
    bool flip = false;
    for (auto _ : state) {
        // The fill used the original, so the first pass applies the other style and later passes
        // alternate; each pass is a real change of style.
        const CDimStyle& style = flip ? original : restyled;
        flip = !flip;
        for (int i = 0; i < curves.GetCount(); ++i) {
            CTLXCurve& dim = *curves.GetItem(i);
            dim.SetDimStyle(style);
            // Must follow SetDimStyle, so that the paths are made from the new style.
            dim.GenerateDimCurves(pens);
        }
    }
    // Counts each dimension as an item, 10,000 a pass, so the rate reads as dimensions per second.
    state.SetItemsProcessed(state.iterations() * curves.GetCount());
}

void BM_RestyleLinearDimensions(benchmark::State& state) { RestyleAll(state, FillLinear); }
void BM_RestyleAngularDimensions(benchmark::State& state) { RestyleAll(state, FillAngular); }

BENCHMARK(BM_RestyleLinearDimensions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestyleAngularDimensions)->Unit(benchmark::kMillisecond);

} // namespace
