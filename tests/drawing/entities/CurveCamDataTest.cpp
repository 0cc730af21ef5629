// The CAM record of an entity in the entity's stream record: its bytes, what
// only private memory copies carry, and refusals.

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "CurveListTestBytes.h"
#include "CurveTestHelpers.h"
#include "support/ResourceTestBytes.h"

#include <gtest/gtest.h>

namespace {

// A line with a CAM record whose every field is away from its default.
void BuildCamLine(CTLXCurve& line)
{
    line.SetLine(CPoint2D(0, 0, 1), CPoint2D(30, 0, 1), CTLXCurve::kLine);
    // Passing true creates the record if the entity has none; the tests pass false to fetch one
    // that should be there already.
    CCurveCamData& cam = *line.GetCamData(true);
    cam.m_savedLayer = 2;
    cam.m_savedLineType = 3;
    cam.m_savedLineWeight = 25;
    cam.m_savedColor = 5;
    cam.m_savedLineTypeScale = 0.5f;
    cam.m_savedFillColor = 9;
    cam.m_savedFillFlag = 0;
    cam.m_savedFillTransparency = 75;
    cam.m_savedHatchStyle = 4;
    cam.m_savedHatchScale = 2.0;
    cam.m_savedHatchAngle = 0.25;
    cam.m_approximated = 1;
    cam.m_approximationTolerance = 0.01;
    cam.m_bridges.AddBridge(CPoint2D(10, 0, 1), 4.0, 1.5, -1);
    // The list keeps a height of its own besides those of its bridges; after this second call it
    // is 2.5, the value the byte test expects.
    cam.m_bridges.AddBridge(CPoint2D(20, 0, 1), 6.0, 2.5, 3);
    cam.m_paths->AddNew()->SetLine(CPoint2D(0, 1, 1), CPoint2D(30, 1, 1), CTLXCurve::kLine);
    cam.m_paths->GetItem(0)->SetLayer(-5);
    cam.m_moveZBefore = -1.5;
    cam.m_moveZAfter = 3.0;
    cam.m_moveRapid = 1;
    cam.m_moveDataSet = 1;
}

// Uses EXPECT because the fatal ASSERT macros return without a value and so cannot stand in a
// function that returns one.
std::vector<uint8_t> Written(CTLXCurve& curve, bool memoryCopy)
{
    CMioMemFile file;
    EXPECT_EQ(curve.Write(file, PurposeOf(memoryCopy)), 1);
    return file.Data();
}

// Gives the disk form of a collection. It serves both for the lists nested inside a CAM record and
// for comparing whole drawings before and after a load.
std::vector<uint8_t> CollectionBytes(CTLXCurves& curves)
{
    CMioMemFile file;
    curves.Save(file, StreamPurpose::DiskImage);
    return file.Data();
}

int ReadBack(CTLXCurve& into, const std::vector<uint8_t>& bytes, bool memoryCopy)
{
    CMioMemFile file(bytes);
    return into.Read(file, nullptr, PurposeOf(memoryCopy), false);
}

using CurveCamDataTest = ResourceFileTest;

// The expected bytes are put together by hand, so a change of field order, width or version shows
// up here even if writing and reading still agree with each other.
TEST_F(CurveCamDataTest, RecordFollowsTheMarkerByteBeforeTheKindPart)
{
    CTLXCurve line(7);
    BuildCamLine(line);
    CCurveCamData& cam = *line.GetCamData(false);
    const std::vector<uint8_t> bytes = Written(line, false);

    ByteBuilder expected;
    // The base block takes 4 + 6 * 2 + 4 = 20 bytes, which puts the marker byte at offset 20. All
    // three path lists are written, also when empty. A bridge is stored with its position, length
    // and integer but without its own height; the height stands once, after the list.
    expected.I32(7).I16(CTLXCurve::kLine).I16(0).I16(-1).I16(-1).I16(-1).I16(0).F32(1.0f)  // base block
        .U8(1)                              // CAM record present
        .Text("v1.00")                      // its version
        .I16(2).I16(3).I16(25).I16(5)       // saved layer, line type, line weight, colour
        .F32(0.5f)                          // saved line-type scale
        .I16(9)                             // saved fill colour
        .U8(75).U8(0)                       // saved transparency, then fill flag
        .I16(4).F64(2.0).F64(0.25)          // saved hatch style, scale, angle
        .I32(1).F64(0.01)                   // approximated, tolerance
        .Append(CollectionBytes(*cam.m_paths))
        .Append(CollectionBytes(*cam.m_workPaths))
        .Append(CollectionBytes(*cam.m_plungePoints))
        .Text("v1.00").U32(2)               // bridge list, two bridges
        .Text("v1.00").F64(10).F64(0).F64(4).I32(-1)
        .Text("v1.00").F64(20).F64(0).F64(6).I32(3)
        .F64(2.5)                           // the list's height H
        .F64(-1.5).F64(3.0)                 // move heights before and after
        .U8(1).U8(0).U8(1)                  // rapid, special, move set
        .F64(0).F64(0).F64(30).F64(0);      // the line's kind part
    EXPECT_EQ(bytes, expected.bytes);
}

TEST_F(CurveCamDataTest, EntityWithoutRecordHasOneZeroByte)
{
    CTLXCurve line(7);
    line.SetLine(CPoint2D(0, 0, 1), CPoint2D(30, 0, 1), CTLXCurve::kLine);
    const std::vector<uint8_t> bytes = Written(line, false);
    // 20 bytes of base block, the marker byte and four doubles of 8 bytes for the line's two ends.
    EXPECT_EQ(bytes.size(), 20u + 1u + 32u);
    EXPECT_EQ(bytes[20], 0);
}

TEST_F(CurveCamDataTest, FileFormDropsBridgeOwnersAndHeightsMemoryCopiesKeepThem)
{
    for (const bool memoryCopy : {false, true}) {
        CTLXCurve line(7);
        BuildCamLine(line);
        CCurveCamData& cam = *line.GetCamData(false);
        // Clears the two bridges from BuildCamLine, so that the single bridge added next is at
        // index 0 and the list's height is 1.5.
        cam.m_bridges = CBridgeList();
        cam.m_bridges.AddBridge(CPoint2D(10, 0, 1), 4.0, 1.5, -1);
        // GetAt hands out a const reference, hence the cast to set fields that must differ from
        // the 0 they read back as in the file form.
        const_cast<CBridge&>(cam.m_bridges.GetAt(0)).m_ownerId = 7;
        const_cast<CBridge&>(cam.m_bridges.GetAt(0)).m_height = 1.5;

        const std::vector<uint8_t> bytes = Written(line, memoryCopy);
        CTLXCurve read(0);
        ASSERT_EQ(ReadBack(read, bytes, memoryCopy), 1);
        const CCurveCamData* got = read.GetCamData(false);
        ASSERT_NE(got, nullptr);
        EXPECT_DOUBLE_EQ(got->m_bridges.m_height, 1.5);
        ASSERT_EQ(got->m_bridges.GetCount(), 1);
        EXPECT_EQ(got->m_bridges.GetAt(0).m_ownerId, memoryCopy ? 7 : 0);
        EXPECT_DOUBLE_EQ(got->m_bridges.GetAt(0).m_height, memoryCopy ? 1.5 : 0.0);
        EXPECT_DOUBLE_EQ(got->m_bridges.GetAt(0).m_length, 4.0);
        EXPECT_EQ(got->m_paths->GetCount(), 1);
        EXPECT_EQ(got->m_paths->GetItem(0)->GetLayer(), -5);
        EXPECT_EQ(got->m_moveDataSet, 1);
        // Writing the entity again in the same form gives the same bytes, as the fields lost in
        // the file form are not part of it in the first place.
        EXPECT_EQ(Written(read, memoryCopy), bytes);
    }
}

TEST_F(CurveCamDataTest, CopyKeepsTheMoveButNotItsSetFlag)
{
    CTLXCurve source(1);
    BuildCamLine(source);
    CCurveCamData target;
    target.Copy(*source.GetCamData(false));
    EXPECT_DOUBLE_EQ(target.m_moveZBefore, -1.5);
    EXPECT_EQ(target.m_moveRapid, 1);
    // The move values are copied, but the flag that marks them as set stays 0 in the copy even
    // though the source has 1.
    EXPECT_EQ(target.m_moveDataSet, 0);
    EXPECT_EQ(target.m_savedHatchStyle, 4);
    EXPECT_EQ(target.m_bridges.GetCount(), 2);
    EXPECT_EQ(target.m_paths->GetCount(), 1);
    // The copy owns a path list of its own with equal contents; a shared list would let a change
    // to one entity's paths show in the other.
    EXPECT_NE(target.m_paths.get(), source.GetCamData(false)->m_paths.get());
}

TEST_F(CurveCamDataTest, NewerRecordAndDamageAreRefusedWithOneMessage)
{
    CTLXCurves drawing;
    BuildCamLine(*drawing.AddNew());
    CMioMemFile file;
    ASSERT_EQ(drawing.Save(file, StreamPurpose::DiskImage), 1);
    const std::vector<uint8_t> whole = file.Data();
    // The marker byte: where the same drawing without the record differs.
    CTLXCurves plain;
    BuildCamLine(*plain.AddNew());
    plain.GetItem(0)->DeleteCamData(false);
    const std::vector<uint8_t> without = CollectionBytes(plain);
    // Both drawings are built alike, so their bytes first differ at the marker, 1 against 0. This
    // form of std::mismatch does not check the end of the second range; it stays inside the
    // shorter one because that difference comes first.
    const auto at = std::mismatch(whole.begin(), whole.end(), without.begin()).first - whole.begin();
    ASSERT_EQ(whole[static_cast<size_t>(at)], 1);
    std::vector<uint8_t> newer(whole);
    // Changes one character of the record's version text, so that it no longer reads v1.00 and the
    // load is refused for its version.
    newer[static_cast<size_t>(at) + 9] = '1';

    CTLXCurves target;
    target.AddNew()->SetLine(CPoint2D(1, 1, 1), CPoint2D(2, 2, 1), CTLXCurve::kLine);
    // The target holds a line of its own, and its bytes are kept to show that a refused load
    // changes nothing in it.
    const std::vector<uint8_t> before = CollectionBytes(target);
    CMioMemFile newerFile(newer);
    EXPECT_FALSE(target.Load(newerFile, StreamPurpose::DiskImage));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("invalid format version"), -1);
    EXPECT_EQ(CollectionBytes(target), before);

    // Cuts the file at every third length from just before the marker byte to near the end.
    // Messages are cleared each time, so every cut has to report exactly one of its own.
    for (size_t length = static_cast<size_t>(at); length < whole.size(); length += 3) {
        reporter.messages.clear();
        CMioMemFile cut(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
        EXPECT_FALSE(target.Load(cut, StreamPurpose::DiskImage)) << length;
        EXPECT_EQ(reporter.messages.size(), 1u) << length;
        EXPECT_EQ(CollectionBytes(target), before) << length;
    }
}

} // namespace
