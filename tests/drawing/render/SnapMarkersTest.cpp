/*
 * Loads the snap marker shapes from a DXF file into an entity set, paints them through the drawing
 * calls and judges the bitmaps by the box and count of their ink. The shapes have to be loaded
 * first, since both drawing calls look them up in that set.
 */
#include "drawing/render/SnapMarkers.h"

#include "drawing/entities/SnapMarkerShapes.h"

#include "RenderFixture.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"


#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kMarkerFile = std::string(VELMORA_TEST_DATA_DIR) + "/../../res/OSMarkers.dxf";

// Single bits from 1 to 65536. The loop below turns each into a decimal layer name, so 0x10000 is
// looked up as layer "65536".
const int kSnapTypes[] = {0x1,   0x2,   0x4,    0x8,    0x10,   0x20,   0x40,    0x80,   0x100,
                          0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000};

TEST(SnapMarkers, TheProgramsMarkerFileHasAShapePerSnapType)
{
    CTLXCurves markers;
    ASSERT_EQ(LoadSnapMarkerShapes(markers, kMarkerFile.c_str()), 1);
    bool found = false;
    markers.GetLayers().FindIndexByName("0", found);
    EXPECT_FALSE(found) << "no layer the file does not use";
    for (int type : kSnapTypes) {
        markers.GetLayers().FindIndexByName(CString::Formatted("%i", type), found);
        EXPECT_TRUE(found) << type;
        RenderSurface s(40, 40);
        DrawSnapMarker(*s.dc, s.view, markers, type, 0, 0, 10, RgbColor(255, 0, 0), nullptr, 0);
        const InkBox ink = FindInk(s.Pixels(), kWhite);
        EXPECT_GT(ink.count, 10) << type;
        // The surface is 40 pixels wide with the world origin at column 20, so a marker of size 10
        // has to stay within columns 8 to 32.
        EXPECT_GE(ink.left, s.X(0) - 12) << type;
        EXPECT_LE(ink.right, s.X(0) + 12) << type;
    }
    RenderSurface tracking(40, 40);
    DrawTrackingMarker(*tracking.dc, tracking.view, markers, 0, 0, 6, "Tracking", RgbColor(0, 0, 255));
    EXPECT_GT(FindInk(tracking.Pixels(), kWhite).count, 5);
}

TEST(SnapMarkers, ExtendedIntersectionsDrawTheirShorterTrackingArcs)
{
    CTLXCurves markers;
    ASSERT_EQ(LoadSnapMarkerShapes(markers, kMarkerFile.c_str()), 1);
    RenderSurface s;
    // Two arcs about (0, 0) of radius 50 extended to the point at 90 degrees,
    // from 60 and from 120 degrees: each along the shorter way.
    const double r = 50;
    CSnapExtension extensions[2];
    extensions[0].isArc = true;
    extensions[0].origin = CPoint2D(r * 0.5, r * 0.8660254);
    extensions[1].isArc = true;
    extensions[1].origin = CPoint2D(-r * 0.5, r * 0.8660254);
    DrawSnapMarker(*s.dc, s.view, markers, 0x100, 0, r, 6, RgbColor(255, 0, 0), extensions, 2);
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    // Scale 1 on a 200 by 160 surface puts the arc ends at columns 75 and 125, near row 37. An arc
    // taking the long way round would reach columns 50 and 150 and row 130, so these bounds tell
    // the two ways apart.
    EXPECT_NEAR(ink.left, s.X(-r * 0.5), 2);
    EXPECT_NEAR(ink.right, s.X(r * 0.5), 2);
    EXPECT_GE(ink.bottom, s.Y(r * 0.8660254) - 2) << "nothing below the two arcs";
    EXPECT_LE(ink.bottom, s.Y(r * 0.8660254) + 2);
}

}  // namespace
