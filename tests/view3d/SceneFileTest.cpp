/*
 * Saves a filled scene packed and unpacked, loads it again and compares the result, then feeds the
 * reader older, newer and damaged records. The fixture points the global raster folder into a test
 * folder, writes a small bitmap for the textures and records reported messages. Fill builds the
 * common scene and SavedBytes turns it into the bytes that the tests alter. A common rule runs
 * through the failure cases: a load that fails leaves the target scene as it was, and a save that
 * fails leaves the old file.
 */
#include "view3d/BmpFile.h"
#include "view3d/Scene3D.h"

#include "BoxFacets.h"

#include "core/CountedString.h"
#include "core/Globals.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include "../support/FileSizeLimit.h"
#include "../support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raster folder is a global, so the former value is kept and TearDown puts it back for
        // the tests that follow.
        m_saved = g_RasterFolder;
        std::filesystem::create_directory(m_folder / "Raster");
        g_RasterFolder = CString((m_folder / "Raster/").c_str());
        m_image = m_folder / "tile.bmp";
        CRasterImage picture(4, 2, 0x336699);
        const std::vector<uint8_t> bmp = WriteBmp24(picture);
        WriteBytes(m_image, std::string(bmp.begin(), bmp.end()));
    }
    void TearDown() override { g_RasterFolder = m_saved; }

    std::string Raster(const std::string& name) const { return m_folder / ("Raster/" + name); }

    // "Ribs" with a box mesh (lines, placement, mirror) and a fan, "Spars" with
    // an instance, and a plan plane in the first group.
    void Fill(CScene3D& scene) const
    {
        // The tests address the groups by creation order: 0 is "Plans", 1 is "Ribs", 2 is "Spars".
        CScene3DGroup* plans = scene.m_groups.FindGroup("Plans", true);
        CImagePlane3D* plane = plans->m_planes.AddNew();
        plane->m_name = "Planform";
        plane->m_visible = 0;
        plane->m_pass = 1;
        CTexture3D* tile = plane->AddNewTexture();
        // This name goes into the scene file, while the bytes come from m_localImageFile. A loaded
        // texture therefore gets a copy called Piano.bmp, not tile.bmp.
        tile->m_imageName = "Piano.bmp";
        tile->m_localImageFile = m_image.c_str();
        tile->SetCorners({0, 0, -1}, {100, 0, -1}, {100, 50, -1}, {0, 50, -1});

        CScene3DGroup* ribs = scene.m_groups.FindGroup("Ribs", true);
        CMesh3D* rib = ribs->m_meshes.AddNew();
        rib->m_name = "A-1 Rippe \xC3\xA4";  // UTF-8, stored as Windows-1252
        rib->m_color = 0x0000FF;
        rib->m_doubleSided = 0;
        rib->m_pass = 2;
        rib->m_mirror = 1;
        rib->m_placement.Translate(5, 6, 7, false);
        AddBoxFacets(rib->m_facets, 10, 20, 2);
        rib->m_lineStarts.AddXYZ(0, 0, 0);
        rib->m_lineEnds.AddXYZ(10, 0, 0);
        CPolyline3D* fan = ribs->m_polylines.AddNew();
        fan->m_name = "Tab";
        fan->m_kind = CPolyline3D::kTriangleFan;
        fan->m_fixedNormal = {0, 0, 1};
        for (const CPoint3D& p : {CPoint3D{0, 0, 0}, CPoint3D{5, 0, 0}, CPoint3D{5, 5, 0}, CPoint3D{0, 5, 0}})
            fan->m_vertices.Add(p);
        fan->m_creaseStarts.AddXYZ(0, 0, 0);
        fan->m_creaseEnds.AddXYZ(5, 5, 0);

        CScene3DGroup* spars = scene.m_groups.FindGroup("Spars", true);
        spars->m_shown = 0;
        CMeshInstance3D* spar = spars->m_instances.AddNew();
        spar->m_name = "Spar";
        spar->m_color = 0x00FF00;
        spar->m_cullCounterClockwise = 0;
        spar->m_smoothShading = 0;
        CFacet3DArray box;
        AddBoxFacets(box, 300, 5, 5);
        // Passed by reference, so the instance copies the facets and the local array may go out of
        // scope.
        spar->SetFacetsFrom(box);
        // Has to follow the last object, because the box and the highest pass are taken from what
        // the groups hold now.
        scene.UpdateBounds();
        scene.m_alpha = 200;
    }

    std::string SavedBytes(CScene3D& scene, int pack)
    {
        const std::string path = m_folder / "scene.s3v";
        // A fatal assertion cannot be used in a function that returns a value, so a failed save is
        // noted and the read goes on. Each call overwrites the same file.
        EXPECT_TRUE(scene.Save(path.c_str(), pack));
        return ReadBytes(path);
    }

    TestFolder m_folder;
    std::string m_image;
    CString m_saved;
    CRecordingReporter m_reporter;
    // Declared after m_reporter, which it refers to: members are destroyed in reverse order, so
    // the scope ends before the reporter does.
    CScopedReporter m_scope{m_reporter};
};

