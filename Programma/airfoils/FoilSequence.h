#pragma once

#include <vector>

// One closed airfoil point sequence of the design routines, 1-based: from the
// trailing edge over the upper surface to the leading edge and back over the
// lower surface, in chord units, with its splines over arc length. Room for a
// fixed number of points, allocated once.
class CFoilSequence {
public:
    explicit CFoilSequence(int capacity);

    int Capacity() const { return m_capacity; }
    void Clear() { n = 0; }
    // Appends a point; false when the sequence is full.
    bool Add(double px, double py);

    // Arc lengths, then the splines of x and y; false when the first or the
    // last interval has no length or there are too many points to spline.
    bool Spline();
    void ArcLength();

    double X(double t) const;
    double Y(double t) const;
    double Dx(double t) const;
    double Dy(double t) const;
    double Ddx(double t) const;
    double Ddy(double t) const;
    double Curvature(double t) const;
    double TotalLength() const { return n >= 1 ? s[n] - s[1] : 0.0; }
    // Mean of the first and the last point.
    double TrailingX() const { return 0.5 * (x[1] + x[n]); }
    double TrailingY() const { return 0.5 * (y[1] + y[n]); }

    // Arc length where the tangent is perpendicular to the line to the
    // trailing-edge mid-point.
    double FindLeadingEdge() const;
    // Arc length of the point of smallest x near the nose.
    double FindMinXPoint() const;
    // Arc length of the point on the other surface at the chord-line position
    // of the point at si, with the leading edge at sle.
    double FindOppositePoint(double si, double sle) const;

    int n = 0;
    // Index 0 is unused, so that data() is the 1-based array.
    std::vector<double> x, y, xp, yp, s;

private:
    int m_capacity;
};
