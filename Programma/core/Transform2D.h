#pragma once

#include "core/Point2D.h"

#include <cstdint>

class CFile;

// The plane affine map of the drawing engine: x' = a x + b y + tx,
// y' = c x + d y + ty (y up, angles in radians, counter-clockwise). Built from
// the identity by composing operations, each acting after everything already
// composed. Element (row, column) is coefficient 3 row + column of
// a, b, tx, c, d, ty.
class CTransform2D
{
public:
    CTransform2D() = default;
    CTransform2D(const CTransform2D&) = default;
    CTransform2D& operator=(const CTransform2D&) = default;
    virtual ~CTransform2D() = default;

    void SetIdentity();
    void Rotate(double angle);
    void RotateAbout(CPoint2D centre, double angle);
    void Translate(double dx, double dy);
    void ScaleAbout(CPoint2D centre, double sx, double sy);
    // x' = x - tan(angle) (y - y0); the angle is clamped to +-0.49 pi and
    // the clamped value returned.
    double ShearX(double y0, double angle);
    // y' = y + tan(angle) (x - x0); clamped as ShearX.
    double ShearY(double x0, double angle);
    // Reflection about the line through p1 and p2; p1 = p2 composes the
    // identity.
    void MirrorAboutLine(CPoint2D p1, CPoint2D p2);
    // M := A M: `a` acts after this transform.
    void Multiply(const CTransform2D& a);

    // Out-of-range indices: SetElement changes nothing, GetElement gives 1.0.
    void SetElement(int row, int column, double value);
    double GetElement(int row, int column) const;

    int IsIdentity() const;
    int IsPureTranslation() const;
    // A uniform scale, possibly mirrored in y, without rotation; cached.
    int IsUniformScaleWithoutRotation() const;
    // Any rotation times a uniform scale, with or without a reflection:
    // shapes keep their form (circles stay circles).
    int IsSimilarity() const;
    // Determinant > 0; cached.
    int IsOrientationPreserving() const;
    double Determinant() const;

    // The point is replaced by its image, a new point of kind 1.
    void TransformPoint(CPoint2D& point) const;
    // Maps the x and y of any point record (the curve library's GK_POINT).
    template <typename PointRecord>
    void TransformPointRecord(PointRecord& point) const
    {
        Map(point.x, point.y);
    }
    // The linear part only.
    void TransformVector(double& x, double& y) const;
    void TransformAngle(double& angle) const;
    void TransformPolar(double& angle, double& length) const;

    // One byte 1 for an identity (within kFactorTol), else 0 and a, b, tx, c, d,
    // ty as doubles.
    void Write(CFile& file) const;
    // 1 on success. A stream too short for the matrix is reported as damaged,
    // answers 0 and leaves the transform as it was.
    int Read(CFile& file);

private:
    void Map(double& x, double& y) const;

    double m_a = 1.0, m_b = 0.0, m_tx = 0.0;
    double m_c = 0.0, m_d = 1.0, m_ty = 0.0;
    mutable int8_t m_uniformScale = 1;
    mutable int8_t m_orientation = 1;
};
