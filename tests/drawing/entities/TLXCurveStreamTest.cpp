/*
 * Checks that curve entities of different kinds are written to a byte stream and read back
 * unchanged, both as a disk image and as an in-memory snapshot. A shared table of builders makes
 * one sample entity per case, and the tests write these, compare or alter the bytes, and read them
 * into another entity. Byte offsets in the tests depend on the sample data, so changing a
 * builder's vertices or strings moves them. Other tests damage, shorten or poison a record and
 * expect a return of 0 with the target and the file position left alone. Messages gathered by the
 * fixture's reporter tell damage from a quiet refusal.
 */
#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/CurveSmartShapeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "CurveTestHelpers.h"
#include "support/ResourceTestBytes.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// One polyline corner. The bulge belongs to the span that leaves this vertex, so the value given
// for the last vertex of a list has no span to shape.
struct Vertex {
    double x, y, bulge;
};

// Builds an open polyline record by filling the vertex array directly. Nothing in this file frees
// the result; callers hand it to SetGeometry. The last vertex's bulge is not copied, so a list cut
// out of a longer one may end in a vertex with a bulge and still give a valid last point.
GK_CURVE* MakePolyline(const std::vector<Vertex>& vertices)
{
    const auto n = static_cast<int32_t>(vertices.size());
    GK_CURVE* record = gk_pline_new(n + 1, n);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    for (int32_t i = 0; i < n; ++i) {
        pline->vertices[i].x = vertices[i].x;
        pline->vertices[i].y = vertices[i].y;
        if (i + 1 < n)
            pline->vertices[i].bulge = vertices[i].bulge;
    }
    // The vertices were written straight into the array, so the record's box has to be brought up
    // to date by hand; the box is part of the stored polyline bytes.
    gk_curve_update_box(record);
    return record;
}

// Sets the common properties to the same values BaseBlock writes: layer 3, line type 4, weight 35,
// colour 12 and scale 2.5. The two must be changed together, or the hand-built bytes stop
// matching.
void SetProperties(CTLXCurve& c, int32_t id)
{
    c.SetId(id);
    c.SetLayer(3);
    c.SetLineType(4);
    c.SetLineWeight(35);
    c.SetColor(12);
    c.SetLineTypeScale(2.5f);
}

// Each field gets a distinctive value, so that a field lost or swapped in the stream shows up when
// the style read back is compared with a fresh sample.
CTextStyle SampleStyle()
{
    CTextStyle style;
    style.m_name = "Titles";
    style.m_face = "Courier";
    style.m_fontStyle = kFontBoldItalic;
    style.m_height = 3.5f;
    style.m_backwards = 1;
    style.m_widthFactor = 0.8f;
    style.m_obliqueAngle = 0.2f;
    return style;
}

// A template because text and attribute data are filled through the same member names; any record
// type with these members will do.
template <typename Record>
void SetPlacement(Record& r)
{
    r.m_insertion = CPoint2D(1.5, 2.5);
    r.m_second = CPoint2D(8.0, 2.5);
    r.m_rotation = 0.3;
    r.m_width = 6.5;
    r.m_alignment = 9;
    r.m_style = SampleStyle();
}

using Builder = std::function<void(CTLXCurve&)>;

// One entry of the sample table. Tests pick entries by comparing the name's exact text, so a
// renamed case must be renamed in those lookups too.
struct KindCase {
    const char* name;
    Builder build;
};

// Gives a curve the four-vertex outline that several kinds carry in front of their own data. In
// the stream it takes 20 + 4 * 24 + 32 = 148 bytes: origin and count, three doubles a vertex, then
// the box. The damage offsets further down count on exactly four vertices.
void SetPolylineKind(CTLXCurve& c, int kind)
{
    c.SetGeometry(MakePolyline({{0, 0, 0.25}, {10, 0, 0}, {10, 5, -0.5}, {2, 7, 0}}), false, kind);
}

