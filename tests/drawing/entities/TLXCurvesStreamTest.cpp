#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyleArray.h"

#include "CurveTestHelpers.h"
#include "support/ResourceTestBytes.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

GK_CURVE* MakePolyline(std::initializer_list<GK_VERTEX> vertices)
{
    const auto n = static_cast<int32_t>(vertices.size());
    GK_CURVE* record = gk_pline_new(n + 1, n);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    int32_t i = 0;
    for (const GK_VERTEX& v : vertices)
        pline->vertices[i++] = v;
    pline->vertices[n - 1].bulge = 0.0;
    gk_curve_update_box(record);
    return record;
}

void SetOutline(CTLXCurve& c, int kind)
{
    c.SetGeometry(MakePolyline({{0, 0, 0.25}, {10, 0, 0}, {10, 5, -0.5}, {2, 7, 0}}), false, kind);
}

// One entity of every kind the entity record streams.
const std::vector<std::function<void(CTLXCurve&)>>& EveryKind()
{
    static const std::vector<std::function<void(CTLXCurve&)>> builders = {
        [](CTLXCurve& c) { c.SetLineRecord(1, 2, 30, -4); c.SetGeometry(c.GetGeometry(1), false, CTLXCurve::kLine); },
        [](CTLXCurve& c) { c.SetLineRecord(1, 2, 3, 5); c.SetGeometry(c.GetGeometry(1), false, CTLXCurve::kConstructionLine); },
        [](CTLXCurve& c) { c.SetLineRecord(-1, 2, 3, 9); c.SetGeometry(c.GetGeometry(1), false, CTLXCurve::kRay); },
        [](CTLXCurve& c) { c.SetGeometry(MakePolyline({{0, 0, 0.4}, {10, 0, 0}}), false, CTLXCurve::kArc); },
        [](CTLXCurve& c) { c.SetCircle(4, 5, 7.5); },
        [](CTLXCurve& c) { SetOutline(c, CTLXCurve::kPolyline); },
        [](CTLXCurve& c) { CPointArray p; p.AddXY(0, 0); p.AddXY(5, 3); p.AddXY(10, 0); p.AddXY(15, 4); c.SetSpline(&p); },
        [](CTLXCurve& c) { c.SetEllipse(3, 4, 10, 6, 0.5); },
        [](CTLXCurve& c) { c.SetEllipticalArc(3, 4, 10, 6, 0.5, 0.4, 2.5, true, true); },
        [](CTLXCurve& c) { CTLXCurve::PointRecord p; p.x = 7; p.y = -2; p.label = "Hole"; c.SetPoint(p); },
        [](CTLXCurve& c) {
            c.SetGeometry(nullptr, false, CTLXCurve::kSmartShape);
            auto shape = std::make_unique<CCurveSmartShapeData>();
            shape->m_corners.AddXY(0, 0); shape->m_corners.AddXY(100, 0);
            shape->m_corners.AddXY(100, 60); shape->m_corners.AddXY(0, 60);
            c.SetKindData(std::move(shape)); },
        [](CTLXCurve& c) {
            SetOutline(c, CTLXCurve::kRegion);
            auto region = std::make_unique<CRegionData>();
            region->AddEmptyBoundary();
            region->GetBoundary(0)->SetGeometry(MakePolyline({{1, 1, 0}, {2, 1, 0.3}, {2, 2, 0}}), false, CTLXCurve::kPolyline);
            c.SetKindData(std::move(region)); },
        [](CTLXCurve& c) {
            SetOutline(c, CTLXCurve::kText);
            auto text = std::make_unique<CCurveTextData>();
            text->m_text = "Rib 7";
            c.SetKindData(std::move(text)); },
        [](CTLXCurve& c) {
            SetOutline(c, CTLXCurve::kTextPath);
            auto text = std::make_unique<CCurveTextData>();
            text->m_text = "Spar";
            c.SetKindData(std::move(text)); },
        [](CTLXCurve& c) {
            SetOutline(c, CTLXCurve::kMetafileText);
            auto text = std::make_unique<CCurveMetafileTextData>();
            text->m_richText = {'{', '}'};
            c.SetKindData(std::move(text)); },
        [](CTLXCurve& c) {
            SetOutline(c, CTLXCurve::kRasterImage);
            auto raster = std::make_unique<CCurveRasterData>();
            raster->m_width = 80; raster->m_height = 60; raster->m_fileName = "/pictures/rib.jpg";
            c.SetKindData(std::move(raster));
            c.RebuildRasterOutline(); },
        [](CTLXCurve& c) { c.SetGeometry(nullptr, false, CTLXCurve::kUnused); },
        [](CTLXCurve& c) {
            SetOutline(c, CTLXCurve::kAttribute);
            auto a = std::make_unique<CCurveAttributeData>();
            a->m_tag = "PART"; a->m_value = "12.50";
            c.SetKindData(std::move(a)); },
    };
    return builders;
}

