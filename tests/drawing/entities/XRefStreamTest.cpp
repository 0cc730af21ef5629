/*
 * Exercises how external drawing references are written, read back and resolved to files,
 * comparing stored bytes and loaded entities with expected values. MakeReference builds a
 * reference with known fields. WriteDrawing and WriteAndReadFromFolder put it into real files, so
 * relative paths have a folder to resolve against, while memory files cover the byte layout,
 * unresolved targets and damaged records. A read that cannot reach its target is expected to
 * succeed, leave the reference unresolved and write the same bytes again. The active document
 * path, the drawing loader hook and the load chain are process-wide state, so tests must leave
 * them as they found them.
 */
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/entities/XRefLoading.h"

#include "CurveTestHelpers.h"
#include "support/ResourceTestBytes.h"

#include "core/Globals.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <numbers>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

// Builds a closed outline counterclockwise from the origin. It is closed by repeating the first
// corner as a fifth vertex, and that vertex count enters the byte offsets used by the stored form
// tests.
GK_CURVE* Rectangle(double w, double h)
{
    GK_CURVE* record = gk_pline_new(6, 5);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    const double xy[5][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        pline->vertices[i].x = xy[i][0];
        pline->vertices[i].y = xy[i][1];
        // A bulge belongs to the segment that leaves its vertex. Four segments leave the first
        // four vertices and none leaves the fifth.
        if (i < 4)
            pline->vertices[i].bulge = 0.0;
    }
    // The box is derived from the vertices, so this has to come after the loop.
    gk_curve_update_box(record);
    return record;
}

// A reference with every stored field away from its default.
CCurveXRefData& MakeReference(CTLXCurve& c, const char* path, int16_t pathKind)
{
    c.SetGeometry(Rectangle(40, 30), false, CTLXCurve::kXRef);
    auto data = std::make_unique<CCurveXRefData>();
    // Taken before the pointer is moved away. Moving a unique_ptr hands over ownership but leaves
    // the object at its address, so callers can go on setting fields through the returned
    // reference.
    CCurveXRefData& d = *data;
    d.m_path = path;
    d.m_pathKind = pathKind;
    // The two values differ in size and sign, so a swap of them would show in the bytes. Both are
    // exact in binary.
    d.m_storedValues[0] = 1.5;
    d.m_storedValues[1] = -2.5;
    d.m_scale = 2.0;
    // Together with the scale of 2 this maps x to 2x + 100 and y to 2y, which the placement
    // expectations below are computed from.
    d.m_placement->Translate(100, 0);
    CTLXLayer holes("Holes");
    // Two of the three flags are switched off and m_snap keeps its default of 1, so tests can tell
    // a state that was carried over from one that was merely cleared.
    holes.m_on = 0;
    holes.m_print = 0;
    d.m_layerStates->AddLayer(holes);
    c.SetKindData(std::move(data));
    c.SetId(12);
    return d;
}

// Callers dereference the result directly, so the curve must already hold reference data.
const CCurveXRefData* XRefOf(const CTLXCurve& c)
{
    return c.GetKindDataAs<CCurveXRefData>();
}

// Reads four bytes in the byte order of the host. Too short a buffer gives 0, which differs from
// the value expected by the caller, so a missing field fails the comparison instead of reading
// past the end.
int32_t At(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, &bytes[offset], sizeof value);
    return value;
}

class XRefStreamTest : public ResourceFileTest {
protected:
    void TearDown() override
    {
        // One test leaves this pointing at a document in its own folder. Left set, it would give
        // later tests a base for relative references that they did not ask for.
        g_CadDocumentPath.Empty();
        ResourceFileTest::TearDown();
    }

    // A drawing file holding one line on layer "Holes" and, when given, one
    // reference to `reference` (relative to the drawing's folder).
    void WriteDrawing(const std::string& name, const char* reference = nullptr)
    {
        // The line becomes item 0 and the reference, if there is one, item 1. The tests index by
        // this order and tell the two cases apart by a count of 1 or 2.
        CTLXCurves drawing;
        bool found = false;
        CTLXLayer holes("Holes");
        drawing.GetLayers().AddLayer(holes);
        CTLXCurve* line = drawing.AddNew();
        line->SetLineRecord(1, 2, 30, 4);
        line->SetGeometry(line->GetGeometry(1), false, CTLXCurve::kLine);
        // The index is looked up because the table already starts with a layer named "0", so the
        // added one is not at the front.
        line->SetLayer(static_cast<int16_t>(drawing.GetLayers().FindIndexByName("Holes", found)));
        if (reference)
            MakeReference(*drawing.AddNew(), reference, CCurveXRefData::kRelativeToBase);
        std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
        CFile file(PathOf(name).c_str(), CFile::modeCreate | CFile::modeWrite);
        // A fatal assertion returns from this helper alone and not from the calling test. It also
        // requires a void function, which is why the helpers with a return value use EXPECT.
        ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    }

