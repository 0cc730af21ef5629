/*
 * Builds plane affine maps by composing elementary matrices and applies them to points, vectors
 * and angles. Each operation goes through Multiply, which puts the new matrix on the left, so
 * calls take effect in the order they are made. Two cached answers, uniform scale and orientation,
 * use -1 for unknown; code that changes coefficients must reset them, and the queries recompute
 * them on demand. Write and Read store the matrix in a file.
 */
#include "core/Transform2D.h"

#include "core/DamagedFile.h"
#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The tangent grows without bound towards pi/2; stopping at 0.49 pi keeps the shear factor below
// about 31.9.
constexpr double kShearLimit = 0.49 * std::numbers::pi;

// Takes the coefficients in row order. Going through SetElement leaves both caches of the result
// unknown.
CTransform2D Elementary(double a, double b, double tx, double c, double d, double ty)
{
    CTransform2D e;
    e.SetElement(0, 0, a);
    e.SetElement(0, 1, b);
    e.SetElement(0, 2, tx);
    e.SetElement(1, 0, c);
    e.SetElement(1, 1, d);
    e.SetElement(1, 2, ty);
    return e;
}

} // namespace

void CTransform2D::SetIdentity()
{
    m_a = m_d = 1.0;
    m_b = m_tx = m_c = m_ty = 0.0;
    m_uniformScale = m_orientation = 1;
}

void CTransform2D::Multiply(const CTransform2D& a)
{
    // All six results are computed before any member changes, because each needs old coefficients;
    // this also lets a transform be multiplied by itself.
    const double na = a.m_a * m_a + a.m_b * m_c;
    const double nb = a.m_a * m_b + a.m_b * m_d;
    const double ntx = a.m_a * m_tx + a.m_b * m_ty + a.m_tx;
    const double nc = a.m_c * m_a + a.m_d * m_c;
    const double nd = a.m_c * m_b + a.m_d * m_d;
    const double nty = a.m_c * m_tx + a.m_d * m_ty + a.m_ty;
    m_a = na;
    m_b = nb;
    m_tx = ntx;
    m_c = nc;
    m_d = nd;
    m_ty = nty;
    m_uniformScale = m_orientation = -1;
}

void CTransform2D::Rotate(double angle)
{
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    Multiply(Elementary(cs, -sn, 0.0, sn, cs, 0.0));
}

void CTransform2D::RotateAbout(CPoint2D centre, double angle)
{
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    const double cx = centre.x;
    const double cy = centre.y;
    // The translation is the centre minus its rotated image, which keeps the centre fixed. For
    // centre (1, 0) and a quarter turn it is (1, -1), and (1, 0) maps to itself.
    Multiply(Elementary(cs, -sn, (1.0 - cs) * cx + sn * cy, sn, cs, cy - (sn * cx + cs * cy)));
}

void CTransform2D::Translate(double dx, double dy)
{
    Multiply(Elementary(1.0, 0.0, dx, 0.0, 1.0, dy));
}

void CTransform2D::ScaleAbout(CPoint2D centre, double sx, double sy)
{
    // The offset holds the centre still: with sx = 2 and centre.x = 10 it is -10, so 10 maps to 20
    // - 10 = 10.
    Multiply(Elementary(sx, 0.0, (1.0 - sx) * centre.x, 0.0, sy, (1.0 - sy) * centre.y));
}

double CTransform2D::ShearX(double y0, double angle)
{
    angle = std::clamp(angle, -kShearLimit, kShearLimit);
    // Moves the line y = y0 onto the axis, shears there and moves back, so points on that line do
    // not shift.
    Translate(0.0, -y0);
    Multiply(Elementary(1.0, -std::tan(angle), 0.0, 0.0, 1.0, 0.0));
    Translate(0.0, y0);
    return angle;
}

double CTransform2D::ShearY(double x0, double angle)
{
    angle = std::clamp(angle, -kShearLimit, kShearLimit);
    Translate(-x0, 0.0);
    Multiply(Elementary(1.0, 0.0, 0.0, std::tan(angle), 1.0, 0.0));
    Translate(x0, 0.0);
    return angle;
}

void CTransform2D::MirrorAboutLine(CPoint2D p1, CPoint2D p2)
{
    double nx = p2.y - p1.y;
    double ny = p1.x - p2.x;
    const double l1 = std::fabs(nx) + std::fabs(ny);
    // Dividing by the sum of absolute values first keeps the squares below from overflowing or
    // underflowing. For a near-zero normal both divisions are skipped, and coincident points leave
    // it zero, which makes the matrix below the identity.
    if (l1 > kDirectionLengthMm) {
        nx /= l1;
        ny /= l1;
        const double len = std::sqrt(nx * nx + ny * ny);
        nx /= len;
        ny /= len;
    }
    // Signed distance of the line from the origin along the unit normal. For the vertical line x =
    // 3, the normal is (1, 0) and e = 3, so x' = 6 - x and 5 maps to 1.
    const double e = nx * p1.x + ny * p1.y;
    Multiply(Elementary(1.0 - 2.0 * nx * nx, -2.0 * nx * ny, 2.0 * e * nx,
                        -2.0 * nx * ny, 1.0 - 2.0 * ny * ny, 2.0 * e * ny));
}

