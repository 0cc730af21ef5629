/*
 * Times the painting of texts and hatched regions, text hit tests and text measuring with Google
 * Benchmark. The paint benchmarks build a drawing from a fixed random seed before any timing, then
 * hand it to one shared routine that paints it and derives a per-entity time. The two that rely on
 * the styled text measurer first make sure the GUI application exists, then install the measurer,
 * and clear it again at the end. Everything sits in an unnamed namespace and is reached through
 * the registrations at the bottom.
 */
#include "drawing/interact/EntityHitTest.h"
#include "drawing/render/TextMeasure.h"

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/TextMetrics.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyle.h"

#include "core/BoundingBox.h"
#include "platform/gui/GuiApplication.h"

#include "PaintDrawing.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr double kSheet = 2000.0;  // millimetres wide

// Rib names and part numbers: 20 characters, every alignment code, a third
// of them turned.
void AddTexts(CTLXCurves& drawing, int count)
{
    // A fixed seed makes the engine yield the same numbers on each run, so timings compare like
    // with like.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0.0, kSheet);
    const CTextStyle style;
    for (int i = 0; i < count; ++i) {
        // Starting at 10000 keeps the number at five digits for counts up to 90,000: "Rib 10000
        // spruce 3x8" is exactly 20 characters, so the substr below cuts nothing.
        const std::string text = "Rib " + std::to_string(10000 + i) + " spruce 3x8";
        CTLXCurve& entity = *drawing.AddNew();
        entity.SetText(text.substr(0, 20).c_str(), CPoint2D(place(random), place(random) * 0.56, 1),
                       i % 3 == 0 ? 0.5 : 0.0, 0.0, 4.0 + i % 5, i % 16, style);
        // Colours run from 1 to 7. The cycles of 3, 5, 16 and 7 share no factor, so a combination
        // of turn, height, alignment and colour recurs only after 1,680 texts.
        entity.SetColor(int16_t(1 + i % 7));
    }
}

// Lines at 45 degrees, 3 mm apart.
CHatchPattern LinePattern()
{
    CHatchPattern pattern;
    pattern.m_name = "Balsa";
    pattern.m_lines.AddNew()->m_spacing = 3.0;
    // Index 0 is the line just added; the angle is pi/4 in radians.
    pattern.m_lines.GetAt(0)->m_angle = 0.785398;
    return pattern;
}

// A grid of 2 mm crosses 6 mm apart, every other row half a step along.
CHatchPattern SymbolGridPattern()
{
    CHatchPattern pattern;
    pattern.m_name = "Crosses";
    CHatchSymbol& grid = *pattern.m_symbols.AddNew();
    grid.m_symbol.m_name = "Cross";
    grid.m_symbol.GetCurves().AddNew()->SetLine(CPoint2D(-1, -1), CPoint2D(1, 1), CTLXCurve::kLine);
    grid.m_symbol.GetCurves().AddNew()->SetLine(CPoint2D(-1, 1), CPoint2D(1, -1), CTLXCurve::kLine);
    grid.m_spacing = 6.0;
    grid.m_rowSpacing = 6.0;
    // The skew shifts each row by tan(angle) times the row spacing: 0.5 * 6 = 3 mm, half of the 6
    // mm step.
    grid.m_skewAngle = 0.463648;  // atan(1/2)
    return pattern;
}

