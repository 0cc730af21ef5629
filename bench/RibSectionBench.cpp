// Ribs from loaded root and tip sections of 200-point airfoils: the
// interpolation, outline, ten cuts and five holes of one rib beside GEOS
// doing the same differences on the same outlines; the loading of an
// airfoil apart; and the ribs of a wing at three counts.

#include "wing/model/RibFixture.h"

#include "drawing/entities/GeosConversion.h"

#include "core/ProgramOptions.h"

#include "PeerTurns.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace ribfixture;

CProfilo Airfoil(const char* file)
{
    CProfilo airfoil;
    if (!ImportAirfoil(DataFile(file), airfoil))
        std::abort();
    return airfoil;
}

// Root and tip of a panel, loaded once.
struct Panel
{
    Panel(double rootChord, double tipChord)
    {
        panel.thicknessTransition = 2;
        for (CRibSection* s : {&root, &tip})
            s->SetPanel(&panel);
        if (!root.LoadAirfoil(Airfoil("airfoil-shapes/naca2412.dat"), rootChord, 0.0) ||
            !tip.LoadAirfoil(Airfoil("airfoil-shapes/naca0012.dat"), tipChord, 1.0))
            std::abort();
    }

    FakePanel panel;
    CRibSection root;
    CRibSection tip;
};

// The section at the fraction of the panel, its outline built.
void BuildOutline(Panel& p, double fraction, double chord, CRibSection& section)
{
    section.SetPanel(&p.panel);
    section.m_StationMM = fraction * p.panel.length;
    section.m_ChordMM = chord;
    if (!section.InterpolateSections(p.root, p.tip) || !section.BuildSurfaceCurves() ||
        !section.BuildOutline())
        std::abort();
}

// The standard cut set of the rib at the fraction, as its elements give it.
std::unique_ptr<CRibSection> StandardCuts(Panel& p, double fraction, double chord)
{
    auto cuts = std::make_unique<CRibSection>();
    BuildOutline(p, fraction, chord, *cuts);
    if (!AddStandardCuts(*cuts))
        std::abort();
    return cuts;
}

// One rib: interpolation, outline, the ten cuts and the automatic holes;
// the number of holes laid out.
int BuildRib(Panel& p, double fraction, double chord, const CRibSection& cuts, CRibSection& section)
{
    BuildOutline(p, fraction, chord, section);
    CopyCuts(cuts, section);
    CAlleggSettings holes;
    SetStandardHoles(holes);
    if (!CutStages(section, holes))
        std::abort();
    return holes.m_Shapes.GetSize();
}

void BM_LoadAirfoil(benchmark::State& state)
{
    const CProfilo airfoil = Airfoil("airfoil-shapes/naca2412.dat");
    FakePanel panel;
    for (auto _ : state) {
        CRibSection section;
        section.SetPanel(&panel);
        benchmark::DoNotOptimize(section.LoadAirfoil(airfoil, kChord, 0.5));
    }
    state.counters["airfoil_points"] = airfoil.m_upper.GetSize() + airfoil.m_lower.GetSize();
}
BENCHMARK(BM_LoadAirfoil)->Unit(benchmark::kMillisecond);

GeosGeometryPtr Difference(CGeosContext& geos, GeosGeometryPtr left, const CTLXCurves& cuts)
{
    for (int i = 0; i < cuts.GetCount(); ++i) {
        GeosGeometryPtr cut = ToGeosGeometry(geos, *cuts.GetItem(i), false);
        left = OwnGeos(geos, GEOSDifference_r(geos.Handle(), left.get(), cut.get()));
    }
    return left;
}

// Ours, then GEOS subtracting the same cut lists and holes from the same
// outline by turns.
void BM_OneRib(benchmark::State& state)
{
    Panel p(kChord, kChord);
    const std::unique_ptr<CRibSection> cuts = StandardCuts(p, 0.5, kChord);
    CRibSection reference;
    const int holeCount = BuildRib(p, 0.5, kChord, *cuts, reference);
    CGeosContext geos;
    GeosGeometryPtr outline = ToGeosGeometry(geos, reference.m_Outline, false);
    CTLXCurves holes;
    for (int i = 0; i < reference.m_ListWithHoles.GetCount(); ++i) {
        CTLXCurve& piece = *reference.m_ListWithHoles.GetItem(i);
        for (int j = 0; j < piece.GetRegionBoundaryCount(); ++j) {
            CTLXCurve region(-1);
            region.MakeRegionFromCurve(*piece.GetRegionBoundary(j));
            holes.AddCopy(region, nullptr, CTLXCurves::kKeepLayer);
        }
    }
    const CTLXCurves* cutLists[] = {&reference.m_SheetingCuts, &reference.m_LECuts, &reference.m_TECuts,
                                    &reference.m_SparCuts,     &reference.m_SlotCuts, &reference.m_DeckCuts,
                                    &holes};
    bench::RunByTurns(
        state,
        [&] {
            CRibSection section;
            benchmark::DoNotOptimize(BuildRib(p, 0.5, kChord, *cuts, section));
        },
        {{"geos", [&] {
              GeosGeometryPtr left = OwnGeos(geos, GEOSGeom_clone_r(geos.Handle(), outline.get()));
              for (const CTLXCurves* cuts : cutLists)
                  left = Difference(geos, std::move(left), *cuts);
              double area = 0.0;
              GEOSArea_r(geos.Handle(), left.get(), &area);
              benchmark::DoNotOptimize(area);
          }}});
    state.counters["holes"] = holeCount;
    state.counters["outline_points"] = GEOSGetNumCoordinates_r(geos.Handle(), outline.get());
}
BENCHMARK(BM_OneRib)->UseManualTime()->Unit(benchmark::kMillisecond);

// The ribs of a 1000 mm panel tapering from 250 to 150 mm.
void BM_WingRibs(benchmark::State& state)
{
    Panel p(250.0, 150.0);
    const int count = static_cast<int>(state.range(0));
    const auto fraction = [count](int i) { return (i + 0.5) / count; };
    const auto chord = [&](int i) { return 250.0 - 100.0 * fraction(i); };
    std::vector<std::unique_ptr<CRibSection>> cuts;
    for (int i = 0; i < count; ++i)
        cuts.push_back(StandardCuts(p, fraction(i), chord(i)));
    for (auto _ : state) {
        std::vector<std::unique_ptr<CRibSection>> ribs;
        for (int i = 0; i < count; ++i) {
            ribs.push_back(std::make_unique<CRibSection>());
            benchmark::DoNotOptimize(BuildRib(p, fraction(i), chord(i), *cuts[i], *ribs.back()));
        }
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_WingRibs)->Arg(30)->Arg(60)->Arg(120)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace
