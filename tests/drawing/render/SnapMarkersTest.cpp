#include "drawing/render/SnapMarkers.h"

#include "RenderFixture.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const std::string kMarkerFile = std::string(VELMORA_TEST_DATA_DIR) + "/../../res/OSMarkers.dxf";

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
        EXPECT_GE(ink.left, s.X(0) - 12) << type;
        EXPECT_LE(ink.right, s.X(0) + 12) << type;
    }
    RenderSurface tracking(40, 40);
    DrawTrackingMarker(*tracking.dc, tracking.view, markers, 0, 0, 6, "Tracking", RgbColor(0, 0, 255));
    EXPECT_GT(FindInk(tracking.Pixels(), kWhite).count, 5);
}

std::string Write(const TestFolder& folder, const char* name, const std::string& text)
{
    const std::string path = folder / name;
    std::ofstream(path) << text;
    return path;
}

std::string Entity(const char* type, const char* layer, const std::string& groups)
{
    return std::string("0\n") + type + "\n8\n" + layer + "\n" + groups;
}

TEST(SnapMarkers, OnlyLineWorkIsTakenOnTheFilesLayers)
{
    TestFolder folder;
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n" + Entity("LINE", "1", "10\n0\n20\n0\n11\n3\n21\n0\n") +
        Entity("POINT", "7", "10\n1\n20\n1\n") + Entity("LINE", "2", "62\n256\n10\n0\n20\n0\n11\n0\n21\n3\n") +
        Entity("TEXT", "9", "10\n0\n20\n0\n40\n1\n1\nHello\n") + Entity("CIRCLE", "1", "62\n3\n10\n0\n20\n0\n40\n2\n") +
        Entity("ARC", "2", "10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n") + "0\nENDSEC\n0\nEOF\n";
    CTLXCurves markers;
    ASSERT_EQ(LoadSnapMarkerShapes(markers, Write(folder, "markers.dxf", text).c_str()), 1);
    EXPECT_EQ(markers.GetLayers().GetCount(), 2);
    ASSERT_EQ(markers.GetCount(), 4);
    EXPECT_EQ(markers.GetItem(0)->GetKind(), CTLXCurve::kLine);
    EXPECT_EQ(markers.GetItem(0)->GetColor(), -1) << "no colour group: by layer";
    EXPECT_EQ(markers.GetItem(1)->GetColor(), 7) << "256 becomes 7";
    EXPECT_EQ(markers.GetItem(2)->GetKind(), CTLXCurve::kCircle);
    EXPECT_EQ(markers.GetItem(2)->GetColor(), 3);
    EXPECT_EQ(markers.GetItem(3)->GetKind(), CTLXCurve::kArc);
    EXPECT_EQ(markers.GetLayerName(markers.GetItem(3)->GetLayer()), "2");
}

TEST(SnapMarkers, MissingFileIsReportedAndChangesNothing)
{
    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    CTLXCurves markers;
    markers.AddNew()->SetCircle(0, 0, 1);
    EXPECT_EQ(LoadSnapMarkerShapes(markers, "/no/such/OSMarkers.dxf"), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text.str(), "Impossible to open file /no/such/OSMarkers.dxf");
    EXPECT_EQ(markers.GetCount(), 1);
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
    EXPECT_NEAR(ink.left, s.X(-r * 0.5), 2);
    EXPECT_NEAR(ink.right, s.X(r * 0.5), 2);
    EXPECT_GE(ink.bottom, s.Y(r * 0.8660254) - 2) << "nothing below the two arcs";
    EXPECT_LE(ink.bottom, s.Y(r * 0.8660254) + 2);
}

}  // namespace
