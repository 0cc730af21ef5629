/*
 * Checks binary STL output byte by byte, and the solid meshes that feed it. The export tests fill
 * m_solids, write into a temporary folder and read the file back. A file has an 80-byte header of
 * spaces and 50 bytes per facet; the Standard layout puts one total count after the header, while
 * Exchange puts a count before each solid's facets. A refused or failed write must return false,
 * give one message and leave an older file as it was. The remaining tests cover the point-inside
 * check, mirroring, copying and moving of the meshes.
 */
#include "view3d/StlExporter.h"

#include "AdmeshCheck.h"
#include "SolidFixtures.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include "core/Transform3D.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>

namespace {

// Facet records are 50 bytes long, so a value can sit at an address not aligned for a 4-byte read;
// memcpy copes with that. The bytes are taken in host order, which matches STL's little-endian
// order only on a little-endian machine. There is no bounds check, so the tests assert the file
// size first.
uint32_t U32At(const std::string& bytes, size_t offset)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

float F32At(const std::string& bytes, size_t offset)
{
    float v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

// The list keeps the solid; the returned pointer is for changing it afterwards. The cube has edge
// 10 and volume 1000, and x shifts it, so cubes at 0 and 20 leave a gap of 10 and count as two
// parts.
CSolidMesh* AddCubeSolid(CSolidMeshList& solids, const char* name, double x)
{
    CSolidMesh* solid = solids.AddNew();
    solid->m_name = name;
    AddBox(solid->m_facets, {x, 0, 0}, {10, 10, 10});
    return solid;
}

} // namespace

TEST(StlExporter, EmptyListGivesHeaderAndStandardCount)
{
    TestFolder folder;
    CStlExporter exporter;
    ASSERT_TRUE(exporter.WriteFile((folder / "x.stl").c_str(), StlLayout::Exchange));
    // Without a solid there is no count to write in the Exchange layout, so the header is all that
    // remains.
    EXPECT_EQ(ReadBytes(folder / "x.stl"), std::string(80, ' '));
    ASSERT_TRUE(exporter.WriteFile((folder / "s.stl").c_str(), StlLayout::Standard));
    EXPECT_EQ(ReadBytes(folder / "s.stl"), std::string(80, ' ') + std::string(4, '\0'));
}

TEST(StlExporter, OneCubeIsTheSameStandardFileInBothLayouts)
{
    TestFolder folder;
    CStlExporter exporter;
    AddCubeSolid(exporter.m_solids, "Cube", 0);
    ASSERT_TRUE(exporter.WriteFile((folder / "s.stl").c_str(), StlLayout::Standard));
    ASSERT_TRUE(exporter.WriteFile((folder / "x.stl").c_str(), StlLayout::Exchange));
    const std::string bytes = ReadBytes(folder / "s.stl");
    // 80 for the header + 4 for the count + 12 * 50 for the facets = 684.
    ASSERT_EQ(bytes.size(), 684u);
    EXPECT_EQ(bytes, ReadBytes(folder / "x.stl"));
    EXPECT_EQ(bytes.substr(0, 80), std::string(80, ' '));
    EXPECT_EQ(U32At(bytes, 80), 12u);
    for (size_t r = 0; r < 12; ++r) {
        const size_t at = 84 + 50 * r;
        // A record is 12 bytes of normal, 36 of corners and 2 closing bytes, which stay zero.
        EXPECT_EQ(bytes.substr(at + 48, 2), std::string(2, '\0'));
        const float nx = F32At(bytes, at), ny = F32At(bytes, at + 4), nz = F32At(bytes, at + 8);
        EXPECT_FLOAT_EQ(nx * nx + ny * ny + nz * nz, 1.0f);
    }
    // The first facet lies on x = 0 and faces -x.
    EXPECT_EQ(F32At(bytes, 84), -1.0f);
    EXPECT_EQ(F32At(bytes, 84 + 12), 0.0f);

    ExpectOneClosedPart(folder / "s.stl", 12, 1000.0);
}

TEST(StlExporter, TwoCubesInEachLayout)
{
    TestFolder folder;
    CStlExporter exporter;
    AddCubeSolid(exporter.m_solids, "A", 0);
    AddCubeSolid(exporter.m_solids, "B", 20);
    ASSERT_TRUE(exporter.WriteFile((folder / "s.stl").c_str(), StlLayout::Standard));
    ASSERT_TRUE(exporter.WriteFile((folder / "x.stl").c_str(), StlLayout::Exchange));
    const std::string standard = ReadBytes(folder / "s.stl");
    const std::string exchange = ReadBytes(folder / "x.stl");
    // 84 + 24 * 50 = 1284; the second count makes the Exchange file 4 bytes longer, 1288.
    ASSERT_EQ(standard.size(), 1284u);
    EXPECT_EQ(U32At(standard, 80), 24u);
    ASSERT_EQ(exchange.size(), 1288u);
    EXPECT_EQ(U32At(exchange, 80), 12u);
    // The first solid ends at 84 + 12 * 50 = 684, where the second count sits. The facets after it
    // match those found 4 bytes earlier in the Standard file.
    EXPECT_EQ(U32At(exchange, 684), 12u);
    EXPECT_EQ(exchange.substr(688), standard.substr(684));

    const AdmeshReport report = RunAdmesh(folder / "s.stl");
    EXPECT_EQ(report.exitCode, 0) << report.text;
    EXPECT_EQ(report.facets, 24);
    EXPECT_EQ(report.parts, 2);
    EXPECT_EQ(report.disconnected, 0);
    EXPECT_EQ(report.backwardsEdges, 0);
    EXPECT_EQ(report.reversed, 0);
    EXPECT_NEAR(report.volume, 2000.0, 0.01);
    // The exchange layout's second count breaks the standard size rule.
    const AdmeshReport refused = RunAdmesh(folder / "x.stl");
    EXPECT_EQ(refused.exitCode, 1) << refused.text;
    EXPECT_NE(refused.text.find("has the wrong size"), std::string::npos) << refused.text;
}

TEST(StlExporter, NormalTooShortForADirectionIsWrittenAsZero)
{
    TestFolder folder;
    CStlExporter exporter;
    CSolidMesh* solid = exporter.m_solids.AddNew();
    // Two equal corners make the cross product exactly zero.
    solid->m_facets.AddNew()->SetCorners({0, 0, 0}, {0, 0, 0}, {10, 0, 0});
    // Not degenerate, but its cross product (1e-11) is too short to normalise.
    solid->m_facets.AddNew()->SetCorners({0, 0, 0}, {1, 0, 0}, {0, 1e-11, 0});
    ASSERT_TRUE(exporter.WriteFile((folder / "d.stl").c_str(), StlLayout::Standard));
    const std::string bytes = ReadBytes(folder / "d.stl");
    ASSERT_EQ(bytes.size(), 84u + 100);
    // Both facets stay in the file, and their normals are compared as bytes, so a NaN or a
    // negative zero would fail too. The second record starts at 84 + 50 = 134.
    EXPECT_EQ(bytes.substr(84, 12), std::string(12, '\0'));
    EXPECT_EQ(bytes.substr(134, 12), std::string(12, '\0'));
}

TEST(StlExporter, UnwritableCornersAreRefusedAndTheOldFileStays)
{
    // 1e308 is finite as a double but far above the float limit of about 3.4e38, so an STL file
    // cannot hold it.
    const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(), 1e308};
    for (double value : bad) {
        SCOPED_TRACE(value);
        TestFolder folder;
        const std::string path = folder / "old.stl";
        WriteBytes(path, "old contents");
        CStlExporter exporter;
        AddCubeSolid(exporter.m_solids, "Good", 0);
        // The bad solid comes second: the good one ahead of it must not let a partial file
        // through, and the message has to name the right solid.
        CSolidMesh* solid = AddCubeSolid(exporter.m_solids, "Wing", 20);
        solid->m_facets.GetAt(5)->SetCorner(1, {value, 0, 0});
        CRecordingReporter reporter;
        // Declared after reporter, so it is destroyed first and does not outlive the object it
        // refers to.
        CScopedReporter scope(reporter);
        EXPECT_FALSE(exporter.WriteFile(path.c_str(), StlLayout::Standard));
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_GE(reporter.messages[0].text.Find("'Wing'"), 0);
        EXPECT_EQ(ReadBytes(path), "old contents");
        // One directory entry means that old.stl is alone and no temporary file stays behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

TEST(StlExporter, WriteFailureGivesOneMessageAndKeepsTheOldFile)
{
    TestFolder folder;
    const std::string path = folder / "old.stl";
    WriteBytes(path, "old contents");
    CStlExporter exporter;
    AddCubeSolid(exporter.m_solids, "Cube", 0);
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    {
        // The cube needs 684 bytes, so the write cannot finish. The limit ends with the block,
        // which leaves the missing folder as the cause of the second failure.
        FileSizeLimit disk(300);
        EXPECT_FALSE(exporter.WriteFile(path.c_str(), StlLayout::Standard));
    }
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_FALSE(exporter.WriteFile((folder / "missing/x.stl").c_str(), StlLayout::Standard));
    EXPECT_EQ(reporter.messages.size(), 2u);
}

TEST(SolidMesh, PointInsideByRaysAndBox)
{
    CSolidMesh cube;
    AddCube(cube.m_facets);
    // From the centre every ray crosses a face on the diagonal its two facets share.
    EXPECT_TRUE(cube.IsPointInside({5, 5, 5}));
    EXPECT_TRUE(cube.IsPointInside({1, 9, 2}));
    EXPECT_FALSE(cube.IsPointInside({15, 5, 5}));

    // An L: two boxes side by side and one on top of the first.
    CSolidMesh l;
    // Facets coincide where the boxes touch, as with the two walls at x = 10, so a ray can cross
    // two at the same place.
    AddBox(l.m_facets, {0, 0, 0}, {10, 10, 10});
    AddBox(l.m_facets, {0, 0, 10}, {10, 10, 10});
    AddBox(l.m_facets, {10, 0, 0}, {10, 10, 10});
    EXPECT_TRUE(l.IsPointInside({15, 5, 5}));
    // This point is within the bounds, where x and z both run from 0 to 20, but in the open corner
    // of the L, so a bounding box alone cannot settle it.
    EXPECT_FALSE(l.IsPointInside({15, 5, 15}));
}

TEST(SolidMesh, MirrorTwiceWithSwapRestoresTheSolid)
{
    CSolidMesh solid;
    AddBox(solid.m_facets, {1, 2, 3}, {4, 5, 6});
    CSolidMesh original;
    original.m_facets.CopyFrom(solid.m_facets);
    // Negating y alone would reverse the winding and turn the normals inward; the swap of corners
    // undoes that.
    solid.Mirror(true);
    // The y range 2..7 becomes -7..-2.
    EXPECT_EQ(solid.GetBounds().maxY, -2.0);
    // Still facing outward: the x = 1 face keeps its -x normal.
    EXPECT_EQ(solid.m_facets.GetAt(0)->GetNormal().x, -1.0);
    solid.Mirror(true);
    for (int i = 0; i < solid.m_facets.GetSize(); ++i) {
        for (int c = 0; c < 3; ++c) {
            // Corners are compared index by index, so the second swap must also restore their
            // order. Exact equality holds because negating a double loses nothing.
            ASSERT_EQ(solid.m_facets.GetAt(i)->Corner(c).x, original.m_facets.GetAt(i)->Corner(c).x);
            ASSERT_EQ(solid.m_facets.GetAt(i)->Corner(c).y, original.m_facets.GetAt(i)->Corner(c).y);
        }
    }
}

TEST(SolidMeshList, CopyKeepsNameAndCornersAndTransformMovesAll)
{
    CSolidMeshList solids;
    CSolidMesh source;
    source.m_name = "Root";
    AddCube(source.m_facets);
    CSolidMesh* copy = solids.AddCopy(source);
    EXPECT_EQ(copy->m_name, CString("Root"));
    EXPECT_EQ(copy->m_facets.GetSize(), 12);
    CTransform3D move;
    move.Translate(0, 100, 0, false);
    solids.TransformAll(move);
    EXPECT_EQ(copy->GetBounds().minY, 100.0);
    // The copy moved and the source did not, so the list holds facets of its own.
    EXPECT_EQ(source.GetBounds().minY, 0.0);
}