    // Reads a collection file the way a drawing is opened.
    std::unique_ptr<CTLXCurves> LoadDrawing(const std::string& name)
    {
        auto curves = std::make_unique<CTLXCurves>();
        CFile file(PathOf(name).c_str(), CFile::modeRead);
        EXPECT_TRUE(curves->Load(file, StreamPurpose::DiskImage, false, true, false, true));
        return curves;
    }

    // The entity record written into a file of the folder and read back
    // from it, references resolved against that file.
    int WriteAndReadFromFolder(CTLXCurve& original, CTLXCurve& read, const std::string& name)
    {
        std::filesystem::create_directories(std::filesystem::path(PathOf(name)).parent_path());
        {
            // The inner scope destroys the writing file before the same path is opened for
            // reading, so the whole record is on disk by then.
            CFile file(PathOf(name).c_str(), CFile::modeCreate | CFile::modeWrite);
            EXPECT_EQ(original.Write(file, StreamPurpose::DiskImage), 1);
        }
        CFile file(PathOf(name).c_str(), CFile::modeRead);
        return read.Read(file, nullptr, StreamPurpose::DiskImage, true);
    }
};

// --- Stored form ------------------------------------------------------------------------

TEST_F(XRefStreamTest, StoredFormFollowsTheOutline)
{
    CTLXCurve c(0);
    MakeReference(c, "parts\\rib.kv1", 1);
    const std::vector<uint8_t> bytes = WriteToMemory(c, false);
    // The offset of the path, 193 bytes in. The 5 * 24 part covers the five outline vertices with
    // three doubles each (x, y, bulge), so another outline in MakeReference would shift it.
    const size_t start = 20 + 1 + 16 + 4 + 5 * 24 + 32;
    ByteBuilder expected;
    expected.Text("parts\\rib.kv1").I16(1).I16(0).F64(1.5).F64(-2.5).F64(2.0);
    // The six doubles are the placement as two rows, (1, 0, 100) for x and (0, 1, 0) for y, which
    // is the translation by (100, 0).
    expected.U8(0).F64(1).F64(0).F64(100).F64(0).F64(1).F64(0);
    // Strictly greater, because the layer table has to follow. It also keeps the iterator range
    // below inside the buffer.
    ASSERT_GT(bytes.size(), start + expected.bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + start, bytes.begin() + start + expected.bytes.size()),
              expected.bytes);
    // The layer table follows, starting with its version text.
    EXPECT_EQ(At(bytes, start + expected.bytes.size()), 5);
}

TEST_F(XRefStreamTest, MissingFileIsKeptUnresolvedAndWrittenBackUnchanged)
{
    for (const bool snapshot : {false, true}) {
        SCOPED_TRACE(snapshot);
        CTLXCurve original(0);
        MakeReference(original, "C:\\drawings\\gone.kv1", 0);
        const std::vector<uint8_t> bytes = WriteToMemory(original, snapshot);
        CTLXCurve read(0);
        CMioMemFile file(bytes);
        ASSERT_EQ(read.Read(file, nullptr, PurposeOf(snapshot), false), 1);
        EXPECT_EQ(read.GetKind(), CTLXCurve::kXRef);
        ASSERT_NE(XRefOf(read), nullptr);
        EXPECT_TRUE(XRefOf(read)->IsUnresolved());
        EXPECT_EQ(read.GetXRefCurves(), nullptr);
        EXPECT_STREQ(XRefOf(read)->m_path, "C:\\drawings\\gone.kv1");
        EXPECT_TRUE(XRefOf(read)->m_resolvedPath.IsEmpty());
        // Comparing whole records also covers fields that have no expectation of their own, such
        // as the stored values, the scale and the layer states.
        EXPECT_EQ(WriteToMemory(read, snapshot), bytes);
    }
}