// The table is built once, on the first call, and shared by the tests. The line must stay first,
// because some tests take entry 0 without looking at its name. The three line kinds make a record
// with SetLineRecord, then set that same record again under their own kind.
const std::vector<KindCase>& KindCases()
{
    static const std::vector<KindCase> cases = {
        {"line", [](CTLXCurve& c) { c.SetLineRecord(1, 2, 30, -4); c.SetGeometry(c.GetGeometry(1), false, CTLXCurve::kLine); }},
        {"construction line", [](CTLXCurve& c) { c.SetLineRecord(1, 2, 3, 5); c.SetGeometry(c.GetGeometry(1), false, CTLXCurve::kConstructionLine); }},
        {"ray", [](CTLXCurve& c) { c.SetLineRecord(-1, 2, 3, 9); c.SetGeometry(c.GetGeometry(1), false, CTLXCurve::kRay); }},
        {"arc", [](CTLXCurve& c) { c.SetGeometry(MakePolyline({{0, 0, 0.4}, {10, 0, 0}}), false, CTLXCurve::kArc); }},
        {"polyline", [](CTLXCurve& c) { SetPolylineKind(c, CTLXCurve::kPolyline); }},
        {"circle", [](CTLXCurve& c) { c.SetCircle(4, 5, 7.5); }},
        {"spline through points", [](CTLXCurve& c) {
             CPointArray p; p.AddXY(0, 0); p.AddXY(5, 3); p.AddXY(10, 0); p.AddXY(15, 4);
             c.SetSpline(&p); }},
        {"closed spline", [](CTLXCurve& c) {
             CPointArray p; p.AddXY(0, 0); p.AddXY(5, 3); p.AddXY(10, 0);
             c.SetSplineInterpolated(&p); }},
        {"spline with tangents", [](CTLXCurve& c) {
             CPointArray p; p.AddXY(0, 0); p.AddXY(5, 3); p.AddXY(10, 0);
             c.SetSplineFit(&p, 1, 0.5, 0.2, -1); }},
        {"ellipse", [](CTLXCurve& c) { c.SetEllipse(3, 4, 10, 6, 0.5); }},
        {"elliptical arc", [](CTLXCurve& c) { c.SetEllipticalArc(3, 4, 10, 6, 0.5, 0.4, 2.5, true, true); }},
        {"point", [](CTLXCurve& c) {
             CTLXCurve::PointRecord p;
             p.x = 7; p.y = -2; p.style = 1; p.sizeMode = 2; p.size = 3.5; p.label = "Hole"; p.rotation = 0.7;
             c.SetPoint(p); }},
        {"smart shape", [](CTLXCurve& c) {
             // This kind is set with no geometry record, so its corners and values live in the
             // kind data alone.
             c.SetGeometry(nullptr, false, CTLXCurve::kSmartShape);
             auto shape = std::make_unique<CCurveSmartShapeData>();
             shape->m_corners.AddXY(0, 0); shape->m_corners.AddXY(100, 0);
             shape->m_corners.AddXY(100, 60); shape->m_corners.AddXY(0, 60);
             shape->m_shapeCode = 3;
             for (int i = 0; i < 8; ++i)
                 shape->m_values[i] = 1.5 + i;
             c.SetKindData(std::move(shape)); }},
        {"region", [](CTLXCurve& c) {
             SetPolylineKind(c, CTLXCurve::kRegion);
             auto region = std::make_unique<CRegionData>();
             region->m_refX = 1.25; region->m_refY = -3.5; region->m_flag = 3; region->m_fillColor = 42;
             // The two bytes of the hatch style differ (0x05 and 0x01), which lets a test see
             // their order in the stream; the transparency 40 appears there as 0x28.
             region->m_fillTransparency = 40; region->m_hatchStyle = 0x0105; region->m_hatchVisible = 0;
             region->m_hatchScale = 2.5; region->m_hatchAngle = 0.6;
             for (int i = 0; i < 2; ++i) {
                 // A boundary must be added before it can be fetched by its index. Each is a curve
                 // of its own, and the second lies one unit to the right of the first: it starts
                 // at (2, 1) instead of (1, 1).
                 region->AddEmptyBoundary();
                 region->GetBoundary(i)->SetGeometry(
                     MakePolyline({{1.0 + i, 1, 0}, {2.0 + i, 1, 0.3}, {2.0 + i, 2, 0}}), false, CTLXCurve::kPolyline);
             }
             c.SetKindData(std::move(region)); }},
        {"text", [](CTLXCurve& c) {
             SetPolylineKind(c, CTLXCurve::kText);
             auto text = std::make_unique<CCurveTextData>();
             text->m_text = "Rib 7";
             SetPlacement(*text);
             c.SetKindData(std::move(text)); }},
        {"text on path", [](CTLXCurve& c) {
             SetPolylineKind(c, CTLXCurve::kTextPath);
             auto text = std::make_unique<CCurveTextData>();
             text->m_text = "Spar";
             SetPlacement(*text);
             c.SetKindData(std::move(text)); }},
        {"rich text", [](CTLXCurve& c) {
             SetPolylineKind(c, CTLXCurve::kMetafileText);
             auto text = std::make_unique<CCurveMetafileTextData>();
             text->m_richText = {'{', '\\', 'r', 't', 'f', '1', '}'};
             text->m_centreX = 4; text->m_centreY = -6; text->m_width = 40; text->m_height = 12;
             text->m_rotation = 0.1; text->m_textScale = 2; text->m_margin = 3; text->m_opaque = 0;
             // A shear makes the transform differ from the identity, so a transform that was not
             // stored would not go unnoticed.
             text->m_transform->ShearX(0, 0.2);
             c.SetKindData(std::move(text)); }},
        {"raster image", [](CTLXCurve& c) {
             SetPolylineKind(c, CTLXCurve::kRasterImage);
             auto raster = std::make_unique<CCurveRasterData>();
             raster->m_reference = CPoint2D(20, 30);
             raster->m_width = 80; raster->m_height = 60; raster->m_rotation = 0.25;
             raster->m_fileName = "/pictures/rib.jpg"; raster->m_embedded = 1; raster->m_option = 5;
             // The zero in the middle would cut the data short if it were handled as a terminated
             // string instead of by its length.
             raster->m_encodedPicture = {0xFF, 0xD8, 0x00, 0x10, 0xFF, 0xD9};
             raster->m_transform->ScaleAbout(CPoint2D(0, 0), -1, 2);
             c.SetKindData(std::move(raster));
             // Runs after the raster data is attached, since the outline follows from it. The
             // outline then has five vertices in place of the four set above, which the raster
             // offsets in the damage table reflect.
             c.RebuildRasterOutline(); }},
        {"attribute", [](CTLXCurve& c) {
             SetPolylineKind(c, CTLXCurve::kAttribute);
             auto a = std::make_unique<CCurveAttributeData>();
             a->m_tag = "PART"; a->m_prompt = "Part number"; a->m_value = "12.50";
             const uint8_t flags[5] = {1, 0, 1, 4, 5};
             std::copy(std::begin(flags), std::end(flags), a->m_flags);
             a->m_valueType = 2; a->m_maxLength = 12;
             SetPlacement(*a);
             c.SetKindData(std::move(a)); }},
        {"unused kind", [](CTLXCurve& c) { c.SetGeometry(nullptr, false, CTLXCurve::kUnused); }},
    };
    return cases;
}

// Builds the 20 bytes that open a record: a 4-byte id, six 2-byte fields and a 4-byte float scale
// (4 + 12 + 4). The erase stamp of a snapshot and the CAM byte are not included; callers append
// them.
std::vector<uint8_t> BaseBlock(int32_t id, int16_t kind)
{
    ByteBuilder b;
    b.I32(id).I16(kind).I16(3).I16(4).I16(35).I16(12).I16(0).F32(2.5f);
    return b.bytes;
}

