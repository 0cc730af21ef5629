/*
 * Builds an affine matrix one operation at a time, applies it to points and stores it in a file.
 * The operations make a small matrix of their own and pass it to Multiply, where the meaning of
 * `before` is settled. Those about a centre compose a separate matrix first and join it in one
 * step. Angles are in radians.
 */
#include "core/Transform3D.h"

#include "core/CountedString.h"
#include "core/DamagedFile.h"
#include "core/FileVersion.h"
#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Stops short of half pi, where the tangent has its pole and changes sign; at this limit the shear
// factor is about 31.8.
constexpr double kShearLimit = 0.49 * std::numbers::pi;

CTransform3D Linear(double a0, double a1, double a2, double b0, double b1, double b2, double c0, double c1,
                    double c2)
{
    CTransform3D e;
    e.m[0] = a0;
    e.m[1] = a1;
    e.m[2] = a2;
    e.m[4] = b0;
    e.m[5] = b1;
    e.m[6] = b2;
    e.m[8] = c0;
    e.m[9] = c1;
    e.m[10] = c2;
    return e;
}

// Normalises (x, y, z) in place; false (vector unchanged) when shorter than kLengthTolMm.
bool Normalize(double& x, double& y, double& z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len < kLengthTolMm)
        return false;
    x /= len;
    y /= len;
    z /= len;
    return true;
}

} // namespace

void CTransform3D::SetIdentity()
{
    std::fill(std::begin(m), std::end(m), 0.0);
    m[0] = m[5] = m[10] = 1.0;
}

// With M a scaling by 2 and A a shift of 10 in x, `before` cleared maps x to 2x + 10, while set
// gives 2x + 20, as the shift is then scaled too.
void CTransform3D::Multiply(const CTransform3D& a, bool before)
{
    const CTransform3D& left = before ? *this : a;
    const CTransform3D& right = before ? a : *this;
    // One operand is this matrix itself, so writing into m directly would spoil entries still to
    // be read.
    double product[12];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The fourth row is not stored and counts as 0 0 0 1, so only the translation column
            // takes in the left matrix's translation.
            double sum = c == 3 ? left.m[4 * r + 3] : 0.0;
            for (int k = 0; k < 3; ++k)
                sum += left.m[4 * r + k] * right.m[4 * k + c];
            product[4 * r + c] = sum;
        }
    }
    std::copy(std::begin(product), std::end(product), std::begin(m));
}

void CTransform3D::Translate(double dx, double dy, double dz, bool before)
{
    CTransform3D e;
    e.m[3] = dx;
    e.m[7] = dy;
    e.m[11] = dz;
    Multiply(e, before);
}

// A positive angle turns y towards z; in RotateY it turns z towards x, and in RotateZ x towards y.
void CTransform3D::RotateX(double angle, bool before)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Multiply(Linear(1, 0, 0, 0, c, -s, 0, s, c), before);
}

void CTransform3D::RotateY(double angle, bool before)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Multiply(Linear(c, 0, s, 0, 1, 0, -s, 0, c), before);
}

void CTransform3D::RotateZ(double angle, bool before)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Multiply(Linear(c, -s, 0, s, c, 0, 0, 0, 1), before);
}

void CTransform3D::RotateAxis(double ax, double ay, double az, double angle, bool before)
{
    if (!Normalize(ax, ay, az))
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    // Holds for a unit axis only, hence the normalising above. For the axis (0, 0, 1) it reduces
    // to the matrix of RotateZ.
    Multiply(Linear(t * ax * ax + c, t * ax * ay - s * az, t * ax * az + s * ay,
                    t * ax * ay + s * az, t * ay * ay + c, t * ay * az - s * ax,
                    t * ax * az - s * ay, t * ay * az + s * ax, t * az * az + c),
             before);
}

void CTransform3D::Scale(double sx, double sy, double sz, bool before)
{
    Multiply(Linear(sx, 0, 0, 0, sy, 0, 0, 0, sz), before);
}

void CTransform3D::MirrorX(bool before)
{
    Scale(-1.0, 1.0, 1.0, before);
}

void CTransform3D::MirrorY(bool before)
{
    Scale(1.0, -1.0, 1.0, before);
}

void CTransform3D::ShearYByZ(double angle, bool before)
{
    angle = std::clamp(angle, -kShearLimit, kShearLimit);
    CTransform3D e;
    e.m[6] = std::tan(angle);
    Multiply(e, before);
}

// `compose` must add its operation with `before` cleared, so that it falls between the two shifts;
// the caller's `before` counts only in the last step. A quarter turn about z with centre (1, 0, 0)
// takes (2, 0, 0) to (1, 0, 0), then (0, 1, 0), then (1, 1, 0).
template <typename Op>
void CTransform3D::ComposeAbout(const CPoint3D& centre, bool before, Op compose)
{
    CTransform3D e;
    e.Translate(-centre.x, -centre.y, -centre.z, false);
    compose(e);
    e.Translate(centre.x, centre.y, centre.z, false);
    Multiply(e, before);
}

void CTransform3D::RotateXAbout(double angle, CPoint3D centre, bool before)
{
    ComposeAbout(centre, before, [angle](CTransform3D& e) { e.RotateX(angle, false); });
}

void CTransform3D::RotateYAbout(double angle, CPoint3D centre, bool before)
{
    ComposeAbout(centre, before, [angle](CTransform3D& e) { e.RotateY(angle, false); });
}

void CTransform3D::RotateZAbout(double angle, CPoint3D centre, bool before)
{
    ComposeAbout(centre, before, [angle](CTransform3D& e) { e.RotateZ(angle, false); });
}

void CTransform3D::RotateAxisAbout(double ax, double ay, double az, double angle, CPoint3D centre, bool before)
{
    ComposeAbout(centre, before, [=](CTransform3D& e) { e.RotateAxis(ax, ay, az, angle, false); });
}

void CTransform3D::ScaleAbout(double sx, double sy, double sz, CPoint3D centre, bool before)
{
    ComposeAbout(centre, before, [=](CTransform3D& e) { e.Scale(sx, sy, sz, false); });
}

void CTransform3D::TransformPoint(CPoint3D& point) const
{
    const double x = point.x;
    const double y = point.y;
    const double z = point.z;
    point = CPoint3D(m[0] * x + m[1] * y + m[2] * z + m[3],
                     m[4] * x + m[5] * y + m[6] * z + m[7],
                     m[8] * x + m[9] * y + m[10] * z + m[11]);
}

CPoint3D CTransform3D::PlaneNormal(CPoint3D p1, CPoint3D p2, CPoint3D p3)
{
    CPoint3D u;
    CPoint3D v;
    SubtractPoints(u, p2, p1);
    SubtractPoints(v, p3, p1);
    CPoint3D n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    // The length tested is that of the cross product, twice the triangle's area. The outcome is
    // not passed on, so a caller that needs a unit vector must check the length itself.
    Normalize(n.x, n.y, n.z);
    return n;
}

int CTransform3D::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    WriteCountedString(ar, GetStyleFileVersion());
    for (double v : m)
        ar << v;
    return 1;
}

int CTransform3D::Read(CFile& file)
{
    // Taken before the archive reads anything, so that a damaged stream can be wound back to here.
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        if (IsNewerFileVersion(ReadCountedString(ar))) {
            ReportNewerFileVersion(file);
            return 0;
        }
        // Filled completely before m is touched, as an exception may come after any of the values.
        double read[12];
        for (double& v : read)
            ar >> v;
        std::copy(std::begin(read), std::end(read), std::begin(m));
        return 1;
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
}