void CTransform2D::SetElement(int row, int column, double value)
{
    if (row < 0 || row > 1 || column < 0 || column > 2)
        return;
    double* coefficients[6] = {&m_a, &m_b, &m_tx, &m_c, &m_d, &m_ty};
    *coefficients[3 * row + column] = value;
    m_uniformScale = m_orientation = -1;
}

double CTransform2D::GetElement(int row, int column) const
{
    if (row < 0 || row > 1 || column < 0 || column > 2)
        return 1.0;
    const double coefficients[6] = {m_a, m_b, m_tx, m_c, m_d, m_ty};
    return coefficients[3 * row + column];
}

int CTransform2D::IsIdentity() const
{
    // The six deviations are summed, so several small ones can together exceed the tolerance; the
    // translation counts too.
    return std::fabs(m_a - 1.0) + std::fabs(m_d - 1.0) + std::fabs(m_b) + std::fabs(m_c) + std::fabs(m_tx) +
               std::fabs(m_ty) <
           kFactorTol;
}

int CTransform2D::IsPureTranslation() const
{
    return std::fabs(m_a - 1.0) < kFactorTol && std::fabs(m_d - 1.0) < kFactorTol && std::fabs(m_b) < kFactorTol &&
           std::fabs(m_c) < kFactorTol;
}

int CTransform2D::IsUniformScaleWithoutRotation() const
{
    if (m_uniformScale == -1) {
        const bool sameLength = std::fabs(m_a * m_a + m_b * m_b - (m_c * m_c + m_d * m_d)) < kFactorTol;
        const bool orthogonal = std::fabs(m_a * m_b + m_c * m_d) < kFactorTol;
        m_uniformScale = sameLength && orthogonal ? 1 : 0;
    }
    if (m_uniformScale == 1) {
        // The x axis must keep its direction. A mirror in y passes, while a mirror in x or a half
        // turn sends it to pi and fails.
        double angle = 0.0;
        TransformAngle(angle);
        if (std::fabs(angle) >= kFactorTol)
            m_uniformScale = 0;
    }
    return m_uniformScale == 1;
}

int CTransform2D::IsSimilarity() const
{
    // Relative to the scale, so that large and small factors test alike.
    const double rowA = m_a * m_a + m_b * m_b;
    const double rowC = m_c * m_c + m_d * m_d;
    const double scale = std::max(1.0, rowA + rowC);
    // At scale 1000 the two squared rows total 2e6, so the tolerance becomes 0.2. The last test
    // rejects a matrix with a zero linear part.
    return std::fabs(rowA - rowC) < kFactorTol * scale &&
           std::fabs(m_a * m_c + m_b * m_d) < kFactorTol * scale && rowA > 0.0;
}

int CTransform2D::IsOrientationPreserving() const
{
    // A zero determinant, where the plane collapses, counts as not preserving.
    if (m_orientation == -1)
        m_orientation = Determinant() > 0.0 ? 1 : 0;
    return m_orientation == 1;
}

double CTransform2D::Determinant() const
{
    return m_a * m_d - m_c * m_b;
}

void CTransform2D::Map(double& x, double& y) const
{
    // Both inputs are copied first, since y' needs the old x after x has been overwritten.
    const double px = x;
    const double py = y;
    x = m_a * px + m_b * py + m_tx;
    y = m_c * px + m_d * py + m_ty;
}

void CTransform2D::TransformPoint(CPoint2D& point) const
{
    double x = point.x;
    double y = point.y;
    Map(x, y);
    point = CPoint2D(x, y, 1);
}

void CTransform2D::TransformVector(double& x, double& y) const
{
    const double px = x;
    const double py = y;
    x = m_a * px + m_b * py;
    y = m_c * px + m_d * py;
}

void CTransform2D::TransformAngle(double& angle) const
{
    double length = 1.0;
    TransformPolar(angle, length);
}

void CTransform2D::TransformPolar(double& angle, double& length) const
{
    // Mapping the origin as well and subtracting cancels the translation. The resulting angle lies
    // within -pi to pi, and a vector collapsed to zero length gives angle 0.
    CPoint2D p0(0.0, 0.0);
    CPoint2D p1(length * std::cos(angle), length * std::sin(angle));
    TransformPoint(p0);
    TransformPoint(p1);
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    angle = std::atan2(dy, dx);
    length = std::sqrt(dx * dx + dy * dy);
}

void CTransform2D::Write(CFile& file) const
{
    CArchive ar(file, CArchive::store);
    // A map within tolerance of the identity is read back as the exact identity.
    if (IsIdentity()) {
        ar << static_cast<uint8_t>(1);
        return;
    }
    ar << static_cast<uint8_t>(0) << m_a << m_b << m_tx << m_c << m_d << m_ty;
}

int CTransform2D::Read(CFile& file)
{
    // Remembered so that a failed read can put the file back at the start of this record before
    // reporting it.
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        uint8_t identity = 0;
        ar >> identity;
        if (identity) {
            SetIdentity();
            return 1;
        }
        // All six values are read before the transform is touched, so a stream ending midway
        // leaves it unchanged.
        double v[6];
        for (double& x : v)
            ar >> x;
        *this = Elementary(v[0], v[1], v[2], v[3], v[4], v[5]);
        return 1;
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        ReportDamagedFile(file);
        return 0;
    }
}