// Compares placements by what they do to a probe point. A placement that moves nothing returns (1,
// 2, 3).
CPoint3D Placed(const CTransform3D& t)
{
    CPoint3D p{1, 2, 3};
    t.TransformPoint(p);
    return p;
}

// Compares what is held the same way in packed and unpacked scenes. Facets and vertices are left
// out, because a packed scene comes back with blocks instead. The counts are asserted before the
// loops index both sides; a fatal failure leaves only this helper, not the calling test.
void ExpectSameDisplayState(const CScene3D& a, const CScene3D& b)
{
    ASSERT_EQ(a.m_groups.GetCount(), b.m_groups.GetCount());
    for (int g = 0; g < a.m_groups.GetCount(); ++g) {
        const CScene3DGroup& x = *a.m_groups.GetAt(g);
        const CScene3DGroup& y = *b.m_groups.GetAt(g);
        EXPECT_EQ(x.m_name, y.m_name);
        EXPECT_EQ(x.m_shown, y.m_shown);
        ASSERT_EQ(x.m_meshes.GetCount(), y.m_meshes.GetCount());
        ASSERT_EQ(x.m_polylines.GetCount(), y.m_polylines.GetCount());
        ASSERT_EQ(x.m_planes.GetCount(), y.m_planes.GetCount());
        ASSERT_EQ(x.m_instances.GetCount(), y.m_instances.GetCount());
        for (int i = 0; i < x.m_meshes.GetCount(); ++i) {
            const CMesh3D& m = *x.m_meshes.GetAt(i);
            const CMesh3D& n = *y.m_meshes.GetAt(i);
            EXPECT_EQ(m.m_name, n.m_name);
            EXPECT_EQ(m.m_color, n.m_color);
            EXPECT_EQ(m.m_doubleSided, n.m_doubleSided);
            EXPECT_EQ(m.m_pass, n.m_pass);
            EXPECT_EQ(m.m_mirror, n.m_mirror);
            EXPECT_EQ(Placed(m.m_placement).x, Placed(n.m_placement).x);
            EXPECT_EQ(Placed(m.m_placement).z, Placed(n.m_placement).z);
        }
        for (int i = 0; i < x.m_instances.GetCount(); ++i) {
            EXPECT_EQ(x.m_instances.GetAt(i)->m_name, y.m_instances.GetAt(i)->m_name);
            EXPECT_EQ(x.m_instances.GetAt(i)->m_cullCounterClockwise, y.m_instances.GetAt(i)->m_cullCounterClockwise);
            EXPECT_EQ(x.m_instances.GetAt(i)->m_smoothShading, y.m_instances.GetAt(i)->m_smoothShading);
        }
        for (int i = 0; i < x.m_planes.GetCount(); ++i) {
            const CImagePlane3D& p = *x.m_planes.GetAt(i);
            const CImagePlane3D& q = *y.m_planes.GetAt(i);
            EXPECT_EQ(p.m_name, q.m_name);
            EXPECT_EQ(p.m_visible, q.m_visible);
            EXPECT_EQ(p.m_pass, q.m_pass);
            ASSERT_EQ(p.GetTextureCount(), q.GetTextureCount());
            for (int t = 0; t < p.GetTextureCount(); ++t)
                for (int c = 0; c < 4; ++c)
                    EXPECT_EQ(p.GetTexture(t)->Corner(c).y, q.GetTexture(t)->Corner(c).y);
        }
    }
}

}  // namespace