// Appends the doubles as they lie in memory, so the expected bytes use the byte order of the
// machine that runs the test.
void AppendDoubles(std::vector<uint8_t>& bytes, std::initializer_list<double> values)
{
    for (double v : values) {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
}

using EntityStreamTest = ResourceFileTest;

// --- Sizes and hand-built bytes -------------------------------------------------------

TEST_F(EntityStreamTest, PolylineRecordMatchesItsLayoutOnDiskAndInASnapshot)
{
    CTLXCurve curve(0);
    SetProperties(curve, 77);
    curve.SetGeometry(MakePolyline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}), false, CTLXCurve::kPolyline);
    curve.SetEraseStamp(6);

    std::vector<uint8_t> expected = BaseBlock(77, CTLXCurve::kPolyline);
    expected.push_back(0);  // no CAM data
    // The kind part starts here, with two doubles that are zero for this polyline, followed by the
    // vertex count.
    AppendDoubles(expected, {0, 0});
    ByteBuilder count;
    count.I32(3);
    expected.insert(expected.end(), count.bytes.begin(), count.bytes.end());
    // Nine doubles for the three vertices as x, y and bulge, then the box 0, 0, 10, 5. Together
    // the record is 21 + 16 + 4 + 13 * 8 = 145 bytes.
    AppendDoubles(expected, {0, 0, 0, 10, 0, 0, 10, 5, 0, 0, 0, 10, 5});

    {
        // The inner block ends the life of the file object before the same path is read back.
        CFile disk(PathOf("polyline.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
        ASSERT_EQ(curve.Write(disk, StreamPurpose::DiskImage), 1);
    }
    const std::vector<uint8_t> onDisk = ReadBytes("polyline.bin");
    ASSERT_EQ(onDisk.size(), 145u);
    EXPECT_EQ(onDisk, expected);
    EXPECT_EQ(WriteToMemory(curve, false), expected);

    const std::vector<uint8_t> snapshot = WriteToMemory(curve, true);
    ASSERT_EQ(snapshot.size(), 147u);
    std::vector<uint8_t> withStamp = expected;
    // A snapshot differs from the disk image only by the two-byte erase stamp, low byte first,
    // which goes between the 20-byte base block and the CAM byte. That makes 147 bytes.
    withStamp.insert(withStamp.begin() + 20, {6, 0});
    EXPECT_EQ(snapshot, withStamp);

    CTLXCurve read(1);
    ASSERT_EQ(ReadFromMemory(read, snapshot, true), 1);
    EXPECT_EQ(read.GetEraseStamp(), 6);
    // Three vertices make two spans, so the parameter at the end is 2.0 and the last span has
    // index 1. These values are not among the stored bytes and must be worked out by the reader.
    EXPECT_EQ(read.GetGeometry(1)->end.t, 2.0);
    EXPECT_EQ(read.GetGeometry(1)->end.span, 1);
    EXPECT_TRUE(read.IsGeometryChanged());
}

// A polyline kept in several chunks (each starting at the last vertex of the
// one before) stores the same vertices as one held in a single chunk.
TEST_F(EntityStreamTest, PolylineInSeveralChunksStoresLikeOneInASingleChunk)
{
    // The fourth vertex, where the chunks will meet, carries a bulge of 1.0. A writer that took
    // the bulge from the wrong side of the joint would store different bytes.
    const std::vector<Vertex> vertices = {{0, 0, 0}, {1, 0, 0.2}, {2, 0, 0}, {3, 0, 1.0}, {3, 2, 0}, {5, 2, 0}};
    CTLXCurve single(0);
    single.SetGeometry(MakePolyline(vertices), false, CTLXCurve::kPolyline);

    GK_CURVE* record = MakePolyline({vertices.begin(), vertices.begin() + 4});
    auto* head = static_cast<GK_PLINE*>(record->data);
    // The span that leaves this vertex belongs to the next chunk, so the head holds no bulge for
    // it.
    head->vertices[3].bulge = 0.0;
    // A chunk with no points goes at the end of the list, to check that the writer passes over it
    // without adding vertices.
    GK_PLINE* empty = gk_pline_cont_new(nullptr, 1);
    GK_PLINE* cont = gk_pline_cont_new(nullptr, 3);
    for (size_t i = 3; i < vertices.size(); ++i) {
        const GK_POINT p{vertices[i].x, vertices[i].y};
        // A continuation chunk takes each point with the bulge of the span that arrives at it,
        // hence i - 1. For i = 4 that is the 1.0 stored with vertex 3.
        gk_pline_chunk_append(cont, &p, vertices[i - 1].bulge);
    }
    head->cont = gk_list_new();
    gk_list_append(head->cont, cont);
    gk_list_append(head->cont, empty);
    // The record was made for four vertices, so its end is moved by hand: six vertices have five
    // spans, giving parameter 5.0 in span 4.
    record->end = GK_PARAM{5.0, 4};
    gk_curve_update_box(record);
    CTLXCurve chunked(0);
    chunked.SetGeometry(record, false, CTLXCurve::kPolyline);

    EXPECT_EQ(WriteToMemory(chunked, false), WriteToMemory(single, false));
}

// The fixed header is 21 bytes on disk and 23 in a snapshot. A line adds four doubles (32 bytes)
// and a circle 44 bytes, while the unused kind adds nothing.
TEST_F(EntityStreamTest, KindPartSizes)
{
    CTLXCurve line(1);
    KindCases()[0].build(line);
    EXPECT_EQ(WriteToMemory(line, false).size(), 21u + 32u);
    CTLXCurve circle(1);
    circle.SetCircle(1, 2, 3);
    EXPECT_EQ(WriteToMemory(circle, false).size(), 21u + 44u);
    CTLXCurve unused(1);
    unused.SetGeometry(nullptr, false, CTLXCurve::kUnused);
    EXPECT_EQ(WriteToMemory(unused, true).size(), 23u);
}

TEST_F(EntityStreamTest, RegionStoresTransparencyAndHatchStyleBytes)
{
    CTLXCurve region(1);
    for (const KindCase& c : KindCases())
        if (std::string(c.name) == "region")
            c.build(region);
    const std::vector<uint8_t> bytes = WriteToMemory(region, false);
    // Offset of the kind part in a disk image: 20 bytes of base block and the CAM byte.
    const size_t part = 21;
    // The transparency, a copy of the hatch style's low byte, the style.
    EXPECT_EQ(bytes[part + 19], 0x28);
    EXPECT_EQ(bytes[part + 20], 0x05);
    EXPECT_EQ(bytes[part + 21], 0x05);
    EXPECT_EQ(bytes[part + 22], 0x01);
    // Readers take nothing from the copy: files that hold any byte there,
    // such as the 0 earlier versions wrote, read alike.
    for (const uint8_t copy : {uint8_t{0x00}, uint8_t{0xAB}}) {
        std::vector<uint8_t> stored = bytes;
        stored[part + 20] = copy;
        CTLXCurve read(2);
        ASSERT_EQ(ReadFromMemory(read, stored, false), 1) << int(copy);
        EXPECT_EQ(read.GetFillTransparency(), 40) << int(copy);
        EXPECT_EQ(read.GetHatchStyle(), 0x0105) << int(copy);
        // Writing again gives the original bytes whatever the copy held, because the writer makes
        // the copy afresh from the style: 0xAB turns back into 0x05.
        EXPECT_EQ(WriteToMemory(read, false), bytes) << int(copy);
    }
}

// --- Round trips ----------------------------------------------------------------------

// A circle is rebuilt from its centre, radius and angles: equal within rounding.
void ExpectSameCircle(CTLXCurve& original, CTLXCurve& read)
{
    GK_POINT c0{}, c1{};
    double v0[3] = {}, v1[3] = {};
    int32_t d0 = 0, d1 = 0;
    // A fatal assertion here leaves only this helper, not the test that called it; the caller goes
    // on with its next step.
    ASSERT_TRUE(gk_arc_get(original.GetGeometry(1), &c0, &v0[0], &v0[1], &v0[2], &d0));
    ASSERT_TRUE(gk_arc_get(read.GetGeometry(1), &c1, &v1[0], &v1[1], &v1[2], &d1));
    EXPECT_NEAR(c0.x, c1.x, 1e-9);
    EXPECT_NEAR(c0.y, c1.y, 1e-9);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v0[i], v1[i], 1e-9);
    EXPECT_EQ(d0, d1);
}