// Sheeting parts: rectangles with two lightening holes, hatched.
void AddRegions(CTLXCurves& drawing, int count, const CHatchPattern& pattern)
{
    // The regions refer to their pattern by index 0, which is this one only if the hatch list was
    // empty on entry; both callers pass a newly built drawing.
    drawing.GetHatchStyles().Add(pattern);
    std::mt19937 random(13);
    // The 60 mm margin keeps a part's right edge on the sheet. Upwards, 1940 * 0.56 + 30 = 1116.4
    // also stays below the sheet's 1120.
    std::uniform_real_distribution<double> place(0.0, kSheet - 60.0);
    for (int i = 0; i < count; ++i) {
        const double x = place(random);
        const double y = place(random) * 0.56;
        CTLXCurve outline(-1), first(-1), second(-1);
        outline.SetChamferedRectangle(CPoint2D(x, y, 1), 60, 30, 0, 0);
        // With 7 as radius, the holes span 8 to 22 and 38 to 52 along the part and 8 to 22 across
        // it, so they touch neither each other nor the outline.
        first.SetCircle(x + 15, y + 15, 7);
        second.SetCircle(x + 45, y + 15, 7);
        CTLXCurve& region = *drawing.AddNew();
        region.MakeRegionFrom(outline, false, false, 0.0);
        region.AddRegionHole(first, false, false, 0.0);
        region.AddRegionHole(second, false, false, 0.0);
        region.SetHatchStyle(0);
        region.SetColor(int16_t(1 + i % 7));
    }
}

void Paint(benchmark::State& state, CTLXCurves& drawing, int count)
{
    CBoundingBox shown;
    shown.SetFromCorners(0, 0, kSheet, kSheet * 0.56);
    PaintRepeatedly(state, drawing, shown);
    // The flags multiply the count by the iterations, divide by the time and invert, which leaves
    // seconds per entity: 10,000 texts in 20 ms give 0.000002, or 2 us. The count must therefore
    // be what one iteration paints.
    state.counters["us/entity"] =
        benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}

void BM_Paint10kTexts(benchmark::State& state)
{
    EnsureGuiApplication();
    InstallStyledTextMeasurer();
    CTLXCurves drawing;
    AddTexts(drawing, 10000);
    Paint(state, drawing, 10000);
    // The measurer is set through a free function and outlives this benchmark, so it is cleared
    // for those that run later in the same process.
    SetTextMeasurer(nullptr);
}

void BM_Paint1kHatchedRegions(benchmark::State& state)
{
    CTLXCurves drawing;
    AddRegions(drawing, 1000, LinePattern());
    Paint(state, drawing, 1000);
}

void BM_Paint1kSymbolHatchedRegions(benchmark::State& state)
{
    CTLXCurves drawing;
    AddRegions(drawing, 1000, SymbolGridPattern());
    Paint(state, drawing, 1000);
}

// Picks on a text's ink and between its words, as the snap search makes
// them while the cursor moves.
void BM_HitTestTextPixels(benchmark::State& state)
{
    EnsureGuiApplication();
    InstallStyledTextMeasurer();
    CTLXCurve text(1);
    text.SetText("Rib 12 spruce 3x8 mm", CPoint2D(0, 0, 1), 0.0, 0.0, 5.0, 0, CTextStyle());
    CBoundingBox box;
    text.GetExtents(box);
    std::mt19937 random(17);
    // The box must not be inverted, since the distribution needs its lower bound first. Points are
    // drawn inside the timed loop, so two random draws are part of each measured pick.
    std::uniform_real_distribution<double> x(box.left, box.right);
    std::uniform_real_distribution<double> y(box.bottom, box.top);
    for (auto _ : state)
        benchmark::DoNotOptimize(HitTestCurve(text, x(random), y(random), 0.2, false));
    SetTextMeasurer(nullptr);
}

// Measuring reuses the fonts it made: the same text, style and height again.
void BM_MeasureStyledText(benchmark::State& state)
{
    EnsureGuiApplication();
    const CTextStyle style;
    // This calls the measuring function directly, so no measurer is installed. The cost of a first
    // call is averaged over the iterations.
    for (auto _ : state)
        benchmark::DoNotOptimize(MeasureStyledText("Rib 12 spruce 3x8 mm", style, 100.0));
}

BENCHMARK(BM_Paint10kTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint1kHatchedRegions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint1kSymbolHatchedRegions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTestTextPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasureStyledText)->Unit(benchmark::kMicrosecond);

}  // namespace
