#pragma once

#include "core/Point3D.h"

class CFile;

// The space affine map that places ribs, panels, decks and solids in the 3D
// scene. A 3x4 matrix in row order: row r is m[4r] .. m[4r + 3], the fourth
// column the translation. Built from the identity by composing operations;
// `before` set puts the new operation in front of everything already composed
// (it acts first), cleared puts it after (it acts last).
class CTransform3D
{
public:
    double m[12];

    CTransform3D() { SetIdentity(); }
    CTransform3D(const CTransform3D&) = default;
    CTransform3D& operator=(const CTransform3D&) = default;
    virtual ~CTransform3D() = default;

    void SetIdentity();

    void Translate(double dx, double dy, double dz, bool before);
    void RotateX(double angle, bool before);
    void RotateY(double angle, bool before);
    void RotateZ(double angle, bool before);
    // About the axis through the origin; an axis shorter than kLengthTolMm changes nothing.
    void RotateAxis(double ax, double ay, double az, double angle, bool before);
    void Scale(double sx, double sy, double sz, bool before);
    // Reflections in the planes x = 0 and y = 0.
    void MirrorX(bool before);
    void MirrorY(bool before);
    // y' = y + tan(angle) z, the angle clamped to +-0.49 pi.
    void ShearYByZ(double angle, bool before);

    void RotateXAbout(double angle, CPoint3D centre, bool before);
    void RotateYAbout(double angle, CPoint3D centre, bool before);
    void RotateZAbout(double angle, CPoint3D centre, bool before);
    void RotateAxisAbout(double ax, double ay, double az, double angle, CPoint3D centre, bool before);
    void ScaleAbout(double sx, double sy, double sz, CPoint3D centre, bool before);

    // before cleared: M := A M (A acts after); set: M := M A (A acts first).
    void Multiply(const CTransform3D& a, bool before);

    // The point becomes its image, flag 0.
    void TransformPoint(CPoint3D& point) const;

    // The unit normal (p2 - p1) x (p3 - p1); left unnormalised when shorter
    // than kLengthTolMm (zero for points on one line).
    static CPoint3D PlaneNormal(CPoint3D p1, CPoint3D p2, CPoint3D p3);

    // The version text as a counted string, then m[0] .. m[11] as doubles.
    int Write(CFile& file) const;
    // 1 on success. A newer version text shows the newer-version message and
    // answers 0 with the file after the version text; a damaged stream is
    // reported and answers 0; the matrix is unchanged in both cases.
    int Read(CFile& file);

private:
    // Composes E = T(c) op T(-c), where op is what `compose` adds to E.
    template <typename Op>
    void ComposeAbout(const CPoint3D& centre, bool before, Op compose);
};
