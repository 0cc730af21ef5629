/*
 * Checks a 2D affine transform of two rows and three columns: how operations compose, how it is
 * classified, how it maps points, vectors and angles, and how it is stored. Each operation is
 * applied after those already in the transform, so the order of calls matters. Matrix builds a
 * transform from six numbers in row order, Coefficients reads them back in the same order, and
 * ExpectCoefficients compares them within 1e-12. Stored bytes are compared with ones built by
 * StreamBytes.
 */
#include "core/Transform2D.h"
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
// Just short of pi / 2 (about 1.5708), where the tangent grows without bound.
constexpr double kShearLimit = 1.5393804002589986;

CPoint2D Apply(const CTransform2D& t, double x, double y)
{
    CPoint2D p(x, y);
    t.TransformPoint(p);
    return p;
}

std::vector<double> Coefficients(const CTransform2D& t)
{
    std::vector<double> v;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            v.push_back(t.GetElement(r, c));
    return v;
}

// Reads six entries of expected without checking its size, so shorter lists must not be passed.
void ExpectCoefficients(const CTransform2D& t, const std::vector<double>& expected, const std::string& what)
{
    const std::vector<double> got = Coefficients(t);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-12) << what << " coefficient " << i;
}

// Arguments run row by row, so x' = a x + b y + tx and y' = c x + d y + ty. In the loop, i = 5
// gives row 1, column 2, which is ty.
CTransform2D Matrix(double a, double b, double tx, double c, double d, double ty)
{
    CTransform2D t;
    const double v[6] = {a, b, tx, c, d, ty};
    for (int i = 0; i < 6; ++i)
        t.SetElement(i / 3, i % 3, v[i]);
    return t;
}

} // namespace

TEST(Transform2D, MapsPointsAsComposed)
{
    struct Case {
        const char* name;
        std::function<void(CTransform2D&)> build;
        double x, y;
        double ex, ey;
    };
    // The second and third cases differ only in order: (1, 0) turns to (0, 1) and moves to (1, 1),
    // or moves to (2, 0) and turns to (0, 2). Shears leave the line through the given coordinate
    // fixed: with 1 and a tangent of 1, the point (0, 3) shifts by -(3 - 1) to x = -2, while shear
    // y shifts the other way, upwards.
    const Case cases[] = {
        {"rotation", [](CTransform2D& t) { t.Rotate(kPi / 2); }, 1, 0, 0, 1},
        {"rotation then translation", [](CTransform2D& t) { t.Rotate(kPi / 2); t.Translate(1, 0); }, 1, 0, 1, 1},
        {"translation then rotation", [](CTransform2D& t) { t.Translate(1, 0); t.Rotate(kPi / 2); }, 1, 0, 0, 2},
        {"rotation about a centre", [](CTransform2D& t) { t.RotateAbout(CPoint2D(1, 1), kPi); }, 2, 1, 0, 1},
        {"scale about a centre", [](CTransform2D& t) { t.ScaleAbout(CPoint2D(1, 1), 2, 3); }, 2, 2, 3, 4},
        {"shear x", [](CTransform2D& t) { t.ShearX(1, kPi / 4); }, 0, 3, -2, 3},
        {"shear y", [](CTransform2D& t) { t.ShearY(1, kPi / 4); }, 3, 0, 3, 2},
        {"mirror about a diagonal", [](CTransform2D& t) { t.MirrorAboutLine(CPoint2D(0, 0), CPoint2D(2, 2)); }, 3,
         1, 1, 3},
        {"mirror about an offset line", [](CTransform2D& t) { t.MirrorAboutLine(CPoint2D(5, 1), CPoint2D(-3, 1)); },
         4, 3, 4, -1},
    };
    for (const Case& c : cases) {
        CTransform2D t;
        c.build(t);
        const CPoint2D p = Apply(t, c.x, c.y);
        EXPECT_NEAR(p.x, c.ex, 1e-12) << c.name;
        EXPECT_NEAR(p.y, c.ey, 1e-12) << c.name;
    }
}