// An ellipse is rebuilt from its stored axes, so its values come back within
// rounding, not to the bit.
void ExpectSameEllipse(CTLXCurve& original, CTLXCurve& read)
{
    GK_POINT c0{}, c1{};
    double a0 = 0, b0 = 0, r0 = 0, a1 = 0, b1 = 0, r1 = 0;
    ASSERT_TRUE(gk_ellipse_get(original.GetGeometry(1), &c0, &a0, &b0, &r0));
    ASSERT_TRUE(gk_ellipse_get(read.GetGeometry(1), &c1, &a1, &b1, &r1));
    EXPECT_NEAR(c0.x, c1.x, 1e-9);
    EXPECT_NEAR(c0.y, c1.y, 1e-9);
    EXPECT_NEAR(a0, a1, 1e-9);
    EXPECT_NEAR(b0, b1, 1e-9);
    EXPECT_NEAR(r0, r1, 1e-9);
    // Only the elliptical arc has start and end angles to compare. They are kept as given in its
    // kind data, so they must match exactly, unlike the values recovered from the ellipse record.
    if (original.GetKind() != CTLXCurve::kEllipticalArc)
        return;
    const auto* arc0 = original.GetKindDataAs<CCurveEllipseArcData>();
    const auto* arc1 = read.GetKindDataAs<CCurveEllipseArcData>();
    ASSERT_NE(arc1, nullptr);
    EXPECT_EQ(arc0->m_startAngle, arc1->m_startAngle);
    EXPECT_EQ(arc0->m_endAngle, arc1->m_endAngle);
}

