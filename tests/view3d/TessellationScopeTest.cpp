/*
 * Checks how closed loops are turned into facets, judged by area, facet count and reported errors.
 * A scope holds the result of its latest call, which the tests read through Result(). The loops
 * lie in the plane z = 0 and end where they start, so a signed area in x and y shows both coverage
 * and winding. Some loops are fanned around a centroid by the scope's own triangulation and others
 * go to the GLU tessellator; the facet count helps to tell which way was taken.
 */
#include "view3d/TessellationScope.h"

#include "view3d/Facet3D.h"
#include "view3d/Loop3D.h"
#include "view3d/Loop3DList.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

void AddPoints(CLoop3D& loop, std::initializer_list<CPoint3D> points)
{
    for (const CPoint3D& p : points)
        loop.Add(p);
}

// The square spans lo to hi in both x and y. Its first point is repeated at the end to close the
// loop, and clockwise is meant as seen from +z.
void AddSquare(CLoop3D& loop, double lo, double hi, bool clockwise = false)
{
    if (clockwise)
        AddPoints(loop, {{lo, lo, 0}, {lo, hi, 0}, {hi, hi, 0}, {hi, lo, 0}, {lo, lo, 0}});
    else
        AddPoints(loop, {{lo, lo, 0}, {hi, lo, 0}, {hi, hi, 0}, {lo, hi, 0}, {lo, lo, 0}});
}

// Half the cross product per facet, positive when it is counter-clockwise seen from +z. A facet
// wound the wrong way subtracts and an overlap counts twice, so the right total speaks for both
// coverage and winding.
double SignedArea(const CFacet3DArray& facets)
{
    double area = 0;
    for (int i = 0; i < facets.GetSize(); ++i) {
        const CFacet3D& f = *facets.GetAt(i);
        const CPoint3D a = f.Corner(0), b = f.Corner(1), c = f.Corner(2);
        area += 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

}  // namespace

TEST(TessellationScope, FacetBoundaryWithAnExtraEdgePointIsFannedAroundTheCentroid)
{
    const CFacet3D facet({0, 0, 0}, {3, 0, 0}, {0, 3, 0});
    CLoop3D loop;
    AddPoints(loop, {{0, 0, 0}, {1.5, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, 0}});
    ASSERT_TRUE(CTessellationScope::IsLoopOnFacetBoundary(loop, facet));
    CTessellationScope scope;
    ASSERT_TRUE(scope.TessellateLoop(loop, &facet, false));
    // One facet for each of the four loop edges; a plain triangle would do with one.
    ASSERT_EQ(scope.Result().GetSize(), 4);
    EXPECT_DOUBLE_EQ(scope.Result().GetAt(0)->Corner(1).x, 1.5);
    // The centroid is at x = (0 + 3 + 0) / 3 = 1. The mean of the four loop points would be 4.5 /
    // 4 = 1.125.
    EXPECT_DOUBLE_EQ(scope.Result().GetAt(0)->Corner(2).x, 1);
    EXPECT_NEAR(SignedArea(scope.Result()), 4.5, 1e-12);
}

TEST(TessellationScope, ATriangleLoopGoesToTheTessellatorAndGivesOneFacet)
{
    CLoop3D loop;
    AddPoints(loop, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}});
    CTessellationScope scope;
    ASSERT_TRUE(scope.TessellateLoop(loop, nullptr, false));
    // A fan around the centroid would give three facets.
    EXPECT_EQ(scope.Result().GetSize(), 1);
}

TEST(TessellationScope, OppositeHoleLeavesARingAndASameWayHoleIsFilledOver)
{
    CLoop3D outline;
    AddSquare(outline, 0, 10);
    CLoop3DList opposite;
    AddSquare(*opposite.AddNew(), 3, 7, true);
    CTessellationScope scope;
    ASSERT_TRUE(scope.TessellateWithHoles(outline, &opposite));
    // The outline covers 100 and the hole takes away 4 * 4 = 16.
    EXPECT_NEAR(SignedArea(scope.Result()), 84, 1e-9);

    CLoop3DList sameWay;
    AddSquare(*sameWay.AddNew(), 3, 7);
    ASSERT_TRUE(scope.TessellateWithHoles(outline, &sameWay));
    // The middle is wound twice but covered once: 100, not 116. The earlier 84 is gone as well, so
    // a new call replaces the old result.
    EXPECT_NEAR(SignedArea(scope.Result()), 100, 1e-9);
}

TEST(TessellationScope, LoopsWoundAgainstTheFacetAreDroppedFirst)
{
    const CFacet3D facet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // faces +z
    CLoop3DList loops;
    AddSquare(*loops.AddNew(), 0, 10);
    AddSquare(*loops.AddNew(), 20, 30, true);
    CTessellationScope scope;
    ASSERT_TRUE(scope.TessellateLoops(loops, &facet));
    // The caller's list itself is changed: the clockwise square is removed from it. That square
    // lies apart from the first, so it could not be a hole in it.
    EXPECT_EQ(loops.GetCount(), 1);
    EXPECT_NEAR(SignedArea(scope.Result()), 100, 1e-9);
}