std::vector<uint8_t> RecordBytes(CTLXCurve& curve, bool snapshot)
{
    CMioMemFile file;
    curve.Write(file, PurposeOf(snapshot));
    return file.Data();
}

std::vector<uint8_t> Saved(const CTLXCurves& curves, bool snapshot = false)
{
    CMioMemFile file;
    EXPECT_EQ(curves.Save(file, PurposeOf(snapshot)), 1);
    return file.Data();
}

std::vector<uint8_t> TableBytes(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    write(ar);
    return file.Data();
}

// The stream of a new collection, tables built by hand except the two style
// tables, whose records belong to their own writers.
std::vector<uint8_t> EmptyStream(const char* version = "V0.03")
{
    ByteBuilder b;
    b.bytes = {'t', 'l', 'k'};
    for (const char* p = version; *p; ++p)
        b.U8(static_cast<uint8_t>(*p));
    b.U8(0);
    b.F64(1.0).Text("millimeter").Text("mm").F64(1.0).F64(1.0);
    b.Text("v1.00").I32(0);   // line types
    b.Text("v1.00").I32(0);   // hatch patterns
    CTextStyleArray textStyles;
    b.Append(TableBytes([&](CArchive& ar) { textStyles.Write(ar); }));
    CDimStyleArray dimStyles;
    b.Append(TableBytes([&](CArchive& ar) { dimStyles.Write(ar); }));
    b.Text("v1.00").I32(0).I32(1);   // layers: "0", id 1
    b.Text("v1.01").Text("0").I32(1).I32(1).I32(0).I32(1).I32(1).I32(1).I32(7).I16(-3).I16(0).I32(1).Text("").Text("");
    b.Text("v1.00").I32(0);   // block definitions
    return b.bytes;
}

class CurveStreamTest : public ResourceFileTest {
protected:
    bool Load(CTLXCurves& into, const std::vector<uint8_t>& bytes, bool clearFirst = true, bool snapshot = false)
    {
        CMioMemFile file(bytes);
        return into.Load(file, PurposeOf(snapshot), false, clearFirst);
    }

    CTLXCurve* AddLine(CTLXCurves& curves, double x)
    {
        CTLXCurve* curve = curves.AddNew();
        curve->SetLineRecord(x, 0, x + 10, 0);
        curve->SetGeometry(curve->GetGeometry(1), false, CTLXCurve::kLine);
        return curve;
    }
};

TEST_F(CurveStreamTest, NewCollectionMatchesItsHandBuiltBytes)
{
    CTLXCurves curves;
    std::vector<uint8_t> expected = EmptyStream();
    ByteBuilder count;
    count.I32(0);
    expected.insert(expected.end(), count.bytes.begin(), count.bytes.end());
    const std::vector<uint8_t> bytes = Saved(curves);
    const std::vector<uint8_t> head = {0x74, 0x6C, 0x6B, 0x56, 0x30, 0x2E, 0x30, 0x33, 0x00};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
    EXPECT_EQ(bytes, expected);

    CTLXCurves read;
    AddLine(read, 0);
    ASSERT_TRUE(Load(read, bytes));
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_EQ(read.GetNextId(), 0);
    EXPECT_EQ(std::string(read.GetLayers().GetLayer(0).m_name), "0");
}

TEST_F(CurveStreamTest, SharingCollectionsCarryNoTables)
{
    CTLXCurves owner;
    CTLXCurves shared(owner);
    AddLine(shared, 3);
    shared.SetUnits("inch", "in", 25.4);
    ByteBuilder expected;
    expected.bytes = {'t', 'l', 'k', 'V', '0', '.', '0', '3', 0};
    expected.F64(1.0).Text("inch").Text("in").F64(25.4).F64(1.0).I32(1);
    expected.Append(RecordBytes(*shared.GetItem(0), false));
    EXPECT_EQ(Saved(shared), expected.bytes);

    CTLXCurves readOwner;
    CTLXCurves read(readOwner);
    ASSERT_TRUE(Load(read, expected.bytes));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_TRUE(read.IsInch());
    EXPECT_EQ(RecordBytes(*read.GetItem(0), false), RecordBytes(*shared.GetItem(0), false));
}

