/*
 * Checks the reference grids of the 3D scene: where their lines fall, how far they reach, and how
 * stored settings get to them and back to the ini file. The tests that build grids first put a box
 * into the scene and compute the view box, then call BuildGrids and read what it leaves behind.
 * Grid(0) is the xy grid, Grid(1) the xz grid and Grid(2) the yz grid, held as pairs of crease
 * start and end points. Line positions are compared exactly, which works because they are whole
 * numbers.
 */
#include "view3d/Scene3D.h"
#include "view3d/ViewSettings3D.h"

#include "core/IniFile.h"

#include "../support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

// Gathers the fixed coordinate of the lines that run one way. The set drops duplicates, so a
// doubled line would show only in the segment count.
std::set<double> LinesAt(const CPolyline3D& grid, bool parallelToY)
{
    std::set<double> at;
    for (int i = 0; i < grid.m_creaseStarts.GetSize(); ++i) {
        const CPoint3D& a = *grid.m_creaseStarts.GetAt(i);
        const CPoint3D& b = *grid.m_creaseEnds.GetAt(i);
        if (parallelToY && a.x == b.x)
            at.insert(a.x);
        if (!parallelToY && a.y == b.y)
            at.insert(a.y);
    }
    return at;
}

// Both ends are included; the 1e-9 keeps the last value if repeated addition overshoots a little.
// The step must be positive, or the loop does not end.
std::set<double> Steps(double from, double to, double step)
{
    std::set<double> values;
    for (double v = from; v <= to + 1e-9; v += step)
        values.insert(v);
    return values;
}

// The box gives min and max for x, then y, then z. It is set directly, so no geometry is needed,
// and it must be in place before ComputeViewBox runs.
void SetViewBox(CScene3D& scene, const CBox3D& box)
{
    scene.m_box = box;
    scene.ComputeViewBox(false);
}

}  // namespace

TEST(SceneGrids, DefaultsOnAThousandMillimetreBoxGiveTheLinesAndExtentsOfTheSettings)
{
    CScene3D scene;
    SetViewBox(scene, {0, 1000, 0, 1000, 0, 100});
    scene.BuildGrids();

    const CPolyline3D& xy = scene.Grid(0);
    // With both ends counted, x from -50 to 1200 gives 1250 / 50 + 1 = 26 lines, and y from -200
    // to 1200 gives 1400 / 50 + 1 = 29.
    EXPECT_EQ(xy.m_creaseStarts.GetSize(), 26 + 29);
    EXPECT_EQ(LinesAt(xy, true), Steps(-50, 1200, 50));
    EXPECT_EQ(LinesAt(xy, false), Steps(-200, 1200, 50));
    for (int i = 0; i < xy.m_creaseStarts.GetSize(); ++i)
        EXPECT_EQ(xy.m_creaseStarts.GetAt(i)->z, -40);
    // Lines parallel to y run from y_lo to y_hi.
    EXPECT_EQ(xy.m_creaseStarts.GetAt(0)->y, -200);
    EXPECT_EQ(xy.m_creaseEnds.GetAt(0)->y, 1200);
    EXPECT_EQ(xy.m_color, 12632256u);
    EXPECT_EQ(xy.m_colouredLines, 1);

    const CPolyline3D& xz = scene.Grid(1);
    double zLo = 1e9, zHi = -1e9;
    for (int i = 0; i < xz.m_creaseStarts.GetSize(); ++i) {
        zLo = std::min({zLo, xz.m_creaseStarts.GetAt(i)->z, xz.m_creaseEnds.GetAt(i)->z});
        zHi = std::max({zHi, xz.m_creaseStarts.GetAt(i)->z, xz.m_creaseEnds.GetAt(i)->z});
        EXPECT_EQ(xz.m_creaseStarts.GetAt(i)->y, 0);
    }
    // The z lines are laid out from the offset -40, not from 0: -40 - 3 * 50 = -190 and -40 + 6 *
    // 50 = 260.
    EXPECT_EQ(zLo, -190);
    EXPECT_EQ(zHi, 260);
    EXPECT_EQ(xz.m_creaseStarts.GetSize(), 26 + 10);  // z = -190 .. 260
    const CPolyline3D& yz = scene.Grid(2);
    EXPECT_EQ(yz.m_creaseStarts.GetSize(), 29 + 10);
    EXPECT_EQ(yz.m_creaseStarts.GetAt(0)->x, 0);
}

TEST(SceneGrids, AnOffsetShiftsTheLinesAndTruncatesTowardIt)
{
    // (-50 - 25) / 50 = -1.5 is cut to -1, which gives 25 - 50 = -25; rounding down would give
    // -75.
    EXPECT_EQ(SnapToGridStep(-50, 50, 25), -25);
    EXPECT_EQ(SnapToGridStep(-190.5, 50, -40), -190);
    // 1e300 / 10 does not fit a 32-bit step count, so the count stops at the largest int32.
    EXPECT_EQ(SnapToGridStep(1e300, 10, 0), 10.0 * std::numeric_limits<int32_t>::max());
    CScene3D scene;
    SetViewBox(scene, {0, 1000, 0, 1000, 0, 100});
    scene.m_view.xGridOffset = 25;
    scene.BuildGrids();
    const std::set<double> xs = LinesAt(scene.Grid(0), true);
    EXPECT_EQ(*xs.begin(), -25);
    EXPECT_EQ(xs.count(75), 1u);
    EXPECT_EQ(xs.count(0), 0u);
}