TEST_F(XRefStreamTest, MissingFileSurvivesACollectionRoundTrip)
{
    CTLXCurves drawing;
    MakeReference(*drawing.AddNew(), "sub\\gone.kv1", 1);
    {
        CFile file(PathOf("a.kv1").c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    }
    const std::vector<uint8_t> saved = ReadBytes("a.kv1");
    std::unique_ptr<CTLXCurves> loaded = LoadDrawing("a.kv1");
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_TRUE(XRefOf(*loaded->GetItem(0))->IsUnresolved());
    {
        CFile file(PathOf("b.kv1").c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(loaded->Save(file, StreamPurpose::DiskImage), 1);
    }
    // Both files lie in the same folder, so the relative path means the same for each and the
    // bytes can be equal.
    EXPECT_EQ(ReadBytes("b.kv1"), saved);
}

TEST_F(XRefStreamTest, RelativeReferenceLoadsFromTheDrawingsFolder)
{
    WriteDrawing("parts/rib.kv1");
    CTLXCurve original(0);
    MakeReference(original, "parts\\rib.kv1", CCurveXRefData::kRelativeToBase);
    // The tolerance of the host differs from that of the drawing file, so finding it on the
    // referenced line shows that it was handed down.
    CTLXCurve read(0, 0.03);
    ASSERT_EQ(WriteAndReadFromFolder(original, read, "main.kv1"), 1);
    ASSERT_NE(read.GetXRefCurves(), nullptr);
    EXPECT_FALSE(XRefOf(read)->IsUnresolved());
    EXPECT_EQ(read.GetXRefCurves()->GetCount(), 1);
    // Shown in place, the referenced entities work to the host's tolerance.
    EXPECT_EQ(read.GetXRefCurves()->GetItem(0)->GetTolerance(), 0.03);
    // The stored path uses a backslash, while the resolved one is a native path with forward
    // slashes.
    EXPECT_EQ(XRefOf(read)->m_resolvedPath.str(), PathOf("parts/rib.kv1"));
    // The reference's layer states reach the referenced layers.
    bool found = false;
    CTLXLayers& layers = read.GetXRefCurves()->GetLayers();
    const int holes = layers.FindIndexByName("Holes", found);
    ASSERT_TRUE(found);
    EXPECT_EQ(layers.GetLayer(holes).m_on, 0);
    EXPECT_EQ(layers.GetLayer(holes).m_print, 0);
    // The reference stored 1 for this flag, so it shows that the flags are applied one by one.
    EXPECT_EQ(layers.GetLayer(holes).m_snap, 1);
    // The referenced line is placed: scaled by 2, then moved by (100, 0),
    // and the outline is rebuilt around it.
    CPoint2D start, end;
    // The line runs from (1, 2) to (30, 4). Doubled and moved it runs from (2 + 100, 4) = (102, 4)
    // to (60 + 100, 8) = (160, 8), and the outline box below has the same corners.
    ASSERT_TRUE(read.GetXRefCurves()->GetItem(0)->GetEndPointRec(0, start));
    ASSERT_TRUE(read.GetXRefCurves()->GetItem(0)->GetEndPointRec(1, end));
    EXPECT_NEAR(start.x, 102.0, 1e-9);
    EXPECT_NEAR(start.y, 4.0, 1e-9);
    EXPECT_NEAR(end.x, 160.0, 1e-9);
    EXPECT_NEAR(end.y, 8.0, 1e-9);
    const GK_BOX& outline = read.GetGeometry(1)->box;
    EXPECT_NEAR(outline.xmin, 102.0, 1e-9);
    EXPECT_NEAR(outline.ymin, 4.0, 1e-9);
    EXPECT_NEAR(outline.xmax, 160.0, 1e-9);
    EXPECT_NEAR(outline.ymax, 8.0, 1e-9);
    // Beside its outline, what is stored stays the reference as it was.
    read.SetGeometry(Rectangle(40, 30), false, -1);
    EXPECT_EQ(WriteToMemory(read, false), WriteToMemory(original, false));
}

TEST_F(XRefStreamTest, ReferencesToFifosAndFoldersAreLeftUnresolvedWithoutBlocking)
{
    // Opening a FIFO for reading waits until a writer appears, and none does here, so a loader
    // that simply opened its target would hang the test. Reading /dev/zero would not reach an end
    // of file either.
    ASSERT_EQ(mkfifo(PathOf("pipe.kv1").c_str(), 0600), 0);
    std::filesystem::create_directories(PathOf("folder.kv1"));
    for (const char* target : {"pipe.kv1", "folder.kv1", "/dev/zero"}) {
        CTLXCurve original(0);
        MakeReference(original, target, CCurveXRefData::kRelativeToBase);
        CTLXCurve read(0);
        ASSERT_EQ(WriteAndReadFromFolder(original, read, "main.kv1"), 1) << target;
        EXPECT_EQ(read.GetXRefCurves(), nullptr) << target;
        EXPECT_TRUE(XRefOf(read)->IsUnresolved()) << target;
        EXPECT_EQ(WriteToMemory(read, false), WriteToMemory(original, false)) << target;
    }
}

TEST_F(XRefStreamTest, WithoutTheFlagAReferenceResolvesAgainstTheActiveDocument)
{
    WriteDrawing("rib.kv1");
    CTLXCurve original(0);
    MakeReference(original, "rib.kv1", CCurveXRefData::kRelativeToBase);
    const std::vector<uint8_t> bytes = WriteToMemory(original, false);
    for (const bool withDocument : {false, true}) {
        // Just the folder of this path matters, since open.kv1 itself is not created. The
        // temporary string lives until the end of the full expression, so its c_str() is still
        // valid during the assignment.
        g_CadDocumentPath = withDocument ? PathOf("open.kv1").c_str() : "";
        CTLXCurve read(0);
        // Bytes in memory have no folder of their own, which leaves the active document as the
        // base for the relative path.
        CMioMemFile file(bytes);
        ASSERT_EQ(read.Read(file, nullptr, StreamPurpose::DiskImage, true), 1);
        EXPECT_EQ(read.GetXRefCurves() != nullptr, withDocument);
        EXPECT_EQ(XRefOf(read)->IsUnresolved(), !withDocument);
    }
}

TEST_F(XRefStreamTest, PathsLeavingTheDrawingsFolderAreNotFollowed)
{
    // The file exists, but only by climbing out of the drawing's folder.
    WriteDrawing("outside/rib.kv1");
    // The second path shows that counting matters, not the first component: inner goes one level
    // down, the first .. returns to the drawing's folder and the second leaves it.
    for (const char* path : {"..\\outside\\rib.kv1", "inner\\..\\..\\outside\\rib.kv1", "../outside/rib.kv1"}) {
        SCOPED_TRACE(path);
        CTLXCurve original(0);
        MakeReference(original, path, CCurveXRefData::kRelativeToBase);
        CTLXCurve read(0);
        ASSERT_EQ(WriteAndReadFromFolder(original, read, "drawing/main.kv1"), 1);
        EXPECT_TRUE(XRefOf(read)->IsUnresolved());
        EXPECT_EQ(read.GetXRefCurves(), nullptr);
        EXPECT_EQ(WriteToMemory(read, false), WriteToMemory(original, false));
    }
    // Climbing back down into the tree stays allowed.
    WriteDrawing("drawing/parts/rib.kv1");
    CTLXCurve inside(0);
    // Here the depth goes 1, 0, 1 and does not drop below the drawing's folder, so the .. is
    // accepted.
    MakeReference(inside, "parts\\..\\parts\\rib.kv1", CCurveXRefData::kRelativeToBase);
    CTLXCurve read(0);
    ASSERT_EQ(WriteAndReadFromFolder(inside, read, "drawing/main.kv1"), 1);
    EXPECT_NE(read.GetXRefCurves(), nullptr);
}

TEST_F(XRefStreamTest, UnknownPathKindsGiveNoPath)
{
    WriteDrawing("rib.kv1");
    CTLXCurve original(0);
    // The file exists beside the drawing, so the path kind of 3 is the one reason for the
    // reference to stay unresolved.
    MakeReference(original, "rib.kv1", 3);
    CTLXCurve read(0);
    ASSERT_EQ(WriteAndReadFromFolder(original, read, "main.kv1"), 1);
    EXPECT_TRUE(XRefOf(read)->IsUnresolved());
}

// --- Loops and nesting --------------------------------------------------------------------

TEST_F(XRefStreamTest, CycleIsRefusedAndTheClosingReferenceKept)
{
    // Saving a reference does not need its target, so A can be written before B exists.
    WriteDrawing("A.kv1", "B.kv1");
    WriteDrawing("B.kv1", "A.kv1");
    std::unique_ptr<CTLXCurves> a = LoadDrawing("A.kv1");
    ASSERT_EQ(a->GetCount(), 2);
    CTLXCurve& toB = *a->GetItem(1);
    ASSERT_NE(toB.GetXRefCurves(), nullptr);
    ASSERT_EQ(toB.GetXRefCurves()->GetCount(), 2);
    CTLXCurve& backToA = *toB.GetXRefCurves()->GetItem(1);
    EXPECT_EQ(backToA.GetKind(), CTLXCurve::kXRef);
    EXPECT_TRUE(XRefOf(backToA)->IsUnresolved());
    EXPECT_EQ(backToA.GetXRefCurves(), nullptr);
    // The chain is queried through a static function. An entry left behind after a load would make
    // the next top-level drawing look nested.
    EXPECT_FALSE(CXRefLoadChain::InsideReference());
}

TEST_F(XRefStreamTest, SelfReferenceIsRefused)
{
    WriteDrawing("self.kv1", "self.kv1");
    std::unique_ptr<CTLXCurves> self = LoadDrawing("self.kv1");
    ASSERT_EQ(self->GetCount(), 2);
    // The file opened directly counts as part of the chain too, so its own reference is refused at
    // once and not after one more level.
    EXPECT_TRUE(XRefOf(*self->GetItem(1))->IsUnresolved());
}

TEST_F(XRefStreamTest, NestingStopsAtTheBlockDepth)
{
    // f0 -> f1 -> ... -> f(depth + 1), each in the same folder.
    const int files = kMaxXRefDepth + 2;
    for (int i = 0; i < files; ++i) {
        const std::string next = "f" + std::to_string(i + 1) + ".kv1";
        WriteDrawing("f" + std::to_string(i) + ".kv1", i + 1 < files ? next.c_str() : nullptr);
    }
    std::unique_ptr<CTLXCurves> top = LoadDrawing("f0.kv1");
    CTLXCurves* level = top.get();
    int loaded = 0;
    // A count of 2 means a line and a reference. The last file has no reference, so if the limit
    // failed the loop would end there with one level too many counted.
    while (level && level->GetCount() == 2) {
        CTLXCurve& reference = *level->GetItem(1);
        if (!reference.GetXRefCurves()) {
            EXPECT_TRUE(XRefOf(reference)->IsUnresolved());
            break;
        }
        ++loaded;
        level = reference.GetXRefCurves();
    }
    EXPECT_EQ(loaded, kMaxXRefDepth);
}

TEST_F(XRefStreamTest, NestedSkipReferencesLoadOnlyAtTopLevel)
{
    WriteDrawing("leaf.kv1");
    {
        CTLXCurves middle;
        // The flag is set through the returned reference and must be in place before the save
        // below.
        MakeReference(*middle.AddNew(), "leaf.kv1", 1).m_nestedSkip = 1;
        CFile file(PathOf("middle.kv1").c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(middle.Save(file, StreamPurpose::DiskImage), 1);
    }
    std::unique_ptr<CTLXCurves> middle = LoadDrawing("middle.kv1");
    EXPECT_NE(middle->GetItem(0)->GetXRefCurves(), nullptr);

    CTLXCurve top(0);
    MakeReference(top, "middle.kv1", 1);
    CTLXCurve read(0);
    ASSERT_EQ(WriteAndReadFromFolder(top, read, "top.kv1"), 1);
    ASSERT_NE(read.GetXRefCurves(), nullptr);
    const CTLXCurve& inner = *read.GetXRefCurves()->GetItem(0);
    EXPECT_EQ(inner.GetXRefCurves(), nullptr);
    // A skipped reference has no curves and yet does not count as unresolved, so code that needs
    // the entities has to test GetXRefCurves() and not this state.
    EXPECT_FALSE(XRefOf(inner)->IsUnresolved());
}

// The layer names of a table, with each layer's on, snap and print flags.
std::vector<std::string> LayerStates(const CTLXLayers& layers)
{
    std::vector<std::string> states;
    for (int i = 0; i < layers.GetCount(); ++i) {
        const CTLXLayer& layer = *layers.GetItem(i);
        // A layer that is off, snaps and does not print reads "Holes 010". The strings keep table
        // order, so comparing them compares the order of the layers as well.
        states.push_back(layer.m_name.str() + " " + std::to_string(layer.m_on) + std::to_string(layer.m_snap) +
                         std::to_string(layer.m_print));
    }
    return states;
}

// Resetting the layer states of a drawing's references gives every loaded
// reference, nested ones too, a copy of its drawing's layers as shown
// (the states it applied included); an unresolved one keeps its own.
TEST_F(XRefStreamTest, ResettingLayerStatesCopiesTheReferencedLayersAtEveryDepth)
{
    const auto save = [&](CTLXCurves& drawing, const char* name) {
        CFile file(PathOf(name).c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    };
    CTLXCurves leaf;
    leaf.GetLayers().AddLayer(CTLXLayer("Holes"));
    leaf.GetLayers().AddLayer(CTLXLayer("Spars"));
    leaf.AddNew()->SetLine(CPoint2D(0, 0), CPoint2D(5, 5), CTLXCurve::kLine);
    save(leaf, "leaf.kv1");
    CTLXCurves middle;
    middle.GetLayers().AddLayer(CTLXLayer("Ribs"));
    middle.AddNew()->SetLine(CPoint2D(0, 0), CPoint2D(9, 1), CTLXCurve::kLine);
    MakeReference(*middle.AddNew(), "leaf.kv1", CCurveXRefData::kRelativeToBase);
    save(middle, "middle.kv1");
    CTLXCurves top;
    MakeReference(*top.AddNew(), "middle.kv1", CCurveXRefData::kRelativeToBase);
    MakeReference(*top.AddNew(), "missing.kv1", CCurveXRefData::kRelativeToBase);
    save(top, "top.kv1");

    std::unique_ptr<CTLXCurves> loaded = LoadDrawing("top.kv1");
    ASSERT_EQ(loaded->GetCount(), 2);
    CTLXCurve& toMiddle = *loaded->GetItem(0);
    ASSERT_NE(toMiddle.GetXRefCurves(), nullptr);
    CTLXCurve& toLeaf = *toMiddle.GetXRefCurves()->GetItem(1);
    ASSERT_NE(toLeaf.GetXRefCurves(), nullptr);
    const CTLXCurve& toMissing = *loaded->GetItem(1);
    // A copy made before the reload, so the last expectation compares against the earlier states
    // and not against the same table.
    const std::vector<std::string> storedStates = LayerStates(*XRefOf(toMissing)->m_layerStates);

    // toMiddle and toLeaf are used again afterwards, and toLeaf lives inside the curves of
    // toMiddle, so the reload has to leave those collections in place.
    loaded->ReloadXRefs();
    EXPECT_EQ(LayerStates(*XRefOf(toMiddle)->m_layerStates), LayerStates(toMiddle.GetXRefCurves()->GetLayers()));
    // The reference came with a state for "Holes", a layer that middle.kv1 does not have. Its
    // absence here shows that the table is replaced and not merged.
    EXPECT_EQ(LayerStates(*XRefOf(toMiddle)->m_layerStates), (std::vector<std::string>{"0 111", "Ribs 111"}));
    // "Holes 010" started as the state stored in the reference, was applied to the leaf's layer on
    // loading and is now copied back. "Spars" had no stored state and stays at 111.
    EXPECT_EQ(LayerStates(*XRefOf(toLeaf)->m_layerStates),
              (std::vector<std::string>{"0 111", "Holes 010", "Spars 111"}));
    EXPECT_EQ(LayerStates(*XRefOf(toMissing)->m_layerStates), storedStates);
}

// --- Damaged records ----------------------------------------------------------------------

TEST_F(XRefStreamTest, TruncatedRecordsAreRefusedWithoutChangeOrLeak)
{
    CTLXCurve original(0);
    MakeReference(original, "sub\\gone.kv1", 1);
    const std::vector<uint8_t> bytes = WriteToMemory(original, true);
    CTLXCurve target(0);
    MakeReference(target, "kept.kv1", 0);
    const std::vector<uint8_t> targetBytes = WriteToMemory(target, true);
    // Counted once both curves exist, so records that a refused read allocates and does not free
    // would raise it.
    const int32_t live = gk_curve_live_count();
    // Covers each proper prefix, from the empty file up to one byte short of the full record.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        reporter.messages.clear();
        CMioMemFile file(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        // The same target goes through all the rounds, so a change made by one of them would still
        // be there in the final byte comparison.
        ASSERT_EQ(target.Read(file, nullptr, StreamPurpose::MemorySnapshot, false), 0) << cut;
        // The messages are cleared at the start of each round, so this means exactly one report
        // per refused read.
        ASSERT_EQ(reporter.messages.size(), 1u) << cut;
        ASSERT_EQ(gk_curve_live_count(), live) << cut;
    }
    EXPECT_EQ(WriteToMemory(target, true), targetBytes);
}

TEST_F(XRefStreamTest, OversizedPathLengthIsRefused)
{
    CTLXCurve original(0);
    MakeReference(original, "x.kv1", 1);
    std::vector<uint8_t> bytes = WriteToMemory(original, false);
    const size_t pathAt = 20 + 1 + 16 + 4 + 5 * 24 + 32;
    // A positive 32-bit value just 15 below the maximum, so a test for negative lengths would let
    // it pass, and adding 16 to it would overflow.
    const int32_t huge = 0x7FFFFFF0;
    std::memcpy(&bytes[pathAt], &huge, 4);
    CTLXCurve target(0);
    CMioMemFile file(bytes);
    EXPECT_EQ(target.Read(file, nullptr, StreamPurpose::DiskImage, false), 0);
    // The target started empty, so kNone means that nothing of the refused record was taken over.
    EXPECT_EQ(target.GetKind(), CTLXCurve::kNone);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

} // namespace

// --- Placement --------------------------------------------------------------------------

TEST_F(XRefStreamTest, ReferencedDrawingLandsByBasePointScaleAndPlacement)
{
    CTLXCurves drawing;
    drawing.AddNew()->SetLine(CPoint2D(20, 10), CPoint2D(30, 10), CTLXCurve::kLine);
    {
        CFile file(PathOf("placed.kv1").c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    }
    // The drawing layer knows the referenced drawing's base point.
    SetXRefDrawingLoader([](CFile& file, CTLXCurves& into, CPoint2D& basePoint) {
        basePoint = CPoint2D(10, 10);
        return into.Load(file, StreamPurpose::DiskImage, false, true, false, true);
    });
    CTLXCurve reference(0);
    MakeReference(reference, "placed.kv1", CCurveXRefData::kRelativeToBase);
    // The path names the host drawing and supplies the folder for the relative reference. No
    // main.kv1 is written here.
    reference.ReloadXRef(PathOf("main.kv1").c_str());
    // The hook is global and is reset before the first fatal assertion after the reload, because a
    // failing ASSERT returns at once and would leave it installed for later tests.
    SetXRefDrawingLoader(nullptr);
    ASSERT_NE(reference.GetXRefCurves(), nullptr);
    CPoint2D start;
    ASSERT_TRUE(reference.GetXRefCurves()->GetItem(0)->GetEndPointRec(0, start));
    // Relative to the base point (10, 10) the start (20, 10) is (10, 0). Scaled by 2 and moved by
    // (100, 0) it lands at (120, 0), and the end (30, 10) lands at (140, 0).
    EXPECT_NEAR(start.x, 120.0, 1e-9);
    EXPECT_NEAR(start.y, 0.0, 1e-9);
    // The insert point is the image of the base point.
    CPoint2D base(10, 10);
    reference.GetXRefTransform().TransformPoint(base);
    EXPECT_NEAR(base.x, 100.0, 1e-9);
    EXPECT_NEAR(base.y, 0.0, 1e-9);

    // A transform of the reference moves what it shows without reading the
    // file again.
    std::filesystem::remove(PathOf("placed.kv1"));
    CTransform2D turn;
    turn.RotateAbout(CPoint2D(100, 0), std::numbers::pi / 2);
    reference.TransformInto(turn, nullptr, nullptr, 0);
    ASSERT_NE(reference.GetXRefCurves(), nullptr);
    ASSERT_TRUE(reference.GetXRefCurves()->GetItem(0)->GetEndPointRec(0, start));
    // A quarter turn about (100, 0) takes the start from 20 to the right of the centre to 20 above
    // it, (100, 20). The end goes from (140, 0) to (100, 40), hence the box from 20 to 40 in y.
    EXPECT_NEAR(start.x, 100.0, 1e-9);
    EXPECT_NEAR(start.y, 20.0, 1e-9);
    EXPECT_NEAR(reference.GetGeometry(1)->box.ymin, 20.0, 1e-9);
    EXPECT_NEAR(reference.GetGeometry(1)->box.ymax, 40.0, 1e-9);
}
