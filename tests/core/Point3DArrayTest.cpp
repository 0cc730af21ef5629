/*
 * Checks 3D points and arrays of them: rounding, comparison, bounds, transforms and the binary
 * stream form. Much of it follows the flag byte of a point, which some ways of copying keep and
 * others clear. Stream tests compare the written bytes with a hand-built sequence and then read
 * them back. Refused streams are read into an array that already holds a point, which shows that a
 * failed read changes nothing and reports through the installed reporter.
 */
#include "core/Point3DArray.h"
#include "core/Transform3D.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include "StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The flag is set afterwards because the constructor call with three coordinates does not take
// one.
CPoint3D Flagged(double x, double y, double z, uint8_t flag)
{
    CPoint3D p(x, y, z);
    p.flag = flag;
    return p;
}

std::vector<uint8_t> Flags(const CPoint3DArray& a)
{
    std::vector<uint8_t> flags;
    for (int i = 0; i < a.GetSize(); ++i)
        flags.push_back(a.GetAt(i)->flag);
    return flags;
}

} // namespace

TEST(Point3D, RoundHalfAwayFromZero)
{
    // Halves go away from zero on both sides, so -2.5 gives -3, where rounding by floor(x + 0.5)
    // would give -2.
    const double cases[][2] = {{2.5, 3}, {-2.5, -3}, {-2.4, -2}, {2.4, 2}, {0.5, 1}, {-0.5, -1}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAway(c[0]), c[1]) << c[0];
}

TEST(Point3D, SnapRoundsEachCoordinateToTheStep)
{
    CPoint3D p(1.25, -1.25, -0.74);
    // Each coordinate is divided by the step, rounded and multiplied back: 1.25 / 0.5 = 2.5
    // becomes 3, giving 1.5, and -0.74 / 0.5 = -1.48 becomes -1, giving -0.5.
    p.Snap(0.5);
    EXPECT_DOUBLE_EQ(p.x, 1.5);
    EXPECT_DOUBLE_EQ(p.y, -1.5);
    EXPECT_DOUBLE_EQ(p.z, -0.5);

    CPoint3D q(1.3, 2.2, 3.1);
    // A step of zero leaves the point as it is instead of dividing by it.
    q.Snap(0.0);
    EXPECT_EQ(q.x, 1.3);
    EXPECT_EQ(q.z, 3.1);
}

TEST(Point3D, EqualityUsesTheManhattanDistance)
{
    const CPoint3D origin;
    // The differences add up to 9e-8 here and to 1.1e-7 in the next line, so the limit lies
    // between them. The straight-line distance of the second point is only about 7.1e-8 and would
    // not tell them apart this way.
    EXPECT_EQ(origin.Equals(CPoint3D(3e-8, 3e-8, 3e-8)), 1);
    EXPECT_EQ(origin.Equals(CPoint3D(5e-8, 5e-8, 1e-8)), 0);
    EXPECT_EQ(origin.NotEquals(CPoint3D(5e-8, 5e-8, 1e-8)), 1);
    EXPECT_DOUBLE_EQ(CPoint3D(1, 2, 3).ManhattanDistance(CPoint3D(0, 4, 0)), 6.0);
    EXPECT_DOUBLE_EQ(CPoint3D(1, 2, 2).Distance(CPoint3D()), 3.0);
    // Both points have coordinates adding up to 2e-10 in size, yet only the first counts as zero,
    // so this test does not use the Manhattan sum.
    EXPECT_EQ(CPoint3D(1e-10, -1e-10, 0).IsZero(), 1);
    EXPECT_EQ(CPoint3D(0, 0, 2e-10).IsZero(), 0);
}