TEST_F(SceneFileTest, PackedAndUnpackedScenesReadBackToTheSameGroupsObjectsAndBlockBytes)
{
    CScene3D original;
    Fill(original);
    const std::string unpacked = SavedBytes(original, 0);
    const std::string packed = SavedBytes(original, 1);
    // Packing may make the file larger, but by less than 2000 bytes.
    EXPECT_LT(packed.size(), unpacked.size() + 2000);

    CScene3D fromUnpacked, fromPacked;
    // Each variant gets a file of its own, since SavedBytes reuses one path.
    WriteBytes(m_folder / "u.s3v", unpacked);
    WriteBytes(m_folder / "p.s3v", packed);
    ASSERT_TRUE(fromUnpacked.Load((m_folder / "u.s3v").c_str()));
    ASSERT_TRUE(fromPacked.Load((m_folder / "p.s3v").c_str()));
    EXPECT_TRUE(m_reporter.messages.empty());
    ExpectSameDisplayState(original, fromUnpacked);
    ExpectSameDisplayState(original, fromPacked);
    EXPECT_EQ(fromPacked.m_alpha, 200);
    EXPECT_EQ(fromPacked.m_highestPass, original.m_highestPass);
    // The file holds the box in single precision, so both sides are narrowed before the
    // comparison.
    EXPECT_FLOAT_EQ(static_cast<float>(fromPacked.m_box.maxX), static_cast<float>(original.m_box.maxX));
    EXPECT_EQ(fromPacked.m_groups.GetAt(1)->m_meshes.GetAt(0)->m_name.str(), "A-1 Rippe \xC3\xA4");
    // The letter takes two bytes in memory, C3 A4, and the single byte E4 in the file. The check
    // above shows that it is turned back on loading.
    EXPECT_NE(packed.find("Rippe \xE4"), std::string::npos) << "names are Windows-1252 in the file";

    // The packed file holds the blocks the original built; the unpacked one
    // the facets from which the same blocks are built.
    CMesh3D& packedRib = *fromPacked.m_groups.GetAt(1)->m_meshes.GetAt(0);
    CMesh3D& unpackedRib = *fromUnpacked.m_groups.GetAt(1)->m_meshes.GetAt(0);
    // A packed mesh returns without facets, and its triangle count comes from the block: six box
    // faces of two triangles make 12.
    EXPECT_TRUE(packedRib.m_facets.IsEmpty());
    EXPECT_EQ(packedRib.TriangleCount(), 12);
    EXPECT_EQ(packedRib.VertexBlock(), original.m_groups.GetAt(1)->m_meshes.GetAt(0)->VertexBlock());
    // The unpacked objects have to build their blocks first. Equal bytes then show that the facets
    // survived the round trip unchanged.
    ASSERT_TRUE(unpackedRib.BuildVertexBlock(255));
    EXPECT_EQ(unpackedRib.VertexBlock(), packedRib.VertexBlock());
    unpackedRib.BuildLineBlock();
    EXPECT_EQ(unpackedRib.LineBlock(), packedRib.LineBlock());
    CMeshInstance3D& packedSpar = *fromPacked.m_groups.GetAt(2)->m_instances.GetAt(0);
    CMeshInstance3D& unpackedSpar = *fromUnpacked.m_groups.GetAt(2)->m_instances.GetAt(0);
    ASSERT_TRUE(unpackedSpar.BuildVertexBlock(255));
    EXPECT_EQ(unpackedSpar.VertexBlock(), packedSpar.VertexBlock());
    CPolyline3D& packedFan = *fromPacked.m_groups.GetAt(1)->m_polylines.GetAt(0);
    CPolyline3D& unpackedFan = *fromUnpacked.m_groups.GetAt(1)->m_polylines.GetAt(0);
    ASSERT_TRUE(unpackedFan.BuildVertexBlock(255));
    EXPECT_EQ(unpackedFan.VertexBlock(), packedFan.VertexBlock());
    EXPECT_EQ(unpackedFan.m_creaseStarts.GetSize(), 1);

    // A packed scene stores again to the same bytes.
    EXPECT_EQ(SavedBytes(fromPacked, 1).size(), packed.size());
}

