/*
 * Builds transforms from single operations and compares the mapped points, the twelve matrix
 * entries or the stored bytes with worked values. The last argument of a rotation, scale, mirror,
 * shear or move sets the order: false makes the new step act after what the transform already
 * holds, true makes it act before. StoredMatrix assembles stream bytes by hand, so Write and Read
 * are checked against a layout that does not come from Write itself. The tests of refused streams
 * keep a copy of the target to prove that Read left it alone.
 */
#include "core/Transform3D.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include "StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The point is taken by value because TransformPoint overwrites its argument, so a const table
// entry can be passed and stays as it was.
CPoint3D Apply(const CTransform3D& t, CPoint3D p)
{
    t.TransformPoint(p);
    return p;
}

// The tolerance is absolute. In doubles the cosine of kPi / 2 is about 6e-17 rather than zero, so
// an exact comparison would fail on the quarter turns.
void ExpectPoint(const CPoint3D& p, double x, double y, double z, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-12) << what;
    EXPECT_NEAR(p.y, y, 1e-12) << what;
    EXPECT_NEAR(p.z, z, 1e-12) << what;
}

void ExpectSameMatrix(const CTransform3D& a, const CTransform3D& b, const std::string& what)
{
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], 1e-12) << what << " m" << i;
}

bool IsIdentity(const CTransform3D& t)
{
    // A default-constructed transform is the reference, so the check need not know which of the
    // twelve entries hold the ones.
    const CTransform3D identity;
    for (int i = 0; i < 12; ++i)
        if (std::fabs(t.m[i] - identity.m[i]) > 1e-12)
            return false;
    return true;
}

// The version goes in as length-prefixed text, followed by the entries of m in index order as
// 8-byte doubles. Because the version is a parameter, streams of other versions can be built as
// well.
std::vector<uint8_t> StoredMatrix(const char* version, const CTransform3D& t)
{
    StreamBytes bytes;
    bytes.Text(version);
    for (double v : t.m)
        bytes.F64(v);
    return bytes.Bytes();
}

} // namespace