// The parameter chooses the stream form: false for a disk image, true for a snapshot.
class EntityRoundTripTest : public EntityStreamTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EntityRoundTripTest, EveryKindReadsBackEqual)
{
    const bool snapshot = GetParam();
    for (const KindCase& kindCase : KindCases()) {
        SCOPED_TRACE(kindCase.name);
        CTLXCurve original(0);
        kindCase.build(original);
        SetProperties(original, 4711);
        original.SetEraseStamp(3);
        const std::vector<uint8_t> bytes = WriteToMemory(original, snapshot);

        CTLXCurve read(9);
        // The target starts as a circle with another id, so anything the reader fails to replace
        // shows up as a leftover.
        read.SetCircle(0, 0, 1);
        ASSERT_EQ(ReadFromMemory(read, bytes, snapshot), 1);
        EXPECT_EQ(read.GetId(), 4711);
        EXPECT_EQ(read.GetKind(), original.GetKind());
        EXPECT_EQ(read.GetLayer(), 3);
        EXPECT_EQ(read.GetLineType(), 4);
        EXPECT_EQ(read.GetLineWeight(), 35);
        EXPECT_EQ(read.GetColor(), 12);
        EXPECT_EQ(read.GetLineTypeScale(), 2.5f);
        // The disk form has no room for the erase stamp, so 3 survives only in a snapshot and
        // reads as 0 otherwise.
        EXPECT_EQ(read.GetEraseStamp(), snapshot ? 3 : 0);
        // Other kinds must give identical bytes when written again. Ellipses and circles are
        // compared by their values within 1e-9.
        if (original.GetKind() == CTLXCurve::kEllipse || original.GetKind() == CTLXCurve::kEllipticalArc)
            ExpectSameEllipse(original, read);
        else if (original.GetKind() == CTLXCurve::kCircle)
            ExpectSameCircle(original, read);
        else
            EXPECT_EQ(WriteToMemory(read, snapshot), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(DiskAndSnapshot, EntityRoundTripTest, ::testing::Values(false, true));

TEST_F(EntityStreamTest, ZeroRadiusCircleStaysOnItsCentre)
{
    CTLXCurve circle(1);
    circle.SetCircle(10, 20, 0.0);
    // Every open and save starts from what the last one read.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const std::vector<uint8_t> bytes = WriteToMemory(circle, false);
        CTLXCurve read(2);
        ASSERT_EQ(ReadFromMemory(read, bytes, false), 1);
        ASSERT_EQ(read.GetKind(), CTLXCurve::kCircle);
        CBoundingBox box;
        read.GetExtents(box);
        EXPECT_DOUBLE_EQ(box.left, 10.0);
        EXPECT_DOUBLE_EQ(box.right, 10.0);
        EXPECT_DOUBLE_EQ(box.bottom, 20.0);
        EXPECT_DOUBLE_EQ(box.top, 20.0);
        GK_POINT centre{};
        ASSERT_TRUE(gk_arc_get_centre(read.GetGeometry(1), &centre));
        EXPECT_NEAR(centre.x, 10.0, 1e-12);
        EXPECT_NEAR(centre.y, 20.0, 1e-12);
        // The next round starts from the centre just read, so a small shift on each pass would add
        // up and show within the three rounds.
        circle.SetCircle(centre.x, centre.y, 0.0);
        EXPECT_EQ(WriteToMemory(read, false), bytes);
    }
}

// A circle is built again as it was made, so that its record and box read
// back to the bit: a drawing's extents, saved with it, then stay as they were.
TEST_F(EntityStreamTest, CircleReadsBackToTheRecordItWasMadeWith)
{
    const std::vector<std::pair<const char*, Builder>> cases = {
        // The radius SetCircle's record reports is not the one given.
        {"made from its centre and radius",
         [](CTLXCurve& c) { c.SetCircle(626.6735022662784331, 25.73998274658328, 22.7988032915152985); }},
        {"made from a centre and radius its record reports as given",
         [](CTLXCurve& c) { c.SetCircle(10.0, -20.0, 5.0); }},
        {"made from its angles",
         [](CTLXCurve& c) {
             // The plain circle comes first so that the entity has the circle kind; SetArcRecord
             // then swaps in a record that starts at angle 0.7 and sweeps a full turn.
             c.SetCircle(0, 0, 1);
             c.SetArcRecord(626.6735022662784331, 25.73998274658328, 22.7988032915152985, 0.7,
                            2.0 * std::numbers::pi, 1);
         }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        CTLXCurve circle(1);
        build(circle);
        CTLXCurve read(2);
        read.SetCircle(0, 0, 1);
        ASSERT_EQ(ReadFromMemory(read, WriteToMemory(circle, false), false), 1);
        CBoundingBox madeBox, readBox;
        circle.GetExtents(madeBox);
        read.GetExtents(readBox);
        // Compares bits, not values: a difference in the last digit fails, and so does 0.0 against
        // -0.0.
        EXPECT_EQ(std::memcmp(&readBox, &madeBox, sizeof madeBox), 0);
        EXPECT_EQ(WriteToMemory(read, false), WriteToMemory(circle, false));
        const GK_CURVE* made = circle.GetGeometry(1);
        const GK_CURVE* again = read.GetGeometry(1);
        ASSERT_TRUE(made && again);
        EXPECT_EQ(std::memcmp(&again->box, &made->box, sizeof made->box), 0);
    }
}

// A shape keeps the values it was made from while its record is unchanged,
// whatever tolerance is in force when it is written: a drawing is read to
// its own tolerance and may be saved to another, and a record of an axis
// below that tolerance's unit reports other values at each.
TEST_F(EntityStreamTest, KeptShapeValuesAreWrittenUnderAnyTolerance)
{
    const std::vector<std::pair<const char*, Builder>> cases = {
        {"an ellipse with an axis below the unit",
         [](CTLXCurve& c) { c.SetEllipse(3.0000000000000009, 4.0000000000000018, 2.3283062553557069e-09,
                                         5.9999999999999991, 0.50000005661962332); }},
        {"an elliptical arc with an axis below the unit",
         [](CTLXCurve& c) { c.SetEllipticalArc(3.0000000000000009, 4.0000000000000018, 2.3283062553557069e-09,
                                               5.9999999999999991, 0.50000005661962332, 0.5, 2.0, true, true); }},
        {"a circle",
         [](CTLXCurve& c) { c.SetCircle(626.6735022662784331, 25.73998274658328, 22.7988032915152985); }},
    };
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        CTLXCurve shape(1);
        std::vector<uint8_t> asMade;
        {
            // This tolerance holds only inside the block. The shape is made and first written
            // under it, then written again below under the tolerance in force outside; the short
            // axis of about 2.3e-9 is far below the 1e-7 given here.
            const GkToleranceScope drawing(30.0, 1e-7);
            build(shape);
            asMade = WriteToMemory(shape, false);
        }
        EXPECT_EQ(WriteToMemory(shape, false), asMade);
    }
}

TEST_F(EntityStreamTest, KindDataFieldsSurviveTheRoundTrip)
{
    CTLXCurve original(0);
    for (const KindCase& c : KindCases())
        if (std::string(c.name) == "raster image")
            c.build(original);
    CTLXCurve read(0);
    ASSERT_EQ(ReadFromMemory(read, WriteToMemory(original, true), true), 1);
    const auto* raster = read.GetKindDataAs<CCurveRasterData>();
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->m_fileName, CString("/pictures/rib.jpg"));
    EXPECT_EQ(raster->m_encodedPicture, (std::vector<uint8_t>{0xFF, 0xD8, 0x00, 0x10, 0xFF, 0xD9}));
    // The builder scaled by -1 in x, so this element proves that the stored transform replaced a
    // default one.
    EXPECT_EQ(raster->m_transform->GetElement(0, 0), -1.0);
    EXPECT_EQ(raster->m_reference.kind, 1);

    CTLXCurve attribute(0);
    for (const KindCase& c : KindCases())
        if (std::string(c.name) == "attribute")
            c.build(attribute);
    CTLXCurve readAttribute(0);
    ASSERT_EQ(ReadFromMemory(readAttribute, WriteToMemory(attribute, false), false), 1);
    const CCurveAttributeData* a = readAttribute.GetAttributeData();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_value, CString("12.50"));
    EXPECT_EQ(a->m_flags[4], 5);
    EXPECT_TRUE(a->m_style.IsEqual(SampleStyle()));
    // The style's name is checked by itself, so it is covered whether or not IsEqual looks at
    // names.
    EXPECT_EQ(a->m_style.m_name, CString("Titles"));
}