class EveryKindTest : public CurveStreamTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EveryKindTest, SavesAndLoadsBackEqual)
{
    const bool snapshot = GetParam();
    CTLXCurves curves;
    curves.GetLayers().AddLayer(CTLXLayer("Ribs"));
    for (const auto& build : EveryKind()) {
        CTLXCurve* curve = curves.AddNew();
        build(*curve);
        curve->SetLayer(1);
        curve->SetColor(12);
    }
    curves.GetItem(2)->SetEraseStamp(-4);   // restored by an undo: still saved
    std::vector<uint8_t> bytes;
    const std::string path = PathOf("every_kind.bin");
    if (snapshot) {
        bytes = Saved(curves, true);
    } else {
        {
            CFile disk(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            ASSERT_EQ(curves.Save(disk, StreamPurpose::DiskImage), 1);
        }
        bytes = ReadBytes("every_kind.bin");
    }
    CTLXCurves read;
    if (snapshot) {
        ASSERT_TRUE(Load(read, bytes, true, true));
    } else {
        CFile disk(path.c_str(), CFile::modeRead);
        ASSERT_TRUE(read.Load(disk, StreamPurpose::DiskImage));
    }
    ASSERT_EQ(read.GetCount(), curves.GetCount());
    EXPECT_EQ(std::string(read.GetLayers().GetLayer(1).m_name), "Ribs");
    EXPECT_EQ(read.GetItem(2)->GetEraseStamp(), snapshot ? -4 : 0);
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& original = *curves.GetItem(i);
        CTLXCurve& loaded = *read.GetItem(i);
        SCOPED_TRACE(original.GetKind());
        EXPECT_EQ(loaded.GetId(), original.GetId());
        EXPECT_EQ(loaded.GetKind(), original.GetKind());
        const int kind = original.GetKind();
        if (kind == CTLXCurve::kCircle || kind == CTLXCurve::kEllipse || kind == CTLXCurve::kEllipticalArc) {
            // Rebuilt from centre, axes and angles: equal within rounding.
            CBoundingBox a, b;
            original.GetExtents(a);
            loaded.GetExtents(b);
            EXPECT_NEAR(a.left, b.left, 1e-9);
            EXPECT_NEAR(a.top, b.top, 1e-9);
            EXPECT_NEAR(a.right, b.right, 1e-9);
            EXPECT_NEAR(a.bottom, b.bottom, 1e-9);
        } else {
            EXPECT_EQ(RecordBytes(loaded, snapshot), RecordBytes(original, snapshot));
        }
    }
    EXPECT_EQ(read.AddNew()->GetId(), curves.GetLast()->GetId() + 1);
}

INSTANTIATE_TEST_SUITE_P(DiskAndUndoMemory, EveryKindTest, ::testing::Values(false, true));

TEST_F(CurveStreamTest, IdsContinueAfterTheLastStoredId)
{
    CTLXCurves curves;
    for (int32_t id : {3, 8, 12})
        AddLine(curves, id)->SetId(id);
    CTLXCurves read;
    AddLine(read, 0);
    ASSERT_TRUE(Load(read, Saved(curves)));
    EXPECT_EQ(read.GetItem(1)->GetId(), 8);
    EXPECT_EQ(read.AddNew()->GetId(), 13);

    // Appending keeps what was there and the ids read.
    CTLXCurves appended;
    AddLine(appended, 0);
    ASSERT_TRUE(Load(appended, Saved(curves), false));
    ASSERT_EQ(appended.GetCount(), 4);
    EXPECT_EQ(appended.GetItem(0)->GetId(), 1);
    EXPECT_EQ(appended.GetItem(3)->GetId(), 12);
    EXPECT_EQ(appended.GetNextId(), 12);
}

TEST_F(CurveStreamTest, SelectedOnlyWritesWhatItCounts)
{
    CTLXCurves curves;
    AddLine(curves, 0)->SetSelected(true, 1);
    AddLine(curves, 1);
    CTLXCurve* erased = AddLine(curves, 2);
    erased->SetSelected(true, 1);
    erased->SetEraseStamp(2);
    CTLXCurve* last = AddLine(curves, 3);
    last->SetSelected(true, 1);
    CMioMemFile file;
    ASSERT_EQ(curves.Save(file, StreamPurpose::DiskImage, true), 1);
    CTLXCurves read;
    ASSERT_TRUE(Load(read, file.Data()));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetItem(1)->GetId(), last->GetId());
}