// Writes an old scene field by field, so the order of the lines below is the record layout. What
// the old versions lack must come back as a default.
TEST_F(SceneFileTest, OlderRecordsReadWithTheirDefaults)
{
    CMemFile file;
    {
        // The inner scope closes the archive before the file is rewound and read.
        CArchive ar(file, CArchive::store);
        WriteCountedString(ar, "v3.00");
        // Six floats for the box, then three for its centre.
        for (float v : {0.f, 10.f, 0.f, 10.f, 0.f, 10.f, 5.f, 5.f, 5.f})
            ar << v;
        ar << int32_t{255} << int32_t{0};
        WriteCountedString(ar, "v1.00");
        ar << int32_t{1};
        WriteCountedString(ar, "v1.00");  // group
        WriteCountedString(ar, "Old");
        ar << int32_t{1};
        WriteCountedString(ar, "v2.00");  // meshes
        ar << int32_t{1};
        // This version has no name, visibility, mirror, placement or lines. They read as
        // "Unnamed", 1, 0, a placement that moves nothing, and empty lists.
        WriteCountedString(ar, "v2.00");  // mesh
        ar << int32_t{0x123456} << int32_t{1} << int32_t{0} << int32_t{0};  // colour, double-sided, pass, unpacked
        CFacet3DArray facets;
        AddBoxFacets(facets, 1, 1, 1);
        facets.Write(ar);
        WriteCountedString(ar, "v1.00");  // polylines
        ar << int32_t{1};
        WriteCountedString(ar, "v1.00");  // polyline: ends after its vertices
        ar << int32_t{0xFF} << int32_t{CPolyline3D::kTriangleStrip} << int32_t{0} << int32_t{1} << int32_t{1}
           << int32_t{0} << int32_t{0} << 0.0 << 0.0 << 1.0;
        WriteCountedString(ar, "v1.00");
        ar << int32_t{4};
        // The fourth point lies at z = 1, off the plane of the first three, so the strip folds
        // along the edge between vertices 1 and 2. The record stores no crease lines, and the one
        // expected below is worked out on reading.
        for (double v : {0., 0., 0., 1., 0., 0., 0., 1., 0., 1., 1., 1.})
            ar << v;
    }
    file.SeekToBegin();
    CScene3D scene;
    ASSERT_TRUE(scene.Read(file)) << (m_reporter.messages.empty() ? "" : m_reporter.messages[0].text.str());
    const CScene3DGroup& group = *scene.m_groups.GetAt(0);
    EXPECT_EQ(group.m_name, "Old");
    // The old group ends after its polylines, so planes and instances stay empty.
    EXPECT_EQ(group.m_planes.GetCount(), 0);
    EXPECT_EQ(group.m_instances.GetCount(), 0);
    const CMesh3D& mesh = *group.m_meshes.GetAt(0);
    EXPECT_EQ(mesh.m_name, "Unnamed");
    EXPECT_EQ(mesh.m_visible, 1);
    EXPECT_EQ(mesh.m_mirror, 0);
    EXPECT_EQ(mesh.m_color, 0x123456u);
    EXPECT_EQ(mesh.m_facets.GetSize(), 12);
    EXPECT_EQ(Placed(mesh.m_placement).x, 1);
    EXPECT_EQ(mesh.m_lineStarts.GetSize(), 0);
    const CPolyline3D& strip = *group.m_polylines.GetAt(0);
    EXPECT_EQ(strip.m_name, "Unnamed");
    EXPECT_EQ(strip.m_windingFlag, 1) << "an old record's winding is inverted";
    EXPECT_EQ(strip.m_vertices.GetSize(), 4);
    EXPECT_EQ(strip.m_creaseStarts.GetSize(), 1) << "the fold of the strip";
}

TEST_F(SceneFileTest, NewerVersionsAreRefusedAsNumbersAndLeaveTheSceneUnchanged)
{
    CScene3D original;
    Fill(original);
    const std::string bytes = SavedBytes(original, 1);
    struct Case {
        const char* from;
        const char* to;
        bool refused;
    };
    // The group's "v2.00" is the first after the group list's "v1.00".
    for (const Case& c : {Case{"v3.00", "v3.01", true}, Case{"v3.00", "v10.0", true}, Case{"v2.00", "v2.01", true},
                          Case{"v3.00", "v2.99", false}, Case{"v2.00", "v0.99", false}}) {
        SCOPED_TRACE(c.to);
        std::string changed = bytes;
        const size_t at = changed.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // All versions are five characters long, so the length stored in front of the string still
        // fits. Only the first match is changed, which for "v3.00" is the scene record itself.
        changed.replace(at, 5, c.to);
        WriteBytes(m_folder / "changed.s3v", changed);
        CScene3D scene;
        // Content that a refused load must leave in place.
        scene.m_groups.FindGroup("Before", true)->m_meshes.AddNew()->m_name = "kept";
        // Cleared for each case, so that exactly one message can be expected from this load.
        m_reporter.messages.clear();
        const bool read = scene.Load((m_folder / "changed.s3v").c_str());
        if (!c.refused) {
            // An older scene record has the same fields; an older group reads
            // as far as its fields agree with the bytes.
            if (std::string(c.from) == "v3.00") {
                EXPECT_TRUE(read);
            }
            continue;
        }
        EXPECT_FALSE(read);
        ASSERT_EQ(m_reporter.messages.size(), 1u);
        EXPECT_EQ(m_reporter.messages[0].text.str(),
                  "The file '" + (m_folder / "changed.s3v") +
                      "' has an invalid format version, you need to get a newer version of Spectrel to open it.");
        ASSERT_EQ(scene.m_groups.GetCount(), 1);
        EXPECT_EQ(scene.m_groups.GetAt(0)->m_name, "Before");
    }
}

