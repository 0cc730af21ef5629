/*
 * Measures and walks chains of straight segments and arcs from their stored fields. Arcs are
 * computed from centre, radius, start angle and signed sweep, straight elements from their end
 * points, so whoever fills an element must keep both forms in agreement. The chain functions look
 * only at start and end points, whatever the element's kind.
 */
#include "drawing/entities/LineArc.h"

#include "core/Tolerances.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Direction of travel on the arc at the angle from its centre, as atan2
// gives it.
double ArcTangentAngle(double angleFromCentre, double sweep)
{
    const double turn = sweep < 0.0 ? -std::numbers::pi / 2.0 : std::numbers::pi / 2.0;
    // Travel is at right angles to the radius, a quarter turn left for a counter-clockwise arc and
    // right for a clockwise one. The sum can leave the atan2 range, so it is folded back: 3pi/4
    // with a positive sweep gives 5pi/4, returned as -3pi/4.
    const double direction = angleFromCentre + turn;
    return std::atan2(std::sin(direction), std::cos(direction));
}

} // namespace

double CLineArc::GetLength() const
{
    if (IsArc())
        return std::fabs(m_sweep * m_radius);
    return std::hypot(m_endX - m_startX, m_endY - m_startY);
}

void CLineArc::UpdateMidpoint()
{
    if (IsArc()) {
        // Half of the signed sweep gives the point on the arc itself, not on its chord: start 0
        // with sweep -pi gives -pi/2.
        const double m = m_startAngle + m_sweep / 2.0;
        m_midX = m_centreX + m_radius * std::cos(m);
        m_midY = m_centreY + m_radius * std::sin(m);
        m_tag = 0;
        return;
    }
    m_midX = (m_startX + m_endX) / 2.0;
    m_midY = (m_startY + m_endY) / 2.0;
}

int CLineArc::PointAtDistance(double d, double& x, double& y) const
{
    const double length = GetLength();
    // Refusing short elements first also keeps the division by the length below from dividing by
    // zero. The outputs are not touched on refusal.
    if (length < kLengthTolMm || d > length)
        return 0;
    if (IsArc()) {
        // The share of the length is taken from the signed sweep, so clockwise arcs need no case
        // of their own. With radius 10, start 0 and sweep -pi/2 the length is about 15.7, and half
        // of it gives the angle -pi/4.
        const double a = d / length * m_sweep + m_startAngle;
        x = m_centreX + m_radius * std::cos(a);
        y = m_centreY + m_radius * std::sin(a);
        return 1;
    }
    const double phi = std::atan2(m_endY - m_startY, m_endX - m_startX);
    x = m_startX + d * std::cos(phi);
    y = m_startY + d * std::sin(phi);
    return 1;
}

double CLineArc::GetStartAngle() const
{
    if (IsArc())
        return ArcTangentAngle(m_startAngle, m_sweep);
    return std::atan2(m_endY - m_startY, m_endX - m_startX);
}

double CLineArc::GetEndAngle() const
{
    if (IsArc())
        return ArcTangentAngle(m_startAngle + m_sweep, m_sweep);
    return std::atan2(m_endY - m_startY, m_endX - m_startX);
}

// --- Chains --------------------------------------------------------------------------

int CLineArcArray::Add(const CLineArc& element)
{
    return Add(std::make_unique<CLineArc>(element));
}

void CLineArcArray::InsertAt(int index, const CLineArc& element)
{
    InsertAt(index, std::make_unique<CLineArc>(element));
}

int CLineArcArray::IsClosed() const
{
    // A single element never counts as closed, not even an arc that returns to its own start.
    if (GetSize() < 2)
        return 0;
    const CLineArc& first = *GetAt(0);
    const CLineArc& last = *GetAt(GetSize() - 1);
    return std::fabs(first.m_startX - last.m_endX) + std::fabs(first.m_startY - last.m_endY) <
                   kLengthTolMm
               ? 1
               : 0;
}

CLineArcArray* CLineArcArrayList::AddNew()
{
    return GetAt(Add(std::make_unique<CLineArcArray>()));
}

bool CLineArcArrayList::FindNearest(double x, double y, int& chain, int& element, double& outX,
                                    double& outY) const
{
    double best = 1e32;
    bool found = false;
    const auto consider = [&](int i, int j, double px, double py) {
        const double distance = std::hypot(px - x, py - y);
        // The strict comparison lets the first of several equally near candidates win, in chain
        // and element order.
        if (distance < best) {
            best = distance;
            found = true;
            chain = i;
            element = j;
            outX = px;
            outY = py;
        }
    };
    for (int i = 0; i < GetSize(); ++i) {
        const CLineArcArray& elements = *GetAt(i);
        if (elements.IsEmpty())
            continue;
        // The start of a closed chain is its last element's end, which is
        // reported with that element's index.
        if (!elements.IsClosed())
            consider(i, -1, elements.GetAt(0)->m_startX, elements.GetAt(0)->m_startY);
        // A joint is reported once, as the end of the element before it. An open chain of three
        // elements offers -1, 0, 1 and 2, a closed one only 0, 1 and 2.
        for (int j = 0; j < elements.GetSize(); ++j)
            consider(i, j, elements.GetAt(j)->m_endX, elements.GetAt(j)->m_endY);
    }
    return found;
}