TEST_F(CurveStreamTest, UnwritableRecordsLeaveTheCountTrue)
{
    CTLXCurves curves;
    AddLine(curves, 0);
    AddLine(curves, 1)->SetGeometry(nullptr, false, CTLXCurve::kPolyline);   // a polyline without vertices
    AddLine(curves, 2);
    CMioMemFile file;
    EXPECT_EQ(curves.Save(file, StreamPurpose::DiskImage), 0);
    CTLXCurves read;
    ASSERT_TRUE(Load(read, file.Data()));
    EXPECT_EQ(read.GetCount(), 2);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CurveStreamTest, SaveFromWritesTheEntitiesAfterAnId)
{
    CTLXCurves curves;
    AddLine(curves, 0);
    AddLine(curves, 1);
    AddLine(curves, 2)->SetEraseStamp(3);
    CMioMemFile after;
    EXPECT_EQ(curves.SaveFrom(after, StreamPurpose::MemorySnapshot, 1), 1);
    CTLXCurves read;
    ASSERT_TRUE(Load(read, after.Data(), true, true));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetItem(1)->GetEraseStamp(), 3);

    CMioMemFile none;
    EXPECT_EQ(curves.SaveFrom(none, StreamPurpose::MemorySnapshot, 3), 0);
    ASSERT_TRUE(Load(read, none.Data(), true, true));
    EXPECT_EQ(read.GetCount(), 0);
}

TEST_F(CurveStreamTest, SaveFromStartsAfterTheIdWhenTheNextIdsWereDeleted)
{
    CTLXCurves curves;
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0})
        AddLine(curves, x);
    curves.RemoveById(2);
    curves.RemoveById(3);
    struct Case { int32_t lastId; std::vector<int32_t> written; int result; };
    const Case cases[] = {{1, {4, 5}, 1}, {2, {4, 5}, 1}, {0, {1, 4, 5}, 1}, {5, {}, 0}};
    for (const Case& c : cases) {
        CMioMemFile after;
        EXPECT_EQ(curves.SaveFrom(after, StreamPurpose::MemorySnapshot, c.lastId), c.result) << c.lastId;
        CTLXCurves read;
        ASSERT_TRUE(Load(read, after.Data(), true, true));
        std::vector<int32_t> ids;
        for (int i = 0; i < read.GetCount(); ++i)
            ids.push_back(read.GetItem(i)->GetId());
        EXPECT_EQ(ids, c.written) << c.lastId;
    }
}

// --- Headers and damaged streams ------------------------------------------------------

class RefusedStreamTest : public CurveStreamTest {
protected:
    void SetUp() override
    {
        target.GetLayers().AddLayer(CTLXLayer("Mine"));
        target.SetUnits("inch", "in", 25.4);
        AddLine(target, 5);
        before = Saved(target);
    }
    void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& message)
    {
        reporter.messages.clear();
        CMioMemFile file(bytes);
        EXPECT_FALSE(target.Load(file, StreamPurpose::DiskImage));
        EXPECT_EQ(file.GetPosition(), 0u);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(std::string(reporter.messages[0].text), message);
        EXPECT_EQ(Saved(target), before);
        EXPECT_EQ(target.GetVersion(), std::string("V0.03"));
    }

    CTLXCurves target;
    std::vector<uint8_t> before;
};

std::vector<uint8_t> WithLine(std::vector<uint8_t> head, bool camByte)
{
    ByteBuilder b;
    b.Append(head).I32(1);
    b.I32(7).I16(CTLXCurve::kLine).I16(0).I16(-1).I16(-1).I16(-1).I16(0).F32(1.0f);
    if (camByte)
        b.U8(0);
    b.F64(0).F64(0).F64(4).F64(3);
    return b.bytes;
}

TEST_F(RefusedStreamTest, OlderVersionLoadsNewerAndForeignAreRefused)
{
    CTLXCurves older;
    ASSERT_TRUE(Load(older, WithLine(EmptyStream("V0.02"), false)));
    ASSERT_EQ(older.GetCount(), 1);
    EXPECT_EQ(older.GetItem(0)->GetId(), 7);
    EXPECT_DOUBLE_EQ(older.GetItem(0)->GetLength(), 5.0);
    EXPECT_EQ(older.GetVersion(), std::string("V0.03"));

    ExpectRefused(WithLine(EmptyStream("V0.04"), true),
                  "The file '' has an invalid format version, you need to get a newer version of graviel to open it.");
    std::vector<uint8_t> foreign = WithLine(EmptyStream(), true);
    foreign[0] = 'x';
    ExpectRefused(foreign, "Unknown file format");
}