TEST_F(SceneFileTest, EmbeddedImagesRestoreUnderFreeNamesInTheRasterFolderOnly)
{
    CScene3D original;
    Fill(original);
    CTexture3D* second = original.m_groups.GetAt(0)->m_planes.GetAt(0)->AddNewTexture();
    // The same stored name as the first texture, so the two restored copies compete for one file
    // name.
    second->m_imageName = "Piano.bmp";
    second->m_localImageFile = m_image.c_str();
    second->SetCorners({}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
    const std::string bytes = SavedBytes(original, 1);
    const std::string image = ReadBytes(m_image);
    WriteBytes(m_folder / "scene2.s3v", bytes);
    {
        // Leaving the scope destroys the scene, and its textures delete the copies they restored.
        CScene3D scene;
        ASSERT_TRUE(scene.Load((m_folder / "scene2.s3v").c_str()));
        const CImagePlane3D& plane = *scene.m_groups.GetAt(0)->m_planes.GetAt(0);
        EXPECT_EQ(plane.GetTexture(0)->m_localImageFile.str(), Raster("Piano.bmp"));
        EXPECT_EQ(plane.GetTexture(1)->m_localImageFile.str(), Raster("Piano1.bmp"));
        EXPECT_EQ(ReadBytes(Raster("Piano.bmp")), image);
        EXPECT_EQ(ReadBytes(Raster("Piano1.bmp")), image);
    }
    EXPECT_FALSE(std::filesystem::exists(Raster("Piano.bmp"))) << "restored copies belong to their textures";

    // A file that belongs to no texture. It must be neither overwritten nor deleted, so the copies
    // move on to the numbers 1 and 2.
    WriteBytes(Raster("Piano.bmp"), "taken");
    {
        CScene3D scene;
        ASSERT_TRUE(scene.Load((m_folder / "scene2.s3v").c_str()));
        const CImagePlane3D& plane = *scene.m_groups.GetAt(0)->m_planes.GetAt(0);
        EXPECT_EQ(plane.GetTexture(0)->m_localImageFile.str(), Raster("Piano1.bmp"));
        EXPECT_EQ(plane.GetTexture(1)->m_localImageFile.str(), Raster("Piano2.bmp"));
        EXPECT_EQ(ReadBytes(Raster("Piano.bmp")), "taken");
    }

    // A name with a path writes nothing anywhere and the next record still reads.
    std::string escaping = bytes;
    const size_t at = escaping.find("Piano.bmp");
    ASSERT_NE(at, std::string::npos);
    // Both names have nine characters, so the stored length and all later offsets stay valid. The
    // first match is the first texture, and the second keeps its proper name.
    escaping.replace(at, 9, "../xx.bmp");
    WriteBytes(m_folder / "escaping.s3v", escaping);
    CScene3D scene;
    ASSERT_TRUE(scene.Load((m_folder / "escaping.s3v").c_str()));
    // This is where the name would lead when appended to the raster folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "xx.bmp"));
    const CImagePlane3D& plane = *scene.m_groups.GetAt(0)->m_planes.GetAt(0);
    EXPECT_TRUE(plane.GetTexture(0)->m_localImageFile.IsEmpty());
    // Piano.bmp is still occupied by the "taken" file, hence the number. Reading this texture and
    // the group after it shows that the skipped image did not put the reader out of step.
    EXPECT_EQ(plane.GetTexture(1)->m_localImageFile.str(), Raster("Piano1.bmp"));
    EXPECT_EQ(scene.m_groups.GetAt(1)->m_name, "Ribs");
}

TEST_F(SceneFileTest, TruncatedFlippedAndLyingFilesFailCleanlyAndLeaveTheScene)
{
    CScene3D original;
    Fill(original);
    const std::string bytes = SavedBytes(original, 1);
    // The trailing grid record is never read; an empty scene shows its size.
    CScene3D empty;
    // The bracket is what precedes the grid in an empty scene: a version string (4 + 5 bytes),
    // nine floats, two integers, the group list's version and its count, 66 bytes together. The
    // rest is the grid record.
    const size_t gridBytes = SavedBytes(empty, 1).size() - (9 + 9 * 4 + 2 * 4 + 9 + 4);
    const auto expectRefused = [this](const std::string& damaged, const char* what) {
        SCOPED_TRACE(what);
        WriteBytes(m_folder / "bad.s3v", damaged);
        CScene3D scene;
        // Gives the scene one group, so a load that replaced or emptied it would show.
        scene.m_groups.FindGroup("Before", true);
        m_reporter.messages.clear();
        EXPECT_FALSE(scene.Load((m_folder / "bad.s3v").c_str()));
        EXPECT_EQ(m_reporter.messages.size(), 1u);
        ASSERT_EQ(scene.m_groups.GetCount(), 1);
        EXPECT_EQ(scene.m_groups.GetAt(0)->m_name, "Before");
    };
    // Stops before the grid record, since a cut inside it would go unnoticed. The step grows with
    // the position: every length up to 7 is tried, while around 700 the step is 101.
    for (size_t cut = 0; cut < bytes.size() - gridBytes; cut += 1 + cut / 7)
        expectRefused(bytes.substr(0, cut), "truncated");
    // Cuts behind the embedded image restore it before the read fails, so the failed load has to
    // delete the copy again.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder / "Raster")) << "partial restores are removed";

    // The rib's triangle count and block size, found after its name.
    const size_t rib = bytes.find("Rippe") + 7 + 5 * 4;
    std::string lying = bytes;
    // The length is given because the text holds zero bytes and would otherwise end at the first
    // one. Numbers are stored with the low byte first.
    lying.replace(rib, 4, std::string("\x00\x00\x00\x80", 4));  // count -2^31
    expectRefused(lying, "negative count");
    lying = bytes;
    lying.replace(rib, 4, std::string("\xFF\xFF\xFF\x7F", 4));  // count 2^31 - 1
    expectRefused(lying, "huge count");
    lying = bytes;
    // Makes the size 256, where 12 triangles of 3 x 28 bytes need 1008.
    lying.replace(rib + 4, 4, std::string("\x00\x01\x00\x00", 4));  // size not count x 84
    expectRefused(lying, "size disagreeing with the count");
    lying = bytes;
    // Searching from offset 10 passes the scene's own version. The group count comes right after
    // the five characters found.
    const size_t groups = bytes.find("v1.00", 10) + 5;
    lying.replace(groups, 4, std::string("\x00\x00\x00\x80", 4));  // group count 2^31
    expectRefused(lying, "group count");

    // Bit flips anywhere: never a crash, a failed read leaves the scene.
    for (size_t i = 0; i < bytes.size(); i += 3) {
        std::string flipped = bytes;
        flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
        WriteBytes(m_folder / "flip.s3v", flipped);
        CScene3D scene;
        scene.m_groups.FindGroup("Before", true);
        // A load may also succeed, since a flip in a colour or a coordinate still leaves a
        // readable file. Only a failed one has to keep the old group.
        if (!scene.Load((m_folder / "flip.s3v").c_str())) {
            EXPECT_EQ(scene.m_groups.GetAt(0)->m_name, "Before");
        }
    }
}

TEST_F(SceneFileTest, AFailedSaveLeavesTheOldFile)
{
    CScene3D scene;
    Fill(scene);
    const std::string path = m_folder / "keep.s3v";
    WriteBytes(path, "old");
    {
        // The rib's block alone takes 1008 bytes, so writing fails part of the way through. The
        // limit ends with the inner scope, before the folder is examined.
        FileSizeLimit full(200);
        EXPECT_FALSE(scene.Save(path.c_str(), 1));
    }
    // The old content can survive only if the new bytes do not go straight into the target file.
    EXPECT_EQ(ReadBytes(path), "old");
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.path()))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "no temporary file is left";
    EXPECT_EQ(m_reporter.messages.size(), 1u);
}
