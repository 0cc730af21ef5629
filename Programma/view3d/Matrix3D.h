#pragma once

#include <array>

// The camera's arithmetic in the device's conventions: float32 row vectors
// multiplied on the left of row-major 4 x 4 matrices (p' = p M), translations
// in the fourth row, left-handed view and projection matrices with depth
// from 0 to 1. Products compose in reading order: in A B, A acts first.
struct CVector3f
{
    float x = 0, y = 0, z = 0;

    CVector3f operator+(const CVector3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    CVector3f operator-(const CVector3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    float Dot(const CVector3f& o) const { return x * o.x + y * o.y + z * o.z; }
    CVector3f Cross(const CVector3f& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float Length() const;
    // Unit length; a vector too short to have a direction is left as it is.
    CVector3f Normalized() const;
};

struct CQuaternion
{
    float x = 0, y = 0, z = 0, w = 1;

    // The turn of `first` followed by that of `then`.
    static CQuaternion Multiply(const CQuaternion& first, const CQuaternion& then);
    // The shortest arc turning direction u onto direction v: with u', v'
    // normalised and h = (u' + v') normalised, (u' x h, u' . h).
    static CQuaternion ShortestArc(const CVector3f& u, const CVector3f& v);
};

class CMatrix4f
{
public:
    CMatrix4f() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

    static CMatrix4f Translation(float x, float y, float z);
    static CMatrix4f Scaling(float x, float y, float z);
    static CMatrix4f Rotation(const CQuaternion& q);
    static CMatrix4f LookAtLH(const CVector3f& eye, const CVector3f& at, const CVector3f& up);
    static CMatrix4f PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
    static CMatrix4f OrthoLH(float width, float height, float zNear, float zFar);

    CMatrix4f operator*(const CMatrix4f& b) const;
    // The point p M divided by its w.
    CVector3f TransformCoord(const CVector3f& p) const;
    // The direction p M without the translation.
    CVector3f TransformNormal(const CVector3f& p) const;
    bool Invert(CMatrix4f& out) const;
    // The sixteen floats row by row.
    std::array<float, 16> Flat() const;

    float m[4][4];
};

// A viewport of the device: position and size in pixels, depth range 0..1.
struct CViewport3D
{
    float x = 0, y = 0, width = 1, height = 1;
};

// Model point to window pixel (x, y) and depth, through world, view and projection.
CVector3f Project(const CVector3f& p, const CViewport3D& viewport, const CMatrix4f& projection, const CMatrix4f& view,
                  const CMatrix4f& world);
// The inverse: window pixel and depth back to the model point.
CVector3f Unproject(const CVector3f& p, const CViewport3D& viewport, const CMatrix4f& projection,
                    const CMatrix4f& view, const CMatrix4f& world);