TEST(SceneGrids, StoredStepsAreClampedAndNoStoredValueMakesAnEndlessGrid)
{
    TestFolder folder;
    CIniFile ini((folder / "v.ini").c_str(), 1);
    ini.WriteString("CDati3DView", "xGridStep", "0");
    ini.WriteString("CDati3DView", "yGridStep", "nan");
    ini.WriteString("CDati3DView", "zGridStep", "-5");
    ini.WriteString("CDati3DView", "xGridOffset", "1e300");
    ini.WriteString("CDati3DView", "zGridOffset", "inf");
    CViewSettings3D settings;
    settings.Load(ini);
    // Zero and negative steps rise to the lower limit 10, and 1000 falls to the upper limit 500.
    // The nan and inf entries are not clamped but give way to the defaults 50 and -40.
    EXPECT_EQ(settings.xGridStep, 10);
    EXPECT_EQ(settings.yGridStep, 50);
    EXPECT_EQ(settings.zGridStep, 10);
    EXPECT_EQ(settings.zGridOffset, -40);
    EXPECT_EQ(CViewSettings3D::ClampGridStep(1000), 500);

    CScene3D scene;
    scene.m_view = settings;
    SetViewBox(scene, {0, 1000, 0, 1000, 0, 100});
    scene.BuildGrids();  // an offset of 1e300 no longer moves by a step
    // Twice the limit, because a grid holds lines in two directions.
    EXPECT_LE(scene.Grid(0).m_creaseStarts.GetSize(), 2 * CScene3D::kMaxGridLines);
    scene.m_view.yGridStep = 0;  // set by hand, not through the settings
    // This zero has not passed the clamp in Load, so BuildGrids has to bound the line count
    // itself.
    scene.BuildGrids();
    EXPECT_LE(scene.Grid(0).m_creaseStarts.GetSize(), 2 * CScene3D::kMaxGridLines);
}

TEST(SceneGrids, TheSettingsGoBackToTheirFileWithTheLastAutomaticOffset)
{
    TestFolder folder;
    CIniFile ini((folder / "v.ini").c_str(), 1);
    ini.WriteInt("CDati3DView", "DRAW_ALSO_X_MIRROR", 1);
    ini.WriteDouble("CDati3DView", "xGridStep", 25);
    {
        // The scene works on ini through the pointer, so ini must outlive it. The block destroys
        // the scene before the values are read back.
        CScene3D scene(&ini);
        EXPECT_EQ(scene.m_mirror, 1);
        EXPECT_EQ(scene.m_view.xGridStep, 25);
        CScene3DGroup* group = scene.m_groups.AddNew();
        CPolyline3D* part = group->m_polylines.AddNew();
        part->m_vertices.AddXYZ(0, 0, -12);
        part->m_vertices.AddXYZ(10, 10, 30);
        part->m_vertices.AddXYZ(10, 0, 0);
        scene.SetMirror(0);
        scene.UpdateBounds();
        // The lowest vertex, z = -12, becomes the grid offset.
        EXPECT_EQ(scene.m_view.zGridOffset, -12);
    }
    EXPECT_EQ(ini.GetDouble("CDati3DView", "zGridOffset", 0), -12);
    EXPECT_EQ(ini.GetInt("CDati3DView", "DRAW_ALSO_X_MIRROR", -1), 0);
    // The test never sets this key, so finding it shows that defaults are written out too; the
    // fallback 0 would fail the check.
    EXPECT_EQ(ini.GetInt("CDati3DView", "xyRGBGrid", 0), 12632256);
    EXPECT_EQ(ini.GetString("CDati3DView", "xGridStep", "").str(), "25.00000000");
}

TEST(SceneGrids, ThePlanFollowsTheXYGridOrLiesUnderTheSceneAndMirrorReachesTheGrids)
{
    CScene3D scene;
    CScene3DGroup* plans = scene.m_groups.AddNew();
    CTexture3D* tile = plans->m_planes.AddNew()->AddNewTexture();
    tile->SetCorners({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    SetViewBox(scene, {0, 100, 0, 100, 5, 20});
    scene.m_view.zGridOffset = -30;
    scene.BuildGrids();
    // The linked plan lies one below the grid, -30 - 1 = -31. Unlinked, it lies one below the box
    // instead, 5 - 1 = 4.
    EXPECT_EQ(tile->Corner(2).z, -31);
    scene.m_view.linkWingplanToXYGrid = 0;
    scene.BuildGrids();
    EXPECT_EQ(tile->Corner(3).z, 4);

    scene.SetMirror(1);
    // SetMirror has to reach the grids without a rebuild, and the rebuild that follows must not
    // reset the flag.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(scene.Grid(axis).m_mirror, 1);
    scene.BuildGrids();
    EXPECT_EQ(scene.Grid(0).m_mirror, 1);
}