TEST(Transform3D, MapsPointsAsComposed)
{
    struct Case {
        const char* name;
        std::function<void(CTransform3D&)> build;
        CPoint3D in;
        CPoint3D out;
    };
    // In the translation rows (1,0,0) turns to (0,1,0) and then moves to (1,1,0); moving first
    // gives (2,0,0) and then (0,2,0). ScaleAbout keeps its centre fixed: the offset (1,-1,0) from
    // (1,1,1) doubles to (2,-2,0), which lands on (3,-1,1). In the last row the mirror acts first,
    // so x runs 1, -1, -2, -1. Shear angles of 2.0 and -3.0 must act like plus and minus
    // 1.5393804002589986.
    const Case cases[] = {
        {"RotateZ", [](CTransform3D& t) { t.RotateZ(kPi / 2, false); }, {1, 0, 0}, {0, 1, 0}},
        {"RotateX", [](CTransform3D& t) { t.RotateX(kPi / 2, false); }, {0, 1, 0}, {0, 0, 1}},
        {"RotateY", [](CTransform3D& t) { t.RotateY(kPi / 2, false); }, {0, 0, 1}, {1, 0, 0}},
        {"translation after rotation",
         [](CTransform3D& t) { t.RotateZ(kPi / 2, false); t.Translate(1, 0, 0, false); }, {1, 0, 0}, {1, 1, 0}},
        {"translation before rotation",
         [](CTransform3D& t) { t.RotateZ(kPi / 2, false); t.Translate(1, 0, 0, true); }, {1, 0, 0}, {0, 2, 0}},
        {"RotateZAbout", [](CTransform3D& t) { t.RotateZAbout(kPi, CPoint3D(1, 1, 0), false); }, {2, 1, 5}, {0, 1, 5}},
        {"RotateXAbout", [](CTransform3D& t) { t.RotateXAbout(kPi / 2, CPoint3D(0, 1, 1), false); }, {0, 2, 1},
         {0, 1, 2}},
        {"RotateYAbout", [](CTransform3D& t) { t.RotateYAbout(kPi / 2, CPoint3D(1, 0, 0), false); }, {1, 0, 1},
         {2, 0, 0}},
        {"RotateAxisAbout",
         [](CTransform3D& t) { t.RotateAxisAbout(0, 0, 5, kPi / 2, CPoint3D(1, 0, 0), false); }, {2, 0, 3},
         {1, 1, 3}},
        {"Scale", [](CTransform3D& t) { t.Scale(2, 3, 4, false); }, {1, 1, 1}, {2, 3, 4}},
        {"ScaleAbout", [](CTransform3D& t) { t.ScaleAbout(2, 2, 2, CPoint3D(1, 1, 1), false); }, {2, 0, 1},
         {3, -1, 1}},
        {"MirrorX", [](CTransform3D& t) { t.MirrorX(false); }, {3, 4, 5}, {-3, 4, 5}},
        {"MirrorY", [](CTransform3D& t) { t.MirrorY(false); }, {3, 4, 5}, {3, -4, 5}},
        {"ShearYByZ", [](CTransform3D& t) { t.ShearYByZ(kPi / 4, false); }, {0, 1, 2}, {0, 3, 2}},
        {"shear clamped", [](CTransform3D& t) { t.ShearYByZ(2.0, false); }, {0, 0, 1},
         {0, std::tan(1.5393804002589986), 1}},
        {"shear clamped below", [](CTransform3D& t) { t.ShearYByZ(-3.0, false); }, {0, 0, 1},
         {0, -std::tan(1.5393804002589986), 1}},
        {"scale then mirror, mirror first",
         [](CTransform3D& t) { t.Scale(2, 1, 1, false); t.Translate(1, 0, 0, false); t.MirrorX(true); },
         {1, 0, 0}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        CTransform3D t;
        c.build(t);
        ExpectPoint(Apply(t, c.in), c.out.x, c.out.y, c.out.z, c.name);
    }
}

TEST(Transform3D, AxisRotationMatchesTheAxisRotations)
{
    for (double angle : {0.3, -1.2, kPi}) {
        CTransform3D axis;
        CTransform3D z;
        // The axis has length 2 on purpose: only its direction may count, so the result must equal
        // a plain RotateZ.
        axis.RotateAxis(0, 0, 2, angle, false);
        z.RotateZ(angle, false);
        ExpectSameMatrix(axis, z, "z axis");
        CTransform3D ax;
        CTransform3D x;
        // Reversing the axis and negating the angle cancel out, which leaves an ordinary turn
        // about positive x.
        ax.RotateAxis(-3, 0, 0, -angle, false);
        x.RotateX(angle, false);
        ExpectSameMatrix(ax, x, "negative x axis");
    }
    CTransform3D t;
    t.Translate(1, 2, 3, false);
    const CTransform3D before = t;
    // An axis without usable length has no direction, and normalising it could fill the matrix
    // with NaN. Both the zero axis and one of length 1e-8 must do nothing, whichever order is
    // asked for. The earlier translation makes a reset to the identity show up too.
    t.RotateAxis(0, 0, 0, 1.0, false);
    t.RotateAxis(1e-8, 0, 0, 1.0, true);
    ExpectSameMatrix(t, before, "degenerate axis");
}

TEST(Transform3D, OperationsFollowedByTheirInverseGiveTheIdentity)
{
    const CPoint3D c(1, -2, 3);
    // With b true the second step goes in front of the first, and the pair must still cancel
    // because an inverse works from either side. The scale factors are reciprocals about the same
    // centre, such as 4 and 0.25.
    const std::function<void(CTransform3D&, bool)> pairs[] = {
        [](CTransform3D& t, bool b) { t.RotateX(0.7, b); t.RotateX(-0.7, b); },
        [](CTransform3D& t, bool b) { t.RotateAxis(1, 2, 3, 0.4, b); t.RotateAxis(1, 2, 3, -0.4, b); },
        [&](CTransform3D& t, bool b) { t.RotateZAbout(1.1, c, b); t.RotateZAbout(-1.1, c, b); },
        [&](CTransform3D& t, bool b) { t.ScaleAbout(2, 4, 0.5, c, b); t.ScaleAbout(0.5, 0.25, 2, c, b); },
        [](CTransform3D& t, bool b) { t.MirrorY(b); t.MirrorY(b); },
        [](CTransform3D& t, bool b) { t.ShearYByZ(0.5, b); t.ShearYByZ(-0.5, b); },
        [](CTransform3D& t, bool b) { t.Translate(1, 2, 3, b); t.Translate(-1, -2, -3, b); },
    };
    for (const auto& pair : pairs) {
        for (bool before : {false, true}) {
            CTransform3D t;
            pair(t, before);
            EXPECT_TRUE(IsIdentity(t)) << "before = " << before;
        }
    }
}

TEST(Transform3D, MultiplyOrder)
{
    CTransform3D rotate;
    rotate.RotateZ(kPi / 2, false);
    CTransform3D move;
    move.Translate(1, 0, 0, false);

    // Multiply changes the object it is called on, so both orders start from their own copy of the
    // rotation.
    CTransform3D after = rotate;
    after.Multiply(move, false);   // move acts after the rotation
    ExpectPoint(Apply(after, CPoint3D(1, 0, 0)), 1, 1, 0, "after");
    CTransform3D first = rotate;
    first.Multiply(move, true);    // move acts first
    ExpectPoint(Apply(first, CPoint3D(1, 0, 0)), 0, 2, 0, "first");
}

TEST(Transform3D, TransformPointClearsTheFlag)
{
    CTransform3D t;
    CPoint3D p(1, 2, 3);
    p.flag = 1;
    t.TransformPoint(p);
    EXPECT_EQ(p.flag, 0);
    // The same rule is checked through the point's own Transform, the second way to map a point.
    CPoint3D q(1, 2, 3);
    q.flag = 1;
    q.Transform(t);
    EXPECT_EQ(q.flag, 0);
}

TEST(Transform3D, PlaneNormal)
{
    // The normal follows the order of the points, so swapping the last two flips its sign. In the
    // third case the edges (0,2,0) and (0,0,4) have the cross product (8,0,0), which is scaled to
    // length 1. Collinear points span no plane and give the zero vector.
    ExpectPoint(CTransform3D::PlaneNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 0, 0, 1, "xy plane");
    ExpectPoint(CTransform3D::PlaneNormal({0, 0, 0}, {0, 1, 0}, {1, 0, 0}), 0, 0, -1, "reversed");
    ExpectPoint(CTransform3D::PlaneNormal({1, 1, 1}, {1, 3, 1}, {1, 1, 5}), 1, 0, 0, "yz plane, not unit");
    ExpectPoint(CTransform3D::PlaneNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0, 0, 0, "collinear");
}

TEST(Transform3D, StoredFormIsVersionThenTwelveDoubles)
{
    CTransform3D t;
    t.RotateZ(0.25, false);
    t.Translate(1, -2, 3.5, false);
    CMemFile file;
    ASSERT_EQ(t.Write(file), 1);
    EXPECT_EQ(file.Data(), StoredMatrix("v1.00", t));
    // A 4-byte length, five characters and twelve doubles of 8 bytes make 105 bytes.
    EXPECT_EQ(file.GetLength(), 4u + 5u + 96u);

    // Writing leaves the position at the end, so the file must be rewound before it is read.
    file.SeekToBegin();
    CTransform3D read;
    ASSERT_EQ(read.Read(file), 1);
    ExpectSameMatrix(read, t, "round trip");
    // Beyond the tolerance check above, the stored doubles must come back exactly.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(read.m[i], t.m[i]);
}

TEST(Transform3D, NewerVersionIsRefusedAfterTheVersionText)
{
    CTransform3D stored;
    stored.Scale(2, 2, 2, false);
    struct Case {
        const char* version;
        int expected;
    };
    // The results agree with a bytewise text comparison against "v1.00", not a numeric one. "v1.0"
    // is a prefix and sorts lower, "V9" is accepted because capital V sorts before small v, and
    // "v10" is refused because '0' sorts after '.'.
    const Case cases[] = {{"v1.00", 1}, {"v0.50", 1}, {"v1.0", 1}, {"V9", 1}, {"v1.01", 0}, {"v10", 0}, {"v2", 0}};
    for (const Case& c : cases) {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CMemFile file(StoredMatrix(c.version, stored));
        CTransform3D t;
        t.Translate(5, 5, 5, false);
        const CTransform3D before = t;
        EXPECT_EQ(t.Read(file), c.expected) << c.version;
        if (c.expected) {
            ExpectSameMatrix(t, stored, c.version);
            EXPECT_TRUE(recorder.messages.empty());
        } else {
            ExpectSameMatrix(t, before, c.version);
            // Refusal stops right behind the version text, before any matrix data: for "v10" that
            // is position 4 + 3 = 7.
            EXPECT_EQ(file.GetPosition(), 4u + std::string(c.version).size()) << c.version;
            ASSERT_EQ(recorder.messages.size(), 1u);
            EXPECT_EQ(recorder.messages[0].kind, MessageKind::Error);
            EXPECT_NE(std::string(recorder.messages[0].text).find("newer version"), std::string::npos);
        }
    }
}

TEST(Transform3D, DamagedStreamIsRefusedAndChangesNothing)
{
    std::vector<uint8_t> cut = StoredMatrix("v1.00", CTransform3D());
    cut.resize(cut.size() - 1);
    // In order: the last matrix byte is missing, the text length is negative, a length of 64 is
    // followed by only 9 bytes, and the version has no matrix behind it.
    const std::vector<uint8_t> cases[] = {
        cut,
        StreamBytes().I32(-5).Bytes(),
        StreamBytes().I32(64).Text("v1.00").Bytes(),
        StreamBytes().Text("v1.00").Bytes(),
    };
    for (const auto& bytes : cases) {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CMemFile file(bytes);
        CTransform3D t;
        t.RotateY(0.3, false);
        const CTransform3D before = t;
        EXPECT_EQ(t.Read(file), 0);
        ExpectSameMatrix(t, before, "damaged");
        // Unlike a refused newer version, damage puts the position back to where reading began.
        EXPECT_EQ(file.GetPosition(), 0u);
        // This must stop the test on failure, since back() on an empty vector is undefined.
        ASSERT_FALSE(recorder.messages.empty());
        EXPECT_NE(std::string(recorder.messages.back().text).find("damaged"), std::string::npos);
    }
}