TEST(Transform2D, OperationsFollowedByTheirInverseGiveTheIdentity)
{
    const CPoint2D c(3, -1);
    // A mirror is its own inverse, so that pair repeats the same call. IsIdentity allows a small
    // deviation, which absorbs the rounding of sines and tangents.
    const std::function<void(CTransform2D&)> pairs[] = {
        [](CTransform2D& t) { t.Rotate(0.9); t.Rotate(-0.9); },
        [&](CTransform2D& t) { t.RotateAbout(c, 2.0); t.RotateAbout(c, -2.0); },
        [&](CTransform2D& t) { t.ScaleAbout(c, 4, -0.5); t.ScaleAbout(c, 0.25, -2); },
        [](CTransform2D& t) { t.ShearX(2, 0.3); t.ShearX(2, -0.3); },
        [](CTransform2D& t) { t.ShearY(-1, 0.3); t.ShearY(-1, -0.3); },
        [](CTransform2D& t) { t.MirrorAboutLine(CPoint2D(1, 2), CPoint2D(4, -3)); t.MirrorAboutLine(CPoint2D(1, 2), CPoint2D(4, -3)); },
        [](CTransform2D& t) { t.Translate(7, 8); t.Translate(-7, -8); },
    };
    for (const auto& pair : pairs) {
        CTransform2D t;
        pair(t);
        EXPECT_EQ(t.IsIdentity(), 1);
    }
}

TEST(Transform2D, MultiplyPutsTheArgumentAfter)
{
    CTransform2D t = Matrix(1, 2, 3, 4, 5, 6);
    // The origin shows the order: the old transform takes it to (3, 6), and the argument takes
    // that to (-6 + 10, 3 + 20) = (4, 23), the last column expected below.
    t.Multiply(Matrix(0, -1, 10, 1, 0, 20));
    // Rows of A M: (0 * (1,2,3) + -1 * (4,5,6) + (0,0,10)), (1 * (1,2,3) + 0 + (0,0,20)).
    ExpectCoefficients(t, {-4, -5, 4, 1, 2, 23}, "product");
    EXPECT_DOUBLE_EQ(t.Determinant(), -4 * 2 - 1 * -5);
}

TEST(Transform2D, MirrorAboutTheXAxis)
{
    CTransform2D t;
    t.MirrorAboutLine(CPoint2D(0, 0), CPoint2D(1, 0));
    ExpectCoefficients(t, {1, 0, 0, 0, -1, 0}, "mirror");
    EXPECT_EQ(t.IsOrientationPreserving(), 0);
    EXPECT_EQ(t.IsUniformScaleWithoutRotation(), 1);

    CTransform2D same;
    same.Translate(2, 3);
    // Two equal points give no direction for a line, so the call leaves the transform as it was.
    same.MirrorAboutLine(CPoint2D(5, 5), CPoint2D(5, 5));
    ExpectCoefficients(same, {1, 0, 2, 0, 1, 3}, "mirror through one point");
}

TEST(Transform2D, UniformScaleWithoutRotation)
{
    struct Case {
        const char* name;
        std::function<void(CTransform2D&)> build;
        int expected;
    };
    // The signs matter on one axis only: a mirror in y, scales 3 and -3, still counts as uniform,
    // while a mirror in x, scales -1 and 1, does not.
    const Case cases[] = {
        {"identity", [](CTransform2D&) {}, 1},
        {"scale 2", [](CTransform2D& t) { t.ScaleAbout(CPoint2D(4, 5), 2, 2); }, 1},
        {"rotation 90", [](CTransform2D& t) { t.Rotate(kPi / 2); }, 0},
        {"mirror in x", [](CTransform2D& t) { t.ScaleAbout(CPoint2D(0, 0), -1, 1); }, 0},
        {"mirror in y", [](CTransform2D& t) { t.ScaleAbout(CPoint2D(0, 0), 3, -3); }, 1},
        {"scale 2, 3", [](CTransform2D& t) { t.ScaleAbout(CPoint2D(0, 0), 2, 3); }, 0},
        {"translation", [](CTransform2D& t) { t.Translate(3, 4); }, 1},
        {"shear", [](CTransform2D& t) { t.ShearX(0, 0.2); }, 0},
    };
    for (const Case& c : cases) {
        CTransform2D t;
        c.build(t);
        EXPECT_EQ(t.IsUniformScaleWithoutRotation(), c.expected) << c.name;
        // Asked again without a change in between, so a remembered answer has to agree with the
        // computed one.
        EXPECT_EQ(t.IsUniformScaleWithoutRotation(), c.expected) << c.name << " (cached)";
    }
}

