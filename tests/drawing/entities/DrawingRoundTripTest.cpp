// A whole drawing (every entity kind, every table) through the "tlkV0.03"
// stream: disk file and undo memory file, reloaded and saved again.

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/styles/TextStyleArray.h"

#include "CurveTestHelpers.h"
#include "BlockTestHelpers.h"
#include "DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "core/BoundingBox.h"
#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace every_kind;

class DrawingRoundTripTest : public ResourceFileTest {
protected:
    void SetUp() override
    {
        ResourceFileTest::SetUp();
        BuildEveryKindDrawing(drawing);
    }

    static std::vector<uint8_t> SavedToMemory(const CTLXCurves& d, bool snapshot)
    {
        CMioMemFile file;
        EXPECT_EQ(d.Save(file, PurposeOf(snapshot)), 1);
        return file.Data();
    }

    std::vector<uint8_t> SavedToDisk(const CTLXCurves& d, const std::string& name)
    {
        {
            CFile file(PathOf(name).c_str(), CFile::modeCreate | CFile::modeWrite);
            EXPECT_EQ(d.Save(file, StreamPurpose::DiskImage), 1);
        }
        return ReadBytes(name);
    }

    // Saved to a disk file or an undo memory file, loaded into a fresh
    // collection from the same kind of file.
    std::vector<uint8_t> SaveAndLoad(const CTLXCurves& from, CTLXCurves& into, bool snapshot)
    {
        if (snapshot) {
            std::vector<uint8_t> bytes = SavedToMemory(from, true);
            CMioMemFile file(bytes);
            EXPECT_TRUE(into.Load(file, StreamPurpose::MemorySnapshot));
            return bytes;
        }
        std::vector<uint8_t> bytes = SavedToDisk(from, "drawing.kv1");
        CFile file(PathOf("drawing.kv1").c_str(), CFile::modeRead);
        EXPECT_TRUE(into.Load(file, StreamPurpose::DiskImage));
        return bytes;
    }

    CTLXCurves drawing;
};

class DrawingRoundTripBothFiles : public DrawingRoundTripTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DrawingRoundTripBothFiles, EveryKindAndTableSavesAgainByteForByte)
{
    const bool snapshot = GetParam();
    CTLXCurves loaded;
    const std::vector<uint8_t> first = SaveAndLoad(drawing, loaded, snapshot);
    EXPECT_TRUE(reporter.messages.empty());

    ASSERT_EQ(loaded.GetCount(), 28);
    for (int kind = 1; kind <= 28; ++kind) {
        SCOPED_TRACE(kind);
        const CTLXCurve* c = loaded.GetItem(kind - 1);
        EXPECT_EQ(c->GetKind(), kind);
        EXPECT_EQ(c->GetId(), IdOfKind(kind));
        EXPECT_EQ(c->GetLayer(), 1);
        EXPECT_EQ(c->GetLineWeight(), 10 + kind);
    }
    EXPECT_EQ(loaded.FindById(IdOfKind(3))->GetEraseStamp(), snapshot ? -4 : 0);
    EXPECT_TRUE(loaded.IsInch());
    EXPECT_EQ(std::string(loaded.GetLayers().GetLayer(1).m_name), "Ribs");
    ASSERT_NE(loaded.GetLineTypes().FindByName("Dashed"), nullptr);
    ASSERT_NE(loaded.GetHatchStyles().FindByName("Ansi31"), nullptr);
    ASSERT_NE(loaded.GetTextStyles().FindByName("Titles"), nullptr);
    ASSERT_NE(loaded.GetDimensionStyles().FindByName("Arch"), nullptr);
    ASSERT_NE(BlockTable(loaded).FindByName("Door"), nullptr);
    EXPECT_EQ(loaded.GetItem(24)->GetBlockDef(), BlockTable(loaded).FindByName("Door"));
    EXPECT_EQ(loaded.GetItem(26)->GetXRefCurves(), nullptr);

    // The same kind of file again from what was loaded.
    const std::vector<uint8_t> second =
        snapshot ? SavedToMemory(loaded, true) : SavedToDisk(loaded, "again.kv1");
    EXPECT_EQ(second.size(), first.size());
    EXPECT_TRUE(second == first);
    EXPECT_EQ(loaded.AddNew()->GetId(), IdOfKind(28) + 1);
}