// --- Versions -------------------------------------------------------------------------

TEST_F(EntityStreamTest, OlderStreamsHaveNoCamByteAndAShortBaseBlock)
{
    CTLXCurve line(0);
    KindCases()[0].build(line);
    SetProperties(line, 5);
    std::vector<uint8_t> bytes = WriteToMemory(line, false);
    // Offset 20 is the CAM byte because this is a disk image; in a snapshot the erase stamp would
    // be there.
    bytes.erase(bytes.begin() + 20);  // the CAM byte
    CTLXCurve v2(0);
    ASSERT_EQ(ReadFromMemory(v2, bytes, false, "V0.02"), 1);
    EXPECT_EQ(v2.GetLineTypeScale(), 2.5f);

    // The scale fills offsets 16 to 19 with its low half first, so dropping 18 and 19 leaves the
    // 18-byte base block of the oldest form.
    bytes.erase(bytes.begin() + 18, bytes.begin() + 20);  // upper half of the scale
    CTLXCurve v1(0);
    ASSERT_EQ(ReadFromMemory(v1, bytes, false, "V0.01"), 1);
    EXPECT_EQ(v1.GetLineTypeScale(), 1.0f);  // 2.5's lower half is 0, like 1.0's
    EXPECT_EQ(CTLXCurve::GetBaseBlockSize("V0.01"), 18);
    EXPECT_EQ(CTLXCurve::GetBaseBlockSize("V0.03"), 20);
}

TEST_F(EntityStreamTest, WriterRefusesWhatTheRecordCannotHold)
{
    CMemFile file;
    CTLXCurve emptyPolyline(0);
    emptyPolyline.SetGeometry(nullptr, false, CTLXCurve::kPolyline);
    EXPECT_EQ(emptyPolyline.Write(file, StreamPurpose::DiskImage), 0);
    EXPECT_EQ(file.GetLength(), 0u);
}

