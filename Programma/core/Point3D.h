#pragma once

#include <cstdint>

class CArchive;
class CFile;
class CTransform3D;

// The 3D point of the wing model, the 3D preview and the tool paths. The
// flag byte travels with copies made by the copy constructor, but not with
// assignment, which clears it.
class CPoint3D
{
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    uint8_t flag = 0;

    CPoint3D() = default;
    CPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
    CPoint3D(const CPoint3D&) = default;
    // Copies x, y and z; the flag becomes 0.
    CPoint3D& operator=(const CPoint3D& other);

    // x, y, z as doubles, then the flag byte when withFlag is set.
    int Write(CFile& file, bool withFlag) const;
    void Write(CArchive& ar, bool withFlag) const;
    // 1 on success; too few bytes are reported as a damaged file, answer 0
    // and leave the point as it was.
    int Read(CFile& file, bool withFlag);
    // Throws CArchiveException when the data ends too early.
    void Read(CArchive& ar, bool withFlag);

    double Distance(const CPoint3D& other) const;
    double ManhattanDistance(const CPoint3D& other) const;
    // 1 when every coordinate is within kZeroCoordinateMm of 0.
    int IsZero() const;
    // 1 when the Manhattan distance is below kLengthTolMm.
    int Equals(const CPoint3D& other) const;
    int NotEquals(const CPoint3D& other) const { return !Equals(other); }
    // Rounds every coordinate to a multiple of step (halves away from zero);
    // a zero or non-finite step leaves the point as it is.
    void Snap(double step);
    // This point becomes the middle of a and b, flag 0.
    void Midpoint(const CPoint3D& a, const CPoint3D& b);
    CPoint3D& Transform(const CTransform3D& transform);
};

// out = a + b and out = a - b, flag 0; both return out.
CPoint3D& AddPoints(CPoint3D& out, const CPoint3D& a, const CPoint3D& b);
CPoint3D& SubtractPoints(CPoint3D& out, const CPoint3D& a, const CPoint3D& b);

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
double RoundHalfAway(double value);
