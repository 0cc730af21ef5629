/*
 * Implements float32 vector, quaternion and matrix arithmetic for row vectors. The matrix builders
 * start from the identity that the default constructor gives and overwrite the entries they need,
 * so their results chain with operator*. Project sends a point through world, view and projection
 * and maps it to pixels; Unproject inverts the same product and undoes the same mapping, so a
 * change to one must be mirrored in the other.
 */
#include "view3d/Matrix3D.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kShortest = 1e-7f;

}  // namespace

float CVector3f::Length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

CVector3f CVector3f::Normalized() const
{
    const float length = Length();
    // Written as a negated test so that a NaN length also returns the vector unchanged instead of
    // dividing by it.
    if (!(length > kShortest))
        return *this;
    return {x / length, y / length, z / length};
}

CQuaternion CQuaternion::Multiply(const CQuaternion& first, const CQuaternion& then)
{
    // The Hamilton product then x first.
    const CQuaternion& a = then;
    const CQuaternion& b = first;
    // Rotation of this product equals Rotation(first) * Rotation(then), matching the row-vector
    // order.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

CQuaternion CQuaternion::ShortestArc(const CVector3f& u, const CVector3f& v)
{
    const CVector3f a = u.Normalized();
    const CVector3f b = v.Normalized();
    // The angle from a to h is half the turn, so the cross and dot products give the half-angle
    // sine and cosine directly. For u = (1, 0, 0) and v = (0, 1, 0) the result is (0, 0, 0.707,
    // 0.707), a quarter turn about z.
    const CVector3f h = (a + b).Normalized();
    const CVector3f axis = a.Cross(h);
    return {axis.x, axis.y, axis.z, a.Dot(h)};
}

CMatrix4f CMatrix4f::Translation(float x, float y, float z)
{
    CMatrix4f t;
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    return t;
}

CMatrix4f CMatrix4f::Scaling(float x, float y, float z)
{
    CMatrix4f s;
    s.m[0][0] = x;
    s.m[1][1] = y;
    s.m[2][2] = z;
    return s;
}

CMatrix4f CMatrix4f::Rotation(const CQuaternion& q)
{
    CMatrix4f r;
    // A pure turn results only from a unit quaternion; q is not normalised here.
    r.m[0][0] = 1 - 2 * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2 * (q.x * q.y + q.z * q.w);
    r.m[0][2] = 2 * (q.x * q.z - q.y * q.w);
    r.m[1][0] = 2 * (q.x * q.y - q.z * q.w);
    r.m[1][1] = 1 - 2 * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2 * (q.y * q.z + q.x * q.w);
    r.m[2][0] = 2 * (q.x * q.z + q.y * q.w);
    r.m[2][1] = 2 * (q.y * q.z - q.x * q.w);
    r.m[2][2] = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

CMatrix4f CMatrix4f::LookAtLH(const CVector3f& eye, const CVector3f& at, const CVector3f& up)
{
    const CVector3f zaxis = (at - eye).Normalized();
    // Needs an up vector that is not parallel to the line of sight, or the cross product has no
    // direction. The y axis needs no normalising, being the product of two perpendicular unit
    // vectors.
    const CVector3f xaxis = up.Cross(zaxis).Normalized();
    const CVector3f yaxis = zaxis.Cross(xaxis);
    CMatrix4f v;
    const CVector3f axes[3] = {xaxis, yaxis, zaxis};
    for (int c = 0; c < 3; ++c) {
        v.m[0][c] = axes[c].x;
        v.m[1][c] = axes[c].y;
        v.m[2][c] = axes[c].z;
        // Moves the eye to the origin of view space.
        v.m[3][c] = -axes[c].Dot(eye);
    }
    return v;
}

CMatrix4f CMatrix4f::PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    // The field of view is the full vertical angle in radians; a right angle gives a scale of 1.
    const float yScale = 1.0f / std::tan(fovY / 2);
    CMatrix4f p;
    p.m[0][0] = yScale / aspect;
    p.m[1][1] = yScale;
    p.m[2][2] = zFar / (zFar - zNear);
    // Puts the view depth into w, so that the division in TransformCoord foreshortens. With zNear
    // 1 and zFar 11, depth 1 maps to 0 and depth 11 to (12.1 - 1.1) / 11 = 1.
    p.m[2][3] = 1;
    p.m[3][2] = -zNear * zFar / (zFar - zNear);
    // Clears the identity's 1, which would otherwise be added to w.
    p.m[3][3] = 0;
    return p;
}

CMatrix4f CMatrix4f::OrthoLH(float width, float height, float zNear, float zFar)
{
    CMatrix4f p;
    p.m[0][0] = 2 / width;
    p.m[1][1] = 2 / height;
    p.m[2][2] = 1 / (zFar - zNear);
    p.m[3][2] = zNear / (zNear - zFar);
    return p;
}

CMatrix4f CMatrix4f::operator*(const CMatrix4f& b) const
{
    CMatrix4f r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

CVector3f CMatrix4f::TransformCoord(const CVector3f& p) const
{
    float out[4];
    for (int j = 0; j < 4; ++j)
        out[j] = p.x * m[0][j] + p.y * m[1][j] + p.z * m[2][j] + m[3][j];
    // A point with w of zero is left undivided.
    const float w = out[3] != 0 ? out[3] : 1.0f;
    return {out[0] / w, out[1] / w, out[2] / w};
}

CVector3f CMatrix4f::TransformNormal(const CVector3f& p) const
{
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0], p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1],
            p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2]};
}

// Gauss-Jordan elimination on the matrix beside an identity, in double. The result is written only
// at the end, so out stays untouched on failure and may be this matrix itself.
bool CMatrix4f::Invert(CMatrix4f& out) const
{
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m[i][j];
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int c = 0; c < 4; ++c) {
        // Row exchange is needed even for invertible matrices: a perspective matrix has a zero on
        // its diagonal.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-30)
            return false;
        std::swap(a[c], a[pivot]);
        // Copied first, because the loop overwrites the pivot itself.
        const double d = a[c][c];
        for (double& v : a[c])
            v /= d;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c];
            for (int j = 0; j < 8; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] = static_cast<float>(a[i][j + 4]);
    return true;
}

std::array<float, 16> CMatrix4f::Flat() const
{
    std::array<float, 16> flat{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            flat[static_cast<size_t>(4 * i + j)] = m[i][j];
    return flat;
}

CVector3f Project(const CVector3f& p, const CViewport3D& viewport, const CMatrix4f& projection, const CMatrix4f& view,
                  const CMatrix4f& world)
{
    const CVector3f c = (world * view * projection).TransformCoord(p);
    // Window y grows downwards, hence 1 - c.y. In an 800 x 600 viewport at the origin, (0.5, 0.5)
    // lands on pixel (600, 150).
    return {viewport.x + (1 + c.x) * viewport.width / 2, viewport.y + (1 - c.y) * viewport.height / 2, c.z};
}

CVector3f Unproject(const CVector3f& p, const CViewport3D& viewport, const CMatrix4f& projection,
                    const CMatrix4f& view, const CMatrix4f& world)
{
    CMatrix4f inverse;
    // A product without an inverse yields the origin.
    if (!(world * view * projection).Invert(inverse))
        return {};
    const CVector3f ndc{2 * (p.x - viewport.x) / viewport.width - 1, 1 - 2 * (p.y - viewport.y) / viewport.height, p.z};
    return inverse.TransformCoord(ndc);
}
