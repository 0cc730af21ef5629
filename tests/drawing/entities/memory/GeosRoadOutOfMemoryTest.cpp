// The GEOS road of the entity Booleans with each allocation failing in
// turn: a cut either gives its whole result or fails with the collection as
// a finished pass left it; a piece or a hole is never silently left out.

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/EntityShapes.h"

#include "support/AllocationFailure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// What a collection holds, entity by entity in order: kind, holes, area.
struct Piece
{
    int kind;
    int holes;
    double area;
    bool operator==(const Piece& other) const
    {
        return kind == other.kind && holes == other.holes && std::fabs(area - other.area) < 1e-6;
    }
};
using Pieces = std::vector<Piece>;

Pieces Describe(const CTLXCurves& list)
{
    Pieces pieces;
    for (int i = 0; i < list.GetCount(); ++i) {
        CTLXCurve& entity = *list.GetItem(i);
        if (entity.IsErased())
            continue;
        const bool region = entity.GetKind() == CTLXCurve::kRegion;
        pieces.push_back({entity.GetKind(), region ? entity.GetRegionBoundaryCount() : 0,
                          region ? entity.GetArea() : 0.0});
    }
    return pieces;
}

void Print(const Pieces& pieces, std::ostream& out)
{
    for (const Piece& p : pieces)
        out << "[kind " << p.kind << ", holes " << p.holes << ", area " << p.area << "] ";
}

// A square that the first cutter holes, and a bar the second cuts in two.
void Minuends(CTLXCurves& list)
{
    shapes::RectangleRegion(*list.AddNew(), 0, 0, 100, 100);
    shapes::RectangleRegion(*list.AddNew(), 120, 0, 220, 100);
}

void Cutters(CTLXCurves& list)
{
    shapes::RectangleRegion(*list.AddNew(), 40, 40, 60, 60);
    shapes::RectangleRegion(*list.AddNew(), 160, -10, 180, 110);
}

// Runs the operation with allocation 1, 2, ... failing until no armed
// failure fires; each run's outcome must be one of the allowed states (the
// first when the operation succeeds). The number of failed runs.
int Sweep(const std::function<int(CTLXCurves&)>& operation, const std::vector<Pieces>& allowed)
{
    int failed = 0;
    bool fired = true;
    for (long n = 1; fired; ++n) {
        CTLXCurves drawing;
        Minuends(drawing);
        int result = 0;
        {
            AllocationFailure failure(n);
            result = operation(drawing);
            fired = AllocationFailure::Fired();
        }
        const Pieces got = Describe(drawing);
        const bool fine = result ? got == allowed.front()
                                 : std::find(allowed.begin() + 1, allowed.end(), got) != allowed.end();
        if (!fine) {
            std::ostringstream text;
            Print(got, text);
            ADD_FAILURE() << "allocation " << n << ": result " << result << ", holds " << text.str();
        }
        failed += result == 0;
    }
    return failed;
}

Pieces After(const std::function<void(CTLXCurves&)>& operation)
{
    CTLXCurves drawing;
    Minuends(drawing);
    operation(drawing);
    return Describe(drawing);
}

TEST(GeosRoadOutOfMemory, SubtractRegionsGivesEveryPieceAndHoleOrFailsAPassWhole)
{
    CTLXCurves cutters;
    Cutters(cutters);
    CTLXCurves first;
    shapes::RectangleRegion(*first.AddNew(), 40, 40, 60, 60);
    const Pieces whole = After([&](CTLXCurves& d) { ASSERT_EQ(d.SubtractRegions(cutters), 1); });
    // The holed square and the bar's two halves.
    ASSERT_EQ(whole.size(), 3u);
    const Pieces none = After([](CTLXCurves&) {});
    const Pieces firstPass = After([&](CTLXCurves& d) { ASSERT_EQ(d.SubtractRegions(first), 1); });
    EXPECT_GT(Sweep([&](CTLXCurves& d) { return d.SubtractRegions(cutters); },
                    {whole, none, firstPass}),
              0);
}

TEST(GeosRoadOutOfMemory, BufferCurvesGivesEveryRegionOrNothing)
{
    CTLXCurves lines;
    lines.AddNew()->SetLine(CPoint2D(0, 200), CPoint2D(50, 200), CTLXCurve::kLine);
    lines.AddNew()->SetLine(CPoint2D(0, 300), CPoint2D(0, 350), CTLXCurve::kLine);
    const auto buffer = [&](CTLXCurves& d) { return d.BufferCurves(lines, 5.0); };
    const Pieces whole = After([&](CTLXCurves& d) { ASSERT_EQ(buffer(d), 1); });
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_GT(Sweep(buffer, {whole, After([](CTLXCurves&) {})}), 0);
}

} // namespace