TEST(Transform2D, IdentityAndTranslationTests)
{
    CTransform2D t;
    EXPECT_EQ(t.IsIdentity(), 1);
    t.Translate(5e-8, 0);
    EXPECT_EQ(t.IsIdentity(), 1);
    // Each offset alone is small enough, but 5e-8 + 6e-8 = 1.1e-7 is over the limit. The query
    // after each change also shows that no earlier answer is reused.
    t.Translate(0, 6e-8);
    EXPECT_EQ(t.IsIdentity(), 0);   // one sum over all six terms
    EXPECT_EQ(t.IsPureTranslation(), 1);
    t.Translate(100, 100);
    EXPECT_EQ(t.IsPureTranslation(), 1);
    // Tiny as it is, this angle puts about 1e-6 into the off-diagonal terms, more than is
    // tolerated; the offsets of 100 did not count.
    t.Rotate(1e-6);
    EXPECT_EQ(t.IsPureTranslation(), 0);
    EXPECT_EQ(t.IsOrientationPreserving(), 1);
    EXPECT_EQ(Matrix(1, 2, 0, 2, 4, 0).IsOrientationPreserving(), 0);   // zero determinant
}

TEST(Transform2D, ShearAnglesAreClamped)
{
    CTransform2D t;
    // The shear returns the angle it used, so a caller can see that it was clamped. The sign is
    // kept: -2 becomes the negative limit, and 0.25 passes unchanged.
    EXPECT_DOUBLE_EQ(t.ShearX(0, kPi / 2), kShearLimit);
    EXPECT_NEAR(t.GetElement(0, 1), -std::tan(kShearLimit), 1e-9);
    CTransform2D u;
    EXPECT_DOUBLE_EQ(u.ShearX(0, -2), -kShearLimit);
    CTransform2D v;
    EXPECT_DOUBLE_EQ(v.ShearY(0, 0.25), 0.25);
}

TEST(Transform2D, ElementAccessOutOfRange)
{
    CTransform2D t = Matrix(1, 2, 3, 4, 5, 6);
    // Rows run from 0 to 1 and columns from 0 to 2. Reading outside them gives 1.0, and writing
    // there is ignored without notice.
    EXPECT_EQ(t.GetElement(2, 0), 1.0);
    EXPECT_EQ(t.GetElement(0, 3), 1.0);
    EXPECT_EQ(t.GetElement(-1, 0), 1.0);
    EXPECT_EQ(t.GetElement(1, 2), 6.0);
    t.SetElement(0, 3, 99);
    t.SetElement(2, 0, 99);
    t.SetElement(-1, -1, 99);
    ExpectCoefficients(t, {1, 2, 3, 4, 5, 6}, "unchanged");
}

TEST(Transform2D, PointsVectorsAnglesAndPolars)
{
    CTransform2D t;
    // Together the three steps map (x, y) to (10 - 2y, 20 + 2x), from which the numbers below
    // follow: (1, 0) goes to (10, 22).
    t.ScaleAbout(CPoint2D(0, 0), 2, 2);
    t.Rotate(kPi / 2);
    t.Translate(10, 20);

    CPoint2D p(1, 0, 5);
    p.tag = 4;
    p.id = 8;
    t.TransformPoint(p);
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 22, 1e-12);
    // TransformPoint changes more than the coordinates: kind comes out as 1, and tag and id are
    // cleared, so a caller that needs them has to keep them itself.
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.tag, 0);
    EXPECT_EQ(p.id, 0);

    double vx = 1, vy = 0;
    // A vector is scaled and turned but not translated, so (1, 0) gives (0, 2).
    t.TransformVector(vx, vy);
    EXPECT_NEAR(vx, 0, 1e-12);
    EXPECT_NEAR(vy, 2, 1e-12);

    double angle = 0;
    t.TransformAngle(angle);
    EXPECT_NEAR(angle, kPi / 2, 1e-12);
    double polarAngle = kPi / 2;
    double length = 3;
    // The angle gains the quarter turn and the length doubles: pi / 2 and 3 become pi and 6.
    t.TransformPolar(polarAngle, length);
    EXPECT_NEAR(polarAngle, kPi, 1e-12);
    EXPECT_NEAR(length, 6, 1e-12);

    // TransformPointRecord accepts a struct local to this test, needing just x and y: (0, 1) goes
    // to (10 - 2, 20).
    struct Record {
        double x, y;
    } record{0, 1};
    t.TransformPointRecord(record);
    EXPECT_NEAR(record.x, 8, 1e-12);
    EXPECT_NEAR(record.y, 20, 1e-12);
}

