// The native drawing files read and written without a drawing object: the
// CAD and CAM formats give back the bytes they read, and refuse what is no
// drawing of their kind with one message, nothing else changed.

#include "drawing/formats/CadDrawingFormat.h"
#include "drawing/formats/CamDrawingFormat.h"

#include "drawing/entities/DrawingTestBuilder.h"
#include "support/ResourceTestBytes.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "geomlib/gk_tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using DrawingFormatTest = ResourceFileTest;

std::vector<uint8_t> StreamOf(const CDrawingFormat& format, const CDrawingContents& contents)
{
    CMioMemFile file;
    EXPECT_EQ(format.Write(file, contents, false), 1);
    return file.Data();
}

// A drawing of every kind in the format's own contents, with a few of the
// stored sections filled.
std::unique_ptr<CDrawingContents> EveryKind(const CDrawingFormat& format)
{
    std::unique_ptr<CDrawingContents> contents = format.NewContents();
    every_kind::BuildEveryKindDrawing(*contents->curves);
    contents->palette.SetColor(9, RgbColor(1, 2, 3));
    contents->limits.SetFromCorners(0, 0, 420, 297);
    contents->limitsOn = 1;
    return contents;
}

TEST_F(DrawingFormatTest, PlainAndCompressedFilesReadBackToTheBytesTheyWereWrittenFrom)
{
    const CCadDrawingFormat cad;
    const CCamDrawingFormat cam;
    for (const CDrawingFormat* format : std::initializer_list<const CDrawingFormat*>{&cad, &cam}) {
        SCOPED_TRACE(format->GetMagic());
        std::unique_ptr<CDrawingContents> contents = EveryKind(*format);
        if (format == &cad)
            CCadDrawingContents::Of(*contents).history.AddEntry().m_path = "/old/copy.kv1";
        const std::vector<uint8_t> stream = StreamOf(*format, *contents);
        for (const bool compressed : {false, true}) {
            ASSERT_TRUE(format->Save(PathOf("drawing").c_str(), *contents, compressed));
            CBoundingBox extents;
            CCurveTolerance tolerance = CCurveTolerance::InForce();
            const std::unique_ptr<CDrawingContents> read =
                format->ReadFile(PathOf("drawing").c_str(), extents, tolerance);
            ASSERT_TRUE(read) << (compressed ? "compressed" : "plain");
            EXPECT_EQ(StreamOf(*format, *read), stream);
            EXPECT_DOUBLE_EQ(extents.right, contents->curves->GetExtents(false).right);
            EXPECT_EQ(read->limitsOn, 1);
        }
        EXPECT_LT(ReadBytes("drawing").size(), stream.size()) << "the compressed file is the smaller";
    }
    EXPECT_TRUE(reporter.messages.empty());
}

