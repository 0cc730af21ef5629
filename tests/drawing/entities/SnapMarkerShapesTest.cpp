// The snap and tracking marker shapes read from their DXF file.

#include "drawing/entities/SnapMarkerShapes.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string Write(const TestFolder& folder, const char* name, const std::string& text)
{
    const std::string path = folder / name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(path) << text;
    return path;
}

// DXF text alternates a group code line and a value line: 0 carries the entity type, 8 the layer.
// The groups passed in must end with a newline, because the next entity is joined on directly.
std::string Entity(const char* type, const char* layer, const std::string& groups)
{
    return std::string("0\n") + type + "\n8\n" + layer + "\n" + groups;
}

TEST(SnapMarkers, OnlyLineWorkIsTakenOnTheFilesLayers)
{
    TestFolder folder;
    // Six entities: the POINT and the TEXT are skipped, which leaves two lines, a circle and an
    // arc, in file order.
    const std::string text =
        "0\nSECTION\n2\nENTITIES\n" + Entity("LINE", "1", "10\n0\n20\n0\n11\n3\n21\n0\n") +
        Entity("POINT", "7", "10\n1\n20\n1\n") + Entity("LINE", "2", "62\n256\n10\n0\n20\n0\n11\n0\n21\n3\n") +
        Entity("TEXT", "9", "10\n0\n20\n0\n40\n1\n1\nHello\n") + Entity("CIRCLE", "1", "62\n3\n10\n0\n20\n0\n40\n2\n") +
        Entity("ARC", "2", "10\n0\n20\n0\n40\n2\n50\n0\n51\n90\n") + "0\nENDSEC\n0\nEOF\n";
    CTLXCurves markers;
    ASSERT_EQ(LoadSnapMarkerShapes(markers, Write(folder, "markers.dxf", text).c_str()), 1);
    // Layers 7 and 9 carry just the skipped entities, so they must not be counted.
    EXPECT_EQ(markers.GetLayers().GetCount(), 2);
    ASSERT_EQ(markers.GetCount(), 4);
    EXPECT_EQ(markers.GetItem(0)->GetKind(), CTLXCurve::kLine);
    EXPECT_EQ(markers.GetItem(0)->GetColor(), -1) << "no colour group: by layer";
    EXPECT_EQ(markers.GetItem(1)->GetColor(), 7) << "256 becomes 7";
    EXPECT_EQ(markers.GetItem(2)->GetKind(), CTLXCurve::kCircle);
    EXPECT_EQ(markers.GetItem(2)->GetColor(), 3);
    EXPECT_EQ(markers.GetItem(3)->GetKind(), CTLXCurve::kArc);
    // A curve holds a layer index, so the name from the file is looked up through the list.
    EXPECT_EQ(markers.GetLayerName(markers.GetItem(3)->GetLayer()), "2");
}

TEST(SnapMarkers, MissingFileIsReportedAndChangesNothing)
{
    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    CTLXCurves markers;
    // This circle is here to show that a failed load doesn't empty the list first.
    markers.AddNew()->SetCircle(0, 0, 1);
    EXPECT_EQ(LoadSnapMarkerShapes(markers, "/no/such/OSMarkers.dxf"), 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text.str(), "Impossible to open file /no/such/OSMarkers.dxf");
    EXPECT_EQ(markers.GetCount(), 1);
}

}  // namespace