TEST_F(RefusedStreamTest, TruncatedStreamsChangeNothing)
{
    const std::vector<uint8_t> whole = WithLine(EmptyStream(), true);
    const std::string damaged = "The data is damaged and cannot be read.";
    for (size_t length = 3; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectRefused(std::vector<uint8_t>(whole.begin(), whole.begin() + length), damaged);
    }
}

TEST_F(RefusedStreamTest, OversizedCountsAreRefused)
{
    std::vector<uint8_t> bytes = EmptyStream();
    ByteBuilder count;
    count.I32(0x7FFFFFFF);
    bytes.insert(bytes.end(), count.bytes.begin(), count.bytes.end());
    ExpectRefused(bytes, "The data is damaged and cannot be read.");
}

TEST_F(RefusedStreamTest, DuplicateLayerNamesAreNumbered)
{
    std::vector<uint8_t> bytes = EmptyStream();
    // Replace the layer table (75 bytes, before the 13 of the block-definition table).
    ByteBuilder layers;
    layers.Text("v1.00").I32(0).I32(3);
    for (int i = 0; i < 3; ++i)
        layers.Text("v1.01").Text("A").I32(1).I32(1).I32(0).I32(1).I32(1).I32(1).I32(7).I16(-3).I16(0).I32(i + 1).Text("").Text("");
    const size_t layerAt = bytes.size() - 13 - 75;
    bytes.erase(bytes.begin() + static_cast<long>(layerAt), bytes.end() - 13);
    bytes.insert(bytes.begin() + static_cast<long>(layerAt), layers.bytes.begin(), layers.bytes.end());
    ByteBuilder count;
    count.I32(0);
    bytes.insert(bytes.end(), count.bytes.begin(), count.bytes.end());
    CTLXCurves read;
    ASSERT_TRUE(Load(read, bytes));
    ASSERT_EQ(read.GetLayers().GetCount(), 3);
    EXPECT_EQ(std::string(read.GetLayers().GetLayer(0).m_name), "A");
    EXPECT_EQ(std::string(read.GetLayers().GetLayer(1).m_name), "A_1");
    EXPECT_EQ(std::string(read.GetLayers().GetLayer(2).m_name), "A_2");
}

// --- The background writer ------------------------------------------------------------

TEST_F(CurveStreamTest, SnapshotsStayWholeWhileTheUserEdits)
{
    CTLXCurves curves;
    for (int i = 0; i < 40; ++i)
        AddLine(curves, i);
    std::atomic<bool> stop{false};
    std::thread user([&] {
        for (int round = 0; !stop; ++round) {
            auto lock = curves.LockEntities();
            CTLXCurve* curve = curves.GetItem(round % curves.GetCount());
            // Each edit replaces the geometry; a writer reading it meanwhile would read freed memory.
            curve->SetLineRecord(round, 1, round + 10, 1);
            curve->SetGeometry(curve->GetGeometry(1), false, CTLXCurve::kLine);
            AddLine(curves, round);
            curves.RemoveAt(0);
        }
    });
    int saved = 0;
    std::thread writer([&] {
        for (int i = 0; i < 30; ++i) {
            CMioMemFile file;
            saved += curves.SaveSnapshot(file);
            CTLXCurves read;
            CMioMemFile in(file.Data());
            EXPECT_TRUE(read.Load(in, StreamPurpose::DiskImage));
            EXPECT_EQ(read.GetCount(), 40);
            for (int k = 0; k < read.GetCount(); ++k)
                EXPECT_NEAR(read.GetItem(k)->GetLength(), 10.0, 1e-9);
        }
    });
    writer.join();
    stop = true;
    user.join();
    EXPECT_EQ(saved, 30);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(CurveStreamTest, SnapshotIsADeepCopyWithOwnTables)
{
    CTLXCurves curves;
    curves.GetLayers().AddLayer(CTLXLayer("Ribs"));
    AddLine(curves, 0)->SetEraseStamp(-2);
    std::unique_ptr<CTLXCurves> copy = curves.MakeSnapshot();
    ASSERT_EQ(copy->GetCount(), 1);
    EXPECT_NE(copy->GetItem(0), curves.GetItem(0));
    EXPECT_NE(&copy->GetLayers(), &curves.GetLayers());
    EXPECT_EQ(copy->GetItem(0)->GetEraseStamp(), -2);
    EXPECT_EQ(Saved(*copy, true), Saved(curves, true));
}

} // namespace