// Owner states are not part of the record: entities that have their own
// write the same bytes as those sharing the default, and read back sharing it.
TEST_P(DrawingRoundTripBothFiles, OwnerStatesLeaveTheRecordsAsTheyWere)
{
    const bool snapshot = GetParam();
    CTLXCurves plain;
    BuildEveryKindDrawing(plain);
    const auto saved = [&](const CTLXCurves& d) {
        return snapshot ? SavedToMemory(d, true) : SavedToDisk(d, "saved.kv1");
    };
    const std::vector<uint8_t> plainBytes = saved(plain);
    for (int i = 0; i < drawing.GetCount(); i += 3) {
        CTLXCurve::OwnerState& own = drawing.GetItem(i)->GetOwnerState();
        own.linkWords[1] = i;
        own.penStyle = 2;
        own.name = "rib";
        own.points3D[0] = CPoint3D(1, 2, 3);
    }

    CTLXCurves loaded;
    const std::vector<uint8_t> first = SaveAndLoad(drawing, loaded, snapshot);
    EXPECT_TRUE(first == plainBytes);
    const CTLXCurve::OwnerState* shared = &std::as_const(*plain.GetItem(0)).GetOwnerState();
    ASSERT_EQ(loaded.GetCount(), 28);
    for (int i = 0; i < loaded.GetCount(); ++i)
        EXPECT_EQ(&std::as_const(*loaded.GetItem(i)).GetOwnerState(), shared) << i;
    EXPECT_TRUE(saved(loaded) == plainBytes);
    EXPECT_EQ(drawing.FindByOwner(27, -1), drawing.GetItem(27));
}

INSTANTIATE_TEST_SUITE_P(DiskAndUndoMemory, DrawingRoundTripBothFiles, ::testing::Values(false, true));

// The erase stamp goes into every entity record of an undo memory file,
// nested ones included (the block reference holds its attribute).
TEST_F(DrawingRoundTripTest, UndoMemoryRecordsCarryTheEraseStamp)
{
    const std::vector<uint8_t> disk = SavedToDisk(drawing, "drawing.kv1");
    const std::vector<uint8_t> head = {0x74, 0x6C, 0x6B, 0x56, 0x30, 0x2E, 0x30, 0x33, 0x00};
    ASSERT_GE(disk.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), disk.begin()));
    for (int kind = 1; kind <= 28; ++kind) {
        SCOPED_TRACE(kind);
        CTLXCurve& c = *drawing.GetItem(kind - 1);
        CMioMemFile onDisk;
        ASSERT_EQ(c.Write(onDisk, StreamPurpose::DiskImage), 1);
        CMioMemFile inMemory;
        ASSERT_EQ(c.Write(inMemory, StreamPurpose::MemorySnapshot), 1);
        EXPECT_EQ(inMemory.Data().size(), onDisk.Data().size() + (kind == CTLXCurve::kBlock ? 4 : 2));
    }
}

// Circles and ellipses store values derived from their records; reading
// them back moves those by rounding, which must not reach the next save.
// A record changed after the read stores its own values again.
TEST_F(DrawingRoundTripTest, DerivedShapeValuesDoNotDriftFromSaveToSave)
{
    for (const int kind : {CTLXCurve::kCircle, CTLXCurve::kEllipse, CTLXCurve::kEllipticalArc}) {
        SCOPED_TRACE(kind);
        CTLXCurve& original = *drawing.GetItem(kind - 1);
        CMioMemFile first;
        ASSERT_EQ(original.Write(first, StreamPurpose::MemorySnapshot), 1);
        std::vector<uint8_t> bytes = first.Data();
        for (int cycle = 0; cycle < 5; ++cycle) {
            CTLXCurve read(0);
            CMioMemFile in(bytes);
            ASSERT_EQ(read.Read(in, &drawing, StreamPurpose::MemorySnapshot, false), 1);
            CMioMemFile out;
            ASSERT_EQ(read.Write(out, StreamPurpose::MemorySnapshot), 1);
            EXPECT_EQ(out.Data(), first.Data());
            bytes = out.Data();
        }

        CTLXCurve moved(0);
        CMioMemFile in(first.Data());
        ASSERT_EQ(moved.Read(in, &drawing, StreamPurpose::MemorySnapshot, false), 1);
        moved.Rotate(P(0, 0), 0.5);
        CTLXCurve expected(0);
        expected.CopyFrom(original);
        expected.Rotate(P(0, 0), 0.5);
        CBoundingBox a, b;
        moved.GetExtents(a);
        expected.GetExtents(b);
        EXPECT_NEAR(a.left, b.left, 1e-9);
        CMioMemFile movedBytes;
        ASSERT_EQ(moved.Write(movedBytes, StreamPurpose::MemorySnapshot), 1);
        CTLXCurve reread(0);
        CMioMemFile back(movedBytes.Data());
        ASSERT_EQ(reread.Read(back, &drawing, StreamPurpose::MemorySnapshot, false), 1);
        reread.GetExtents(a);
        EXPECT_NEAR(a.left, b.left, 1e-9);
        EXPECT_NEAR(a.right, b.right, 1e-9);
        EXPECT_NEAR(a.top, b.top, 1e-9);
        EXPECT_NEAR(a.bottom, b.bottom, 1e-9);
    }
}