TEST(TessellationScope, AStraightThroughCornerTakesTheOwnTriangulation)
{
    CLoop3D loop;
    // The point (1, 0, 0) lies on the straight edge from (0, 0, 0) to (2, 0, 0). It brings in the
    // own triangulation although the last argument does not ask for it.
    AddPoints(loop, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {0, 0, 0}});
    CTessellationScope scope;
    ASSERT_TRUE(scope.TessellateLoop(loop, nullptr, false));
    // The own fan keeps every point: five edges, five facets around the centroid.
    EXPECT_EQ(scope.Result().GetSize(), 5);
    EXPECT_NEAR(SignedArea(scope.Result()), 4, 1e-12);
}

TEST(TessellationScope, ResetDeletesTheResult)
{
    CLoop3D loop;
    AddSquare(loop, 0, 1);
    CTessellationScope scope;
    ASSERT_TRUE(scope.TessellateLoop(loop, nullptr, false));
    EXPECT_FALSE(scope.Result().IsEmpty());
    scope.Reset();
    EXPECT_TRUE(scope.Result().IsEmpty());
}

TEST(TessellationScope, ScopesNestWithoutTouchingEachOther)
{
    CLoop3D small, big;
    AddSquare(small, 0, 1);
    AddSquare(big, 0, 10);
    CTessellationScope outer;
    ASSERT_TRUE(outer.TessellateWithHoles(small, nullptr));
    {
        // The inner scope runs and is destroyed while the outer one still holds its result, so
        // both steps must leave that result alone.
        CTessellationScope inner;
        ASSERT_TRUE(inner.TessellateWithHoles(big, nullptr));
        EXPECT_NEAR(SignedArea(inner.Result()), 100, 1e-9);
    }
    EXPECT_NEAR(SignedArea(outer.Result()), 1, 1e-12);
}

TEST(TessellationScope, TessellatorErrorsAreReportedOncePerOperation)
{
    CLoop3D huge;
    AddSquare(huge, 0, 1e308);  // every corner beyond GLU's coordinate limit
    CLoop3D notANumber;
    AddSquare(notANumber, 0, 1);
    notANumber.GetAt(2)->x = std::numeric_limits<double>::quiet_NaN();
    for (const CLoop3D* loop : {&huge, &notANumber}) {
        // A fresh reporter and scope for each loop, so no message or error state carries over to
        // the next.
        CRecordingReporter reporter;
        CScopedReporter installed(reporter);
        CTessellationScope scope;
        EXPECT_FALSE(scope.TessellateWithHoles(*loop, nullptr));
        // Several corners of the huge square are out of range, yet they must add up to one
        // message. The assert also guards the index 0 below.
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, CString("Tessellation error"));
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    }
}

TEST(TessellationScope, DegenerateAndSelfCrossingLoopsEndWithoutHanging)
{
    CLoop3D bowTie, collinear, twoPoints, spiral;
    // The edges (0, 0) to (2, 2) and (2, 0) to (0, 2) cross at (1, 1), which is not a point of the
    // loop.
    AddPoints(bowTie, {{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    AddPoints(collinear, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 0, 0}});
    AddPoints(twoPoints, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
    // A closed path that winds twice around its middle.
    for (int i = 0; i <= 40; ++i) {
        // The angle makes two full turns while the radius grows from 1 to 1.78, so the turns stay
        // apart. At i = 40 the remainder is 0 and the radius drops back to 1, at the start.
        const double a = 4 * 3.141592653589793 * i / 40, r = 1 + 0.02 * (i % 40);
        spiral.AddXYZ(r * std::cos(a), r * std::sin(a), 0);
    }
    // Rounding in sin and cos can leave the last point slightly off the first.
    spiral.Close();
    for (const CLoop3D* loop : {&bowTie, &collinear, &twoPoints, &spiral}) {
        for (bool preferOwn : {false, true}) {
            CRecordingReporter reporter;
            CScopedReporter installed(reporter);
            CTessellationScope scope;
            // The return value is left open here, since these loops may succeed or fail. What
            // counts is that the call ends, gives no degenerate facet and reports at most once.
            scope.TessellateLoop(*loop, nullptr, preferOwn);
            for (int i = 0; i < scope.Result().GetSize(); ++i)
                EXPECT_FALSE(scope.Result().GetAt(i)->IsDegenerate());
            EXPECT_LE(reporter.messages.size(), 1u);
        }
    }
    CFacet3DArray facets;
    // Loops without area must be refused and must add nothing to the caller's array.
    EXPECT_FALSE(collinear.Triangulate(facets));
    EXPECT_FALSE(twoPoints.Triangulate(facets));
    EXPECT_TRUE(facets.IsEmpty());
}
