#pragma once

#include "core/Point2D.h"
#include "core/PtrArray.h"

#include <cstdint>

// One element of a chain of straight segments and circular arcs. It keeps
// both the arc form and the end points, so that a chain is walked by
// distance without the curve library.
class CLineArc
{
public:
    CLineArc() = default;
    virtual ~CLineArc() = default;
    CLineArc(const CLineArc&) = default;
    CLineArc& operator=(const CLineArc&) = default;

    bool IsArc() const { return m_arc != 0; }
    // +1 counter-clockwise, -1 clockwise, taken from the sweep's sign.
    int GetDirection() const { return m_sweep < 0.0 ? -1 : 1; }

    // |sweep x radius| for an arc, the chord for a straight element.
    double GetLength() const;
    void UpdateMidpoint();
    // The point at distance d from the start (a negative d lies before the
    // start, on the element's line or circle); 0 when the element is shorter
    // than kLengthTolMm or d exceeds its length.
    int PointAtDistance(double d, double& x, double& y) const;
    // Direction of travel at the start and at the end, radians.
    double GetStartAngle() const;
    double GetEndAngle() const;

    uint8_t m_arc = 0;
    double m_centreX = 0.0, m_centreY = 0.0;
    double m_endX = 0.0, m_endY = 0.0;
    double m_startX = 0.0, m_startY = 0.0;
    double m_midX = 0.0, m_midY = 0.0;
    double m_radius = 0.0;
    double m_startAngle = 0.0;   // radians, from the centre to the start
    double m_sweep = 0.0;        // radians, negative for a clockwise arc
    int32_t m_tag = 0;
};

// One chain; owns its elements.
class CLineArcArray : public CPtrArrayEx<CLineArc>
{
public:
    CLineArcArray() = default;
    ~CLineArcArray() override { RemoveAll(); }

    using CPtrArrayEx<CLineArc>::Add;
    using CPtrArrayEx<CLineArc>::InsertAt;

    // Index of a copy appended at the end.
    int Add(const CLineArc& element);
    // A copy inserted at the index (clamped to the array).
    void InsertAt(int index, const CLineArc& element);
    // Two or more elements whose first start meets the last end within
    // kLengthTolMm (sum of the coordinate differences).
    int IsClosed() const;
};

// A set of chains; owns them.
class CLineArcArrayList : public CPtrArrayEx<CLineArcArray>
{
public:
    CLineArcArrayList() = default;
    ~CLineArcArrayList() override { RemoveAll(); }

    CLineArcArray* AddNew();
    // The chain end or element end nearest to (x, y): element -1 is the start
    // of a chain's first element, element j the end of element j. False (the
    // outputs untouched) when there is no candidate.
    bool FindNearest(double x, double y, int& chain, int& element, double& outX,
                     double& outY) const;
};

// The arc through the three points as a segment (built on a scratch
// entity); 0 when they make no arc.
int ArcSegmentFrom3Points(CLineArc& out, const CPoint2D& start, const CPoint2D& middle,
                          const CPoint2D& end);