// A point and a circle store the coordinates they were given, to the bit,
// however the record that draws them rounds; reading and saving again keeps
// them.
TEST_F(DrawingRoundTripTest, PointAndCircleStoreTheirCoordinatesToTheBit)
{
    const double values[][3] = {
        {970.27642379088229, -3198.7514837732037, 0.1},
        {-2632.1546912488952, 5452.7719409016281, 17.3},
        {0.1, 1e-9, 123456.789},
        {-4.5e6, 3.3e-7, 2.5e-3},
    };
    // The kind part follows the 20-byte base block and the CAM byte.
    constexpr size_t kKindPart = 21;
    for (const auto& v : values) {
        SCOPED_TRACE(::testing::Message() << v[0] << " " << v[1]);
        CTLXCurve point(0);
        CTLXCurve::PointRecord record;
        record.x = v[0];
        record.y = v[1];
        point.SetPoint(record);
        CTLXCurve circle(0);
        circle.SetCircle(v[0], v[1], v[2]);
        for (CTLXCurve* c : {&point, &circle}) {
            CMioMemFile first;
            ASSERT_EQ(c->Write(first, StreamPurpose::DiskImage), 1);
            ByteBuilder expected;
            expected.F64(v[0]).F64(v[1]);
            if (c == &circle)
                expected.F64(v[2]);
            const std::vector<uint8_t>& bytes = first.Data();
            ASSERT_GE(bytes.size(), kKindPart + expected.bytes.size());
            EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), bytes.begin() + kKindPart))
                << (c == &circle ? "circle" : "point");
            std::vector<uint8_t> again = bytes;
            for (int cycle = 0; cycle < 3; ++cycle) {
                CTLXCurve read(0);
                CMioMemFile in(again);
                ASSERT_EQ(read.Read(in, &drawing, StreamPurpose::DiskImage, false), 1);
                CMioMemFile out;
                ASSERT_EQ(read.Write(out, StreamPurpose::DiskImage), 1);
                again = out.Data();
            }
            EXPECT_EQ(again, bytes) << (c == &circle ? "circle" : "point");
        }
    }
}

// A point's extents are the point it was given, whatever tolerance its record
// was built at: a drawing reopened at a finer tolerance stores the extents it
// was saved with.
TEST_F(DrawingRoundTripTest, PointExtentsAreThePointAtEveryTolerance)
{
    const double points[][2] = {{1.4944041501368508, 2.2414731443964291}, {-4.5e6, 3.3e-7}, {970.27642379088229, 0.1}};
    const double tolerances[][2] = {{10.0, 1e-12}, {348.89665639159148, 1e-7}, {10000.0, 1e-6}};
    for (const auto& p : points) {
        for (const auto& [factor, scale] : tolerances) {
            SCOPED_TRACE(::testing::Message() << p[0] << " at factor " << factor);
            const GkToleranceScope scope(factor, scale);
            CTLXCurve point(0);
            CTLXCurve::PointRecord record;
            record.x = p[0];
            record.y = p[1];
            point.SetPoint(record);
            CBoundingBox box;
            point.GetExtents(box);
            EXPECT_EQ(box.left, p[0]);
            EXPECT_EQ(box.right, p[0]);
            EXPECT_EQ(std::min(box.top, box.bottom), p[1]);
            EXPECT_EQ(std::max(box.top, box.bottom), p[1]);
        }
    }
}

// Every cut of the stream is refused with one message and leaves the target
// drawing as it was, without a curve record left behind.
TEST_F(DrawingRoundTripTest, EveryCutOfTheStreamIsRefusedAndChangesNothing)
{
    for (const bool snapshot : {false, true}) {
        const std::vector<uint8_t> whole = SavedToMemory(drawing, snapshot);
        CTLXCurves target;
        target.GetLayers().AddLayer(CTLXLayer("Mine"));
        target.AddNew()->SetLine(P(0, 0), P(5, 5), CTLXCurve::kLine);
        const std::vector<uint8_t> before = SavedToMemory(target, true);
        const int32_t liveBefore = gk_curve_live_count();
        // All cuts near the start and the end, a dense stride in between.
        for (size_t length = 0; length < whole.size();
             length += (length < 256 || whole.size() - length < 256) ? 1 : 7) {
            SCOPED_TRACE(::testing::Message() << (snapshot ? "memory" : "disk") << " cut at " << length);
            reporter.messages.clear();
            CMioMemFile file(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
            EXPECT_FALSE(target.Load(file, PurposeOf(snapshot)));
            EXPECT_EQ(reporter.messages.size(), 1u);
            EXPECT_EQ(gk_curve_live_count(), liveBefore);
            if (SavedToMemory(target, true) != before) {
                ADD_FAILURE() << "the target drawing changed";
                return;
            }
        }
    }
}

} // namespace