TEST(Point3D, AssignmentClearsTheFlagButCopyConstructionKeepsIt)
{
    const CPoint3D source = Flagged(1, 2, 3, 1);
    CPoint3D copied(source);
    EXPECT_EQ(copied.flag, 1);
    CPoint3D assigned = Flagged(0, 0, 0, 7);
    // Assignment resets the target's flag; it neither keeps the old 7 nor takes over the source's
    // 1. Code that needs the flag has to copy-construct or set it again.
    assigned = source;
    EXPECT_EQ(assigned.flag, 0);
    EXPECT_EQ(assigned.z, 3);

    CPoint3D sum = Flagged(0, 0, 0, 9);
    // The target's old flag 9 goes, and the flag of the source operand is not passed on either.
    AddPoints(sum, source, CPoint3D(1, 1, 1));
    EXPECT_EQ(sum.flag, 0);
    EXPECT_EQ(sum.y, 3);
    CPoint3D mid = Flagged(0, 0, 0, 9);
    mid.Midpoint(CPoint3D(0, 0, 0), CPoint3D(2, 4, 6));
    EXPECT_EQ(mid.flag, 0);
    EXPECT_EQ(mid.z, 3);
}

TEST(Point3DArray, AssignClearsFlagsAndCopyKeepsThem)
{
    CPoint3DArray source;
    source.AddXYZFlag(1, 2, 3, 1);
    source.Add(Flagged(4, 5, 6, 1));
    // An index past the end puts the point last, and the copy keeps its flag.
    source.InsertCopyAt(99, Flagged(7, 8, 9, 1));

    CPoint3DArray copy;
    copy.Copy(source);
    EXPECT_EQ(Flags(copy), (std::vector<uint8_t>{1, 1, 1}));
    CPoint3DArray assigned;
    assigned.AddNew();
    // Replaces the point added above. Assign clears the flags just as point assignment does, while
    // Copy carries them over.
    assigned.Assign(source);
    EXPECT_EQ(Flags(assigned), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(assigned.GetAt(2)->x, 7);
}

TEST(Point3DArray, BoundsInFieldOrder)
{
    CPoint3DArray a;
    CBox3D box;
    // A leftover value that must be overwritten: an empty array gives an all-zero box, not an
    // untouched one.
    box.minX = 5;
    a.GetBounds(box);
    EXPECT_EQ(box.minX, 0);
    EXPECT_EQ(box.maxZ, 0);

    a.AddXYZ(1, -2, 3);
    a.AddXYZ(-4, 5, -6);
    a.AddXYZ(0, 0, 10);
    // Every limit may come from a different point: the lowest y is from the first, the highest y
    // from the second and the highest z from the third.
    a.GetBounds(box);
    EXPECT_EQ(box.minX, -4);
    EXPECT_EQ(box.maxX, 1);
    EXPECT_EQ(box.minY, -2);
    EXPECT_EQ(box.maxY, 5);
    EXPECT_EQ(box.minZ, -6);
    EXPECT_EQ(box.maxZ, 10);
}

TEST(Point3DArray, TransformMovesEveryPointAndClearsFlags)
{
    CPoint3DArray a;
    a.AddXYZFlag(1, 0, 0, 1);
    a.AddXYZFlag(0, 1, 0, 1);
    CTransform3D t;
    t.Translate(0, 0, 5, false);
    a.Transform(t);
    EXPECT_EQ(a.GetAt(0)->z, 5);
    EXPECT_EQ(a.GetAt(1)->y, 1);
    EXPECT_EQ(Flags(a), (std::vector<uint8_t>{0, 0}));
}

TEST(Point3DArray, StreamFormWithAndWithoutFlags)
{
    CPoint3DArray a;
    a.AddXYZFlag(1, 2, 3, 1);
    a.AddXYZFlag(-0.5, 0, 8, 0);

    CMemFile plain;
    ASSERT_EQ(a.Write(plain, false), 1);
    EXPECT_EQ(plain.Data(), StreamBytes().Text("v1.00").I32(2).F64(1).F64(2).F64(3).F64(-0.5).F64(0).F64(8).Bytes());

    CMemFile flagged;
    // The header is the same with and without flags, and nothing in the stream tells which form it
    // is. The reader must therefore pass the same value as the writer.
    ASSERT_EQ(a.Write(flagged, true), 1);
    EXPECT_EQ(flagged.Data(),
              StreamBytes().Text("v1.00").I32(2).F64(1).F64(2).F64(3).U8(1).F64(-0.5).F64(0).F64(8).U8(0).Bytes());

    plain.SeekToBegin();
    CPoint3DArray b;
    ASSERT_EQ(b.Read(plain, false), 1);
    EXPECT_EQ(Flags(b), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(b.GetAt(1)->z, 8);

    flagged.SeekToBegin();
    // The array still holds two points from the first read; they are replaced, not added to.
    ASSERT_EQ(b.Read(flagged, true), 1);
    EXPECT_EQ(Flags(b), (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(b.GetAt(0)->x, 1);
}

TEST(Point3DArray, VersionTextDecidesWhetherTheStreamIsRead)
{
    struct Case {
        const char* version;
        int expected;
    };
    // The accepted texts are those that sort at or before "v1.00", which includes the empty one.
    // "w" sorts after every text that begins with v and is refused as newer.
    const Case cases[] = {{"v1.00", 1}, {"v0.99", 1}, {"", 1}, {"v1.01", 0}, {"v2.00", 0}, {"w", 0}};
    for (const Case& c : cases) {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CMemFile file(StreamBytes().Text(c.version).I32(1).F64(9).F64(9).F64(9).Bytes());
        CPoint3DArray a;
        a.AddXYZ(1, 1, 1);
        EXPECT_EQ(a.Read(file, false), c.expected) << c.version;
        // After a refusal the point that was there before is still in place.
        EXPECT_EQ(a.GetAt(0)->x, c.expected ? 9 : 1) << c.version;
        if (c.expected) {
            EXPECT_TRUE(recorder.messages.empty()) << c.version;
        } else {
            ASSERT_EQ(recorder.messages.size(), 1u) << c.version;
            EXPECT_EQ(recorder.messages[0].kind, MessageKind::Error);
            EXPECT_NE(std::string(recorder.messages[0].text).find("newer version"), std::string::npos);
        }
    }
}

TEST(Point3DArray, DamagedStreamIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool withFlags;
    };
    // Sizes decide most rows: two points need 48 bytes but 24 follow, and with flags they need 50
    // but 48 follow. That second row is how reading with the wrong flag setting gets noticed here.
    const Case cases[] = {
        {"count beyond the data", StreamBytes().Text("v1.00").I32(2).F64(1).F64(2).F64(3).Bytes(), false},
        {"flags asked, none stored", StreamBytes().Text("v1.00").I32(2).F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).Bytes(), true},
        {"negative count", StreamBytes().Text("v1.00").I32(-2).Bytes(), false},
        {"version length beyond the data", StreamBytes().I32(1000).U8('v').Bytes(), false},
        {"no count", StreamBytes().Text("v1.00").U8(0).Bytes(), false},
    };
    for (const Case& c : cases) {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CMemFile file(c.bytes);
        CPoint3DArray a;
        a.AddXYZFlag(7, 7, 7, 1);
        EXPECT_EQ(a.Read(file, c.withFlags), 0) << c.name;
        ASSERT_EQ(a.GetSize(), 1) << c.name;
        EXPECT_EQ(a.GetAt(0)->x, 7) << c.name;
        EXPECT_EQ(a.GetAt(0)->flag, 1) << c.name;
        // The position goes back to where the read began, so a refused read consumes nothing.
        EXPECT_EQ(file.GetPosition(), 0u) << c.name;
        ASSERT_FALSE(recorder.messages.empty()) << c.name;
        EXPECT_NE(std::string(recorder.messages.back().text).find("damaged"), std::string::npos) << c.name;
    }
}

TEST(Point3D, StreamFormOfOnePoint)
{
    CMemFile file;
    // A single point is stored bare, with no version text or count in front.
    ASSERT_EQ(Flagged(1, 2, 3, 5).Write(file, true), 1);
    EXPECT_EQ(file.Data(), StreamBytes().F64(1).F64(2).F64(3).U8(5).Bytes());

    file.SeekToBegin();
    CPoint3D p;
    ASSERT_EQ(p.Read(file, true), 1);
    EXPECT_EQ(p.flag, 5);
    EXPECT_EQ(p.z, 3);

    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    // Two of the three coordinates are present. The read must not leave the first two in q.
    CMemFile shortFile(StreamBytes().F64(1).F64(2).Bytes());
    CPoint3D q(4, 4, 4);
    EXPECT_EQ(q.Read(shortFile, false), 0);
    EXPECT_EQ(q.x, 4);
    EXPECT_EQ(recorder.messages.size(), 1u);
}