// Another kind's file, a cut stream and a sound stream whose rest is found
// unsound are refused with one message each; the reading drawing's values
// and those in force on the thread are as they were after every read.
TEST_F(DrawingFormatTest, RefusedStreamsGiveNothingAndLeaveTheTolerance)
{
    const GkToleranceScope inForce(1000.0, 1e-9);
    const CCadDrawingFormat cad;
    const CCamDrawingFormat cam;
    std::unique_ptr<CDrawingContents> large = cad.NewContents();
    large->curves->AddNew()->SetLine(every_kind::P(-4e5, 0), every_kind::P(9e5, 7e5), CTLXCurve::kLine);
    const std::vector<uint8_t> stream = StreamOf(cad, *large);
    const std::vector<uint8_t> cut(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
    const double factor = gk_get_tolerance_factor();
    const double scale = gk_get_unit_scale();

    struct Case
    {
        const char* name;
        const CDrawingFormat& format;
        const std::vector<uint8_t>& bytes;
        bool restIsSound;
    } cases[] = {
        {"another kind", cam, stream, true},
        {"cut short", cad, cut, true},
        {"unsound rest", cad, stream, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reporter.messages.clear();
        CMioMemFile file(c.bytes);
        CBoundingBox extents;
        CCurveTolerance tolerance{1000.0, 1e-9};
        const bool rest = c.restIsSound;
        EXPECT_FALSE(c.format.Read(file, extents, tolerance, [rest] { return rest; }));
        EXPECT_EQ(reporter.messages.size(), c.restIsSound ? 1u : 0u);
        EXPECT_EQ(tolerance.factor, 1000.0);
        EXPECT_EQ(tolerance.unitScale, 1e-9);
        EXPECT_EQ(gk_get_tolerance_factor(), factor);
        EXPECT_EQ(gk_get_unit_scale(), scale);
    }
}

// A sound read gives the values the file's entities were read to: a CAD
// file only a finer factor than the reading drawing's, a CAM file always
// the values of its extents. Those in force on the thread stay.
TEST_F(DrawingFormatTest, SoundReadGivesTheValuesItsEntitiesWereReadTo)
{
    const GkToleranceScope inForce(1000.0, 1e-9);
    const CCadDrawingFormat cad;
    const CCamDrawingFormat cam;
    // Extents whose largest coordinate is 9e5 mm: a hundredth of the 0.02 mm
    // tolerance over it is the unit scale.
    const double scale = 0.02 / 9e5 * 0.01;
    struct Case
    {
        const char* name;
        const CDrawingFormat& format;
        CCurveTolerance current;
        CCurveTolerance readTo;
    } cases[] = {
        {"CAD, coarser drawing", cad, {1000.0, 1e-9}, {9e5, scale}},
        {"CAD, finer drawing", cad, {1e7, 1e-9}, {1e7, 1e-9}},
        {"CAM, finer drawing", cam, {1e7, 1e-9}, {9e5, scale}},
    };
    const CCurveTolerance before = CCurveTolerance::InForce();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDrawingContents> large = c.format.NewContents();
        large->curves->AddNew()->SetLine(every_kind::P(-4e5, 0), every_kind::P(9e5, 7e5), CTLXCurve::kLine);
        CMioMemFile file(StreamOf(c.format, *large));
        CBoundingBox extents;
        CCurveTolerance tolerance = c.current;
        EXPECT_TRUE(c.format.Read(file, extents, tolerance));
        EXPECT_EQ(tolerance.factor, c.readTo.factor);
        EXPECT_DOUBLE_EQ(tolerance.unitScale, c.readTo.unitScale);
        EXPECT_EQ(gk_get_tolerance_factor(), before.factor);
        EXPECT_EQ(gk_get_unit_scale(), before.unitScale);
    }
}

// A zero-radius circle stands for its centre. Stored with a start angle many
// turns out, or with a sweep too small to bend, it still reads back at its
// centre, in a small drawing and in a vast one (whose tolerance is coarse).
TEST_F(DrawingFormatTest, ZeroRadiusCircleReadsBackAtItsCentre)
{
    const CCadDrawingFormat cad;
    struct Case
    {
        const char* name;
        double start;
        double sweep;
        double drawingSize;
    } cases[] = {
        {"many turns out", 9e271, 0, 0},
        {"tiny sweep in a vast drawing", 0.3, 1e-20, 1e30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDrawingContents> contents = cad.NewContents();
        contents->curves->AddNew()->SetCircle(10, 20, 0);
        if (c.drawingSize > 0)
            contents->curves->AddNew()->SetLine(every_kind::P(0, 0), every_kind::P(c.drawingSize, c.drawingSize),
                                                CTLXCurve::kLine);
        std::vector<uint8_t> stream = StreamOf(cad, *contents);
        // The circle's record: centre, radius, start angle, sweep.
        const double centre[3] = {10, 20, 0};
        const auto at = std::search(stream.begin(), stream.end(), reinterpret_cast<const uint8_t*>(centre),
                                    reinterpret_cast<const uint8_t*>(centre) + sizeof centre);
        ASSERT_NE(at, stream.end());
        const double angles[2] = {c.start, c.sweep};
        std::memcpy(&*(at + sizeof centre), angles, sizeof angles);

        CMioMemFile file(stream);
        CBoundingBox extents;
        CCurveTolerance tolerance = CCurveTolerance::InForce();
        const std::unique_ptr<CDrawingContents> read = cad.Read(file, extents, tolerance);
        ASSERT_TRUE(read);
        CBoundingBox box;
        read->curves->GetItem(0)->GetExtents(box);
        const double near = 1e-9 * std::max(c.drawingSize, 1.0);
        EXPECT_NEAR(box.left, 10, near);
        EXPECT_NEAR(box.right, 10, near);
        EXPECT_NEAR(box.top, 20, near);
        EXPECT_NEAR(box.bottom, 20, near);
    }
}

} // namespace
