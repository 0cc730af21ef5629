/*
 * Checks the two-dimensional box, whose y axis points up, so top is normally the larger value. The
 * tests cover building, intersecting, joining and resizing boxes, the small tolerances of the
 * comparisons, and the stored form. Expected boxes are given in field order, left, top, right,
 * bottom, which differs from the order in the file.
 */
#include "core/BoundingBox.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include "StreamBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// left, top, right, bottom, as the fields are ordered.
CBoundingBox Box(double left, double top, double right, double bottom)
{
    return CBoundingBox{left, top, right, bottom};
}

// Compares all four sides and names the case in each failure, since many cases share these lines.
void ExpectBox(const CBoundingBox& b, double left, double top, double right, double bottom, const char* what)
{
    EXPECT_DOUBLE_EQ(b.left, left) << what;
    EXPECT_DOUBLE_EQ(b.top, top) << what;
    EXPECT_DOUBLE_EQ(b.right, right) << what;
    EXPECT_DOUBLE_EQ(b.bottom, bottom) << what;
}

} // namespace

TEST(BoundingBox, SetFromCornersOrdersTheValues)
{
    CBoundingBox b;
    b.SetFromCorners(2, 5, -1, 3);
    ExpectBox(b, -1, 5, 2, 3, "corners");
    // Set takes the four sides as they are, in field order, without sorting them.
    b.Set(0, 0, 4, -2);
    ExpectBox(b, 0, 0, 4, -2, "set");
    EXPECT_DOUBLE_EQ(b.Width(), 4);
    EXPECT_DOUBLE_EQ(b.Height(), 2);
    CPoint2D centre(9, 9, 0);
    // A tag set beforehand shows that GetCenter resets the point's other fields and does not write
    // only x and y.
    centre.tag = 3;
    b.GetCenter(centre);
    EXPECT_DOUBLE_EQ(centre.x, 2);
    EXPECT_DOUBLE_EQ(centre.y, -1);
    EXPECT_EQ(centre.kind, 1);
    EXPECT_EQ(centre.tag, 0);
}

TEST(BoundingBox, IntersectCountsTouchingBoxes)
{
    struct Case {
        const char* name;
        CBoundingBox a, b;
        int expected;
        CBoundingBox result;
    };
    // A gap of 0.00005 still counts as touching, and the result then has its left side at 10.00005
    // and its right at 10: a hit may return a box whose sides are slightly crossed. A gap of 0.001
    // is a miss.
    const Case cases[] = {
        {"overlap", Box(0, 10, 10, 0), Box(5, 20, 20, 5), 1, Box(5, 10, 10, 5)},
        {"corner touch", Box(0, 10, 10, 0), Box(10, 20, 20, 10), 1, Box(10, 10, 10, 10)},
        {"gap of 0.00005", Box(0, 10, 10, 0), Box(10.00005, 20, 20, 5), 1, Box(10.00005, 10, 10, 5)},
        {"apart", Box(0, 10, 10, 0), Box(10.001, 20, 20, 10.001), 0, Box(0, 0, 0, 0)},
        {"apart in y only", Box(0, 10, 10, 0), Box(2, 30, 8, 20), 0, Box(0, 0, 0, 0)},
        {"inside", Box(0, 10, 10, 0), Box(2, 8, 8, 2), 1, Box(2, 8, 8, 2)},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            // Starts with values that no case expects, so a miss must be seen to set the result to
            // zeros. Both orders of the arguments must agree.
            CBoundingBox r = Box(1, 2, 3, 4);
            EXPECT_EQ(swapped ? r.Intersect(c.b, c.a) : r.Intersect(c.a, c.b), c.expected) << c.name;
            ExpectBox(r, c.result.left, c.result.top, c.result.right, c.result.bottom, c.name);
            EXPECT_EQ(swapped ? c.b.Intersects(c.a) : c.a.Intersects(c.b), c.expected) << c.name;
        }
    }
}

TEST(BoundingBox, UnionHasNoSpecialCaseForEmptyBoxes)
{
    CBoundingBox u;
    // The zero box is joined like any other, which pulls the result to the origin: left goes from
    // 1 to 0 and bottom from 2 to 0. Code that gathers extents must therefore start from a real
    // box.
    u.Union(Box(1, 5, 3, 2), Box(0, 0, 0, 0));
    ExpectBox(u, 0, 5, 3, 0, "with the zero box");
    // The result may also be one of the operands.
    u.Union(u, Box(-4, 1, 1, -1));
    ExpectBox(u, -4, 5, 3, -1, "in place");
}

TEST(BoundingBox, ContainmentWithItsSlack)
{
    const CBoundingBox b = Box(0, 10, 10, 0);
    struct Case {
        double x, y;
        int expected;
    };
    // The slack is just under 0.001: 10.0005 is inside a right side of 10, and 10.001 is outside.
    const Case cases[] = {{10.0005, 5, 1}, {10.001, 5, 0}, {-0.0009, 5, 1}, {5, 10.002, 0}, {5, -0.0005, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(b.ContainsPoint(c.x, c.y), c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(b.ContainsBox(Box(0, 10, 10, 0)), 1);
    EXPECT_EQ(b.ContainsBox(Box(1, 9, 10.01, 1)), 0);
}

TEST(BoundingBox, NullEmptyAndResizing)
{
    EXPECT_EQ(CBoundingBox().IsNull(), 1);
    // Null means that all the sides are zero, empty that the box has no size. A box shrunk to the
    // point (5, 5) is empty but not null.
    EXPECT_EQ(Box(5, 5, 5, 5).IsNull(), 0);
    EXPECT_EQ(Box(5, 5, 5, 5).IsEmpty(), 1);
    // It has no height, but a width of 0.0001 is enough to make it not empty.
    EXPECT_EQ(Box(5, 5, 5.0001, 5).IsEmpty(), 0);

    CBoundingBox b = Box(0, 10, 20, 0);
    // Each side moves by 5 % of the box's own size in that direction: 1 for the width of 20 and
    // 0.5 for the height of 10.
    b.InflatePercent(5);
    ExpectBox(b, -1, 10.5, 21, -0.5, "inflate 5 %");
    b.Inflate(1, 2);
    ExpectBox(b, -2, 12.5, 22, -2.5, "inflate");
    b.Offset(2, -2);
    ExpectBox(b, 0, 10.5, 24, -4.5, "offset");
    b.SetEmpty();
    EXPECT_EQ(b.IsNull(), 1);
}

TEST(BoundingBox, StoredFormIsLeftRightBottomTop)
{
    const CBoundingBox b = Box(-1.5, 7, 2.25, -3);
    CMemFile file;
    ASSERT_EQ(b.Write(file), 1);
    EXPECT_EQ(file.Data(), StreamBytes().F64(-1.5).F64(2.25).F64(-3).F64(7).Bytes());

    file.SeekToBegin();
    CBoundingBox read;
    ASSERT_EQ(read.Read(file), 1);
    ExpectBox(read, -1.5, 7, 2.25, -3, "read");

    CRecordingReporter recorder;
    CScopedReporter scope(recorder);
    // Holds three of the four doubles, so the read fails at the last one, after values have
    // already been taken from the file.
    CMemFile cut(StreamBytes().F64(1).F64(2).F64(3).Bytes());
    EXPECT_EQ(read.Read(cut), 0);
    // A failed read leaves the box as it was, and exactly one message is reported.
    ExpectBox(read, -1.5, 7, 2.25, -3, "unchanged");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_NE(std::string(recorder.messages[0].text).find("damaged"), std::string::npos);
}