TEST(Transform2D, StoredForm)
{
    struct Case {
        const char* name;
        CTransform2D t;
        std::vector<uint8_t> bytes;
    };
    CTransform2D nearIdentity;
    // Within the tolerance of IsIdentity, so it is stored as the single identity byte and the tiny
    // offset is lost.
    nearIdentity.Translate(3e-8, -3e-8);
    const Case cases[] = {
        {"identity", CTransform2D(), StreamBytes().U8(1).Bytes()},
        {"near identity", nearIdentity, StreamBytes().U8(1).Bytes()},
        {"matrix", Matrix(1.5, -2, 3, 0.25, 5, -6),
         StreamBytes().U8(0).F64(1.5).F64(-2).F64(3).F64(0.25).F64(5).F64(-6).Bytes()},
    };
    for (const Case& c : cases) {
        CMemFile file;
        c.t.Write(file);
        EXPECT_EQ(file.Data(), c.bytes) << c.name;
    }
    CMemFile file;
    cases[2].t.Write(file);
    // One flag byte and six doubles of 8 bytes: 1 + 6 * 8 = 49.
    EXPECT_EQ(file.GetLength(), 49u);
}

TEST(Transform2D, ReadGivesExactIdentityOrTheStoredMatrix)
{
    // Write puts 1 for the identity, but 7 is read as the identity too. The old scale of 2 must be
    // replaced completely.
    CMemFile identity(StreamBytes().U8(7).Bytes());
    CTransform2D t = Matrix(2, 0, 0, 0, 2, 0);
    ASSERT_EQ(t.Read(identity), 1);
    ExpectCoefficients(t, {1, 0, 0, 0, 1, 0}, "identity byte");

    // The extra byte 9 belongs to whatever follows; the position of 49 shows that Read stops
    // before it.
    CMemFile matrix(StreamBytes().U8(0).F64(1).F64(0).F64(0).F64(0).F64(-1).F64(4).U8(9).Bytes());
    ASSERT_EQ(t.Read(matrix), 1);
    ExpectCoefficients(t, {1, 0, 0, 0, -1, 4}, "matrix");
    EXPECT_EQ(matrix.GetPosition(), 49u);
    EXPECT_EQ(t.IsOrientationPreserving(), 0);
}

TEST(Transform2D, DamagedStreamIsRefusedAndChangesNothing)
{
    // Nothing at all, a flag without its matrix, and five of the six numbers. The last shows that
    // values already read must not reach the transform before all of them are there.
    const std::vector<uint8_t> cases[] = {
        {},
        StreamBytes().U8(0).Bytes(),
        StreamBytes().U8(0).F64(1).F64(2).F64(3).F64(4).F64(5).Bytes(),
    };
    for (const auto& bytes : cases) {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CMemFile file(bytes);
        CTransform2D t = Matrix(9, 8, 7, 6, 5, 4);
        EXPECT_EQ(t.Read(file), 0) << bytes.size() << " bytes";
        ExpectCoefficients(t, {9, 8, 7, 6, 5, 4}, "unchanged");
        // The position goes back to where Read began, so a failed read consumes nothing.
        EXPECT_EQ(file.GetPosition(), 0u);
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].kind, MessageKind::Error);
        EXPECT_NE(std::string(recorder.messages[0].text).find("damaged"), std::string::npos);
    }
}