// Each case builds a sound entity, then puts an infinity or NaN into one field of its record, its
// kind data or its base block. One bad number anywhere must stop the whole record.
TEST_F(EntityStreamTest, ValuesThatAreNotFiniteAreNeverWritten)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char* kind; std::function<void(CTLXCurve&)> poison; };
    const Case cases[] = {
        {"line", [&](CTLXCurve& c) { c.SetLineRecord(0, 0, inf, 0); }},
        {"polyline", [&](CTLXCurve& c) { static_cast<GK_PLINE*>(c.GetGeometry(1)->data)->vertices[1].y = nan; }},
        {"circle", [&](CTLXCurve& c) { static_cast<GK_ARC*>(c.GetGeometry(1)->data)->bulge = nan; }},
        {"text", [&](CTLXCurve& c) { c.GetKindDataAs<CCurveTextData>()->m_rotation = nan; }},
        {"raster image", [&](CTLXCurve& c) { c.GetKindDataAs<CCurveRasterData>()->m_width = -inf; }},
        {"attribute", [&](CTLXCurve& c) { c.GetKindDataAs<CCurveAttributeData>()->m_style.m_height = nan; }},
        {"spline with tangents", [&](CTLXCurve& c) { c.GetSplineData()->m_endTangentX = inf; }},
        {"elliptical arc", [&](CTLXCurve& c) { c.GetKindDataAs<CCurveEllipseArcData>()->m_endAngle = nan; }},
        {"point", [&](CTLXCurve& c) { c.GetKindDataAs<CCurvePointData>()->m_size = nan; }},
        {"line", [&](CTLXCurve& c) { c.SetLineTypeScale(std::numeric_limits<float>::infinity()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CTLXCurve entity(0);
        bool built = false;
        for (const KindCase& kindCase : KindCases())
            if (std::string(kindCase.name) == c.kind) {
                kindCase.build(entity);
                built = true;
            }
        // Fails when a case names no entry of the table; without it a misspelt name would test an
        // empty entity.
        ASSERT_TRUE(built);
        c.poison(entity);
        CMioMemFile file;
        // Four bytes are put in first, so the length check below shows both that nothing was added
        // and that what stood before the record is still there.
        file.Write("head", 4);
        EXPECT_EQ(entity.Write(file, StreamPurpose::DiskImage), 0);
        EXPECT_EQ(file.GetLength(), 4u);
    }
}

// A spline of one point is well formed as bytes but cannot make a curve. The read answers 0 and
// leaves no geometry or kind data, yet reports no message, unlike a damaged record.
TEST_F(EntityStreamTest, SplineWithTooFewPointsAnswersZero)
{
    ByteBuilder b;
    b.bytes = BaseBlock(1, CTLXCurve::kSpline);
    b.U8(0).I32(1);
    AppendDoubles(b.bytes, {1, 1});
    b.I32(0).I32(0);
    AppendDoubles(b.bytes, {0, 0, 0, 0});
    CTLXCurve read(0);
    EXPECT_EQ(ReadFromMemory(read, b.bytes, false), 0);
    EXPECT_EQ(read.GetGeometry(1), nullptr);
    EXPECT_EQ(read.GetKindData(), nullptr);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(EntityStreamTest, ConsecutiveRecordsStayAligned)
{
    // Kind 24 and unknown kinds have no kind part; a CAM byte other than 1
    // means no CAM data.
    std::vector<uint8_t> bytes = BaseBlock(1, CTLXCurve::kUnused);
    // The stamp 9 in two bytes, then a CAM byte of 0, which completes a 23-byte snapshot record.
    bytes.insert(bytes.end(), {9, 0, 0});
    const std::vector<uint8_t> unknown = BaseBlock(2, 40);
    bytes.insert(bytes.end(), unknown.begin(), unknown.end());
    // A stamp of 0 and a CAM byte of 2. The reader must take this byte and nothing after it, so
    // the next record starts at 46.
    bytes.insert(bytes.end(), {0, 0, 2});
    CTLXCurve raster(0);
    for (const KindCase& c : KindCases())
        if (std::string(c.name) == "raster image")
            c.build(raster);
    const std::vector<uint8_t> rasterBytes = WriteToMemory(raster, true);
    bytes.insert(bytes.end(), rasterBytes.begin(), rasterBytes.end());

    CMioMemFile file(bytes);
    CTLXCurve read(0);
    ASSERT_EQ(read.Read(file, nullptr, StreamPurpose::MemorySnapshot, false), 1);
    EXPECT_EQ(read.GetEraseStamp(), 9);
    EXPECT_EQ(file.GetPosition(), 23u);
    ASSERT_EQ(read.Read(file, nullptr, StreamPurpose::MemorySnapshot, false), 1);
    EXPECT_EQ(read.GetKind(), 40);
    EXPECT_EQ(read.GetCamData(false), nullptr);
    EXPECT_EQ(file.GetPosition(), 46u);
    ASSERT_EQ(read.Read(file, nullptr, StreamPurpose::MemorySnapshot, false), 1);
    EXPECT_EQ(read.GetKind(), CTLXCurve::kRasterImage);
    // The raster record comes last and ends exactly at the end of the data, which shows that the
    // two short records before it left the position right.
    EXPECT_EQ(file.GetPosition(), bytes.size());
    EXPECT_TRUE(reporter.messages.empty());
}

// --- Damaged streams ------------------------------------------------------------------

void ExpectRefusedUnchanged(CTLXCurve& target, const std::vector<uint8_t>& bytes, bool snapshot,
                            const std::vector<uint8_t>& targetBytes)
{
    // Checks the three promises of a refused read: it returns 0, the file goes back to where the
    // record began, and the target still writes the same bytes as before.
    CMioMemFile file(bytes);
    EXPECT_EQ(target.Read(file, nullptr, PurposeOf(snapshot), false), 0);
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(WriteToMemory(target, snapshot), targetBytes);
}

TEST_F(EntityStreamTest, TruncatedRecordsAreRefusedAndChangeNothing)
{
    for (const bool snapshot : {false, true}) {
        for (const KindCase& kindCase : KindCases()) {
            SCOPED_TRACE(kindCase.name);
            CTLXCurve original(0);
            kindCase.build(original);
            SetProperties(original, 31);
            const std::vector<uint8_t> bytes = WriteToMemory(original, snapshot);

            CTLXCurve target(0);
            SetPolylineKind(target, CTLXCurve::kPolyline);
            SetProperties(target, 8);
            const std::vector<uint8_t> targetBytes = WriteToMemory(target, snapshot);
            // The count of live geometry records is taken before the cuts, so that a record half
            // built during a refused read and not released would raise it.
            const int32_t live = gk_curve_live_count();
            // Tries each length from nothing up to one byte short of the record, so the data ends
            // inside every field in turn.
            for (size_t cut = 0; cut < bytes.size(); ++cut) {
                SCOPED_TRACE(cut);
                reporter.messages.clear();
                ExpectRefusedUnchanged(target, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                       snapshot, targetBytes);
                // A refused record gives one error and no more, however many fields are missing
                // after the cut.
                ASSERT_EQ(reporter.messages.size(), 1u);
                EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
                EXPECT_EQ(gk_curve_live_count(), live);
            }
        }
    }
}

// An ellipse whose axes its record cannot keep (one below the smallest
// normal double, the other near the largest) reports values that make no
// finite ellipse: read, it would be written so once changed, and the file
// would no longer open. It is refused as damage; one of sound axes is not.
TEST_F(EntityStreamTest, EllipsesWhoseRecordCannotKeepTheirAxesAreRefused)
{
    struct Case {
        double firstAxis;
        double secondAxis;
        bool refused;
    };
    // The first case pairs an axis of about 5.3e-315 with one of about 2.5e260. The last one, 1e-6
    // with 1e6, shows that unequal axes alone are no reason to refuse.
    for (const Case& c : {Case{5.2894475160535719e-315, 2.4600631620749025e+260, true}, Case{10.0, 6.0, false},
                          Case{1e-6, 1e6, false}}) {
        SCOPED_TRACE(c.firstAxis);
        // The writer refuses such axes: the record's values are set by hand.
        CTLXCurve original(0);
        original.SetEllipse(0.0, 0.0, 10.0, 6.0, 0.0);
        std::vector<uint8_t> bytes = WriteToMemory(original, false);
        const double values[3] = {c.firstAxis, c.secondAxis, 2.5214300402334838e-314};
        // Skips the 21-byte header and the two doubles of the centre, then overwrites the two axes
        // and the rotation.
        std::memcpy(&bytes[21 + 2 * sizeof(double)], values, sizeof values);
        CTLXCurve target(0);
        const std::vector<uint8_t> targetBytes = WriteToMemory(target, false);
        reporter.messages.clear();
        if (c.refused) {
            ExpectRefusedUnchanged(target, bytes, false, targetBytes);
            EXPECT_EQ(reporter.messages.size(), 1u);
        } else {
            CMioMemFile file(bytes);
            EXPECT_EQ(target.Read(file, nullptr, StreamPurpose::DiskImage, false), 1);
            EXPECT_TRUE(reporter.messages.empty());
        }
    }
}

// Each case overwrites one stored count with a huge or negative number. The reader has to hold it
// against the bytes that remain before it makes room, and must leave no geometry record behind.
TEST_F(EntityStreamTest, OversizedCountsAreRefusedBeforeAllocating)
{
    struct Damage {
        const char* kind;
        size_t countOffset;  // from the start of the kind part
        int32_t value;
    };
    // Offsets add up the parts in front of the count. For a region that is 40 bytes of its own and
    // a 148-byte outline, so its boundary count is at 188. For the raster image, 17 is the length
    // of "/pictures/rib.jpg", with the 4-byte name length in front of it and 8 more bytes before
    // the picture's size.
    const Damage damages[] = {
        {"polyline", 16, 0x7FFFFFFF}, {"polyline", 16, -1},
        {"region", 40 + 16, 1000000}, {"region", 40 + 20 + 4 * 24 + 32, 5000},
        {"region", 40 + 20 + 4 * 24 + 32, -2}, {"spline through points", 0, 100000000},
        {"text", 20 + 4 * 24 + 32, 1 << 30}, {"raster image", 20 + 5 * 24 + 32 + 40, -5},
        {"raster image", 20 + 5 * 24 + 32 + 40 + 4 + 17 + 8, 0x40000000},
        {"point", 40, 999999}, {"rich text", 20 + 4 * 24 + 32, 70000},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(std::string(d.kind) + " at " + std::to_string(d.countOffset));
        CTLXCurve original(0);
        for (const KindCase& c : KindCases())
            if (d.kind == std::string(c.name))
                c.build(original);
        std::vector<uint8_t> bytes = WriteToMemory(original, false);
        std::memcpy(&bytes[21 + d.countOffset], &d.value, 4);
        CTLXCurve target(0);
        const std::vector<uint8_t> targetBytes = WriteToMemory(target, false);
        const int32_t live = gk_curve_live_count();
        reporter.messages.clear();
        ExpectRefusedUnchanged(target, bytes, false, targetBytes);
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(gk_curve_live_count(), live);
    }
}

// These kinds are refused outright, unlike the unknown kind 40, which reads as a record without a
// kind part. The target keeps the kind kNone.
TEST_F(EntityStreamTest, KindsWithoutAStreamFormHereAreRefused)
{
    for (const int16_t kind : {CTLXCurve::kBlock, CTLXCurve::kDimLinear, CTLXCurve::kXRef}) {
        std::vector<uint8_t> bytes = BaseBlock(1, kind);
        bytes.push_back(0);
        // Eight doubles follow the header, so the record does not simply end after the CAM byte.
        AppendDoubles(bytes, {0, 0, 0, 0, 0, 0, 0, 0});
        CTLXCurve target(0);
        EXPECT_EQ(ReadFromMemory(target, bytes, false), 0);
        EXPECT_EQ(target.GetKind(), CTLXCurve::kNone);
    }
}

} // namespace

// Scaled, an ellipse of vast axes of very unlike size reports values that
// drift each time they make it again: its record would write but not read
// back, and a drawing saved with it would not open. It is not written; sound
// ellipses scaled alike write and read back.
TEST_F(EntityStreamTest, AScaledEllipseIsWrittenOnlyWhereItsRecordReadsBack)
{
    // The fixture and the helpers sit in the unnamed namespace closed above, but stay visible here
    // because this is the same translation unit.
    struct Case {
        double firstAxis;
        double secondAxis;
        bool written;
    };
    // The refused pair differs by a factor of 1e16. The pair 1e-2 and 1e6 differs by 1e8 and must
    // still be written.
    for (const Case& c : {Case{1e164, 1e180, false}, Case{10.0, 6.0, true}, Case{1e-2, 1e6, true}}) {
        for (const double factor : {2.0, 25.4, 1 / 25.4, 1000.0}) {
            SCOPED_TRACE(testing::Message() << c.secondAxis << " by " << factor);
            // A new ellipse for each factor, so the scalings do not build on one another.
            CTLXCurve ellipse(0);
            ellipse.SetEllipse(0.0, 0.0, c.firstAxis, c.secondAxis, 0.0);
            ellipse.ScaleXY(CPoint2D(0.0, 0.0), factor, factor, nullptr, nullptr, 0);
            CMioMemFile file;
            ASSERT_EQ(ellipse.Write(file, StreamPurpose::DiskImage), c.written ? 1 : 0);
            if (!c.written) {
                // A refused write must leave the file empty, not holding a header without its kind
                // part.
                EXPECT_TRUE(file.Data().empty());
                continue;
            }
            CTLXCurve read(0);
            EXPECT_EQ(ReadFromMemory(read, file.Data(), false), 1);
            EXPECT_TRUE(reporter.messages.empty());
        }
    }
}
