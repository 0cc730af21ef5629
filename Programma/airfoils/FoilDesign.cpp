/*
 * Measures the buffer airfoil and copies it into the current one. PrepareBuffer runs the whole
 * chain: spline, GeometryParameters, abcopy. Everything measured here reads the splines, so a
 * sequence must be splined after its points change and before it is measured; FinishBuffer and
 * FinishCurrent do both in that order. GeometryParameters has GetCamberThickness build the two
 * lists and then passes each to GetMaximum. Point arrays are 1-based throughout.
 */
#include "airfoils/FoilDesign.h"

#include "airfoils/FoilSplines.h"
#include "core/Tolerances.h"
#include "platform/Reporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kMaximumIterations = 10;
constexpr double kFlatMaximum = 1e-6;
constexpr double kMaximumStepRatio = 1e-5;
// The sorted camber and thickness lists keep points this part of the arc
// length apart.
constexpr double kCamberThinRatio = 0.001;
// A nose curvature below this part of the arc length gives no radius.
constexpr double kMinNoseCurvatureRatio = 0.001;

} // namespace

CFoilDesign::CFoilDesign() : m_buffer(kBufferCapacity), m_current(kCurrentCapacity) {}

void CFoilDesign::Initialize()
{
    m_buffer.Clear();
    m_current.Clear();
    m_bufferLeS = m_bufferChord = m_bufferLeRadius = 0.0;
    m_maxCamberPos = m_maxCamber = m_maxThicknessPos = m_maxThickness = 0.0;
    // Zero counts mark the lists as empty; the camber and thickness arrays themselves are not
    // cleared.
    m_camberCount = m_thicknessCount = 0;
    m_currentLeS = m_currentLeX = m_currentLeY = m_currentTeX = m_currentTeY = m_currentChord = 0.0;
    m_nodeCount = kDefaultNodeCount;
    m_panelParams = kDefaultPanelParams;
    m_messageSink = nullptr;
    m_bufferFlap = false;
}

void CFoilDesign::Message(const CString& text) const
{
    // Without a sink the text is dropped; calling an empty std::function would throw.
    if (m_messageSink)
        m_messageSink(text);
}

bool CFoilDesign::PrepareBuffer()
{
    if (m_buffer.n <= 2 || !m_buffer.Spline())
        return false;
    GeometryParameters();
    m_bufferFlap = false;
    return abcopy();
}

bool CFoilDesign::abcopy()
{
    const int nb = m_buffer.n;
    if (nb <= 1) {
        AfxMessageBox("abcopy: buffer airfoil not available");
        return false;
    }
    // Tested before doubled points are dropped, so 301 points are refused even if one is a double.
    // The current airfoil is still untouched here.
    if (nb > kMaxCurrentFromBuffer) {
        CString text;
        text.Format("Maximum number of panel nodes  : %d\r\n", kMaxCurrentFromBuffer);
        text.AppendFormat("Number of buffer airfoil points: %d\r\n", nb);
        text += "Current airfoil cannot be set\r\n";
        text += "Try executing PANE at top level instead";
        AfxMessageBox(text);
        return false;
    }
    m_current.Clear();
    for (int i = 1; i <= nb; ++i) {
        // Compared with the next point, so the last of a run is kept: A, B, B, C becomes A, B, C.
        const bool doubled = i < nb && ExactlyEqual(m_buffer.x[i], m_buffer.x[i + 1])
                             && ExactlyEqual(m_buffer.y[i], m_buffer.y[i + 1]);
        if (!doubled)
            m_current.Add(m_buffer.x[i], m_buffer.y[i]);
    }
    FinishCurrent();
    return true;
}

void CFoilDesign::FinishCurrent()
{
    m_current.Spline();
    m_currentLeS = m_current.FindLeadingEdge();
    m_currentLeX = m_current.X(m_currentLeS);
    m_currentLeY = m_current.Y(m_currentLeS);
    m_currentTeX = m_current.TrailingX();
    m_currentTeY = m_current.TrailingY();
    m_currentChord = std::hypot(m_currentTeX - m_currentLeX, m_currentTeY - m_currentLeY);
}

void CFoilDesign::FinishBuffer()
{
    m_buffer.Spline();
    GeometryParameters();
}

void CFoilDesign::GeometryParameters()
{
    m_bufferLeS = m_buffer.FindLeadingEdge();
    const double xle = m_buffer.X(m_bufferLeS);
    const double yle = m_buffer.Y(m_bufferLeS);
    m_bufferChord = std::hypot(m_buffer.TrailingX() - xle, m_buffer.TrailingY() - yle);
    const double curvature = m_buffer.Curvature(m_bufferLeS);
    // The radius keeps the sign of the curvature: 50 gives 0.02, -50 gives -0.02.
    m_bufferLeRadius = std::fabs(curvature) > kMinNoseCurvatureRatio * m_buffer.TotalLength() ? 1.0 / curvature : 0.0;
    GetCamberThickness();
    GetMaximum(m_camberX.data(), m_camberY.data(), m_camberYp.data(), m_camberCount, m_maxCamberPos, m_maxCamber);
    double half = 0.0;
    GetMaximum(m_thicknessX.data(), m_thicknessY.data(), m_thicknessYp.data(), m_thicknessCount, m_maxThicknessPos,
               half);
    // The list holds half-thicknesses, so a maximum of 0.06 means a thickness of 0.12.
    m_maxThickness = 2.0 * half;
}

// Pairs each point with the one opposite it. Half the sum gives the camber point, half the
// difference the half-thickness: y of 0.08 and -0.04 give 0.02 and 0.06. Points of both sides
// contribute, so the lists need sorting and thinning afterwards.
void CFoilDesign::GetCamberThickness()
{
    const CFoilSequence& b = m_buffer;
    const double sNose = b.FindMinXPoint();
    const double xNose = b.X(sNose);
    const double yNose = b.Y(sNose);
    for (int i = 1; i <= b.n; ++i) {
        const double so = b.FindOppositePoint(b.s[i], sNose);
        const double xo = b.X(so);
        const double yo = b.Y(so);
        m_camberX[i] = m_thicknessX[i] = 0.5 * (b.x[i] + xo);
        m_camberY[i] = 0.5 * (b.y[i] + yo);
        m_thicknessY[i] = 0.5 * std::fabs(b.y[i] - yo);
    }
    // The nose goes in as entry n + 1 with no thickness; the arrays' kBufferCapacity + 2 elements
    // leave room for it beside the unused element 0.
    const int count = b.n + 1;
    m_camberX[count] = m_thicknessX[count] = xNose;
    m_camberY[count] = yNose;
    m_thicknessY[count] = 0.0;
    const double tolerance = kCamberThinRatio * b.TotalLength();
    m_camberCount = SortAndThin(tolerance, count, m_camberX.data(), m_camberY.data());
    m_thicknessCount = SortAndThin(tolerance, count, m_thicknessX.data(), m_thicknessY.data());
    // Camber is measured from the first entry of the sorted list, which therefore becomes 0.
    const double start = m_camberCount >= 1 ? m_camberY[1] : 0.0;
    for (int i = 1; i <= m_camberCount; ++i)
        m_camberY[i] -= start;
}

// Finds the largest point by comparison, then refines it with Newton steps on the spline's slope,
// which is zero at an extremum.
void CFoilDesign::GetMaximum(const double* x, double* y, double* yp, int n, double& position, double& value)
{
    position = value = 0.0;
    if (n < 1)
        return;
    double roughX = x[1];
    double roughY = y[1];
    double limit = n >= 2 ? 0.5 * std::fabs(x[2] - x[1]) : 0.0;
    for (int i = 2; i <= n; ++i) {
        // Magnitudes are compared but the sign is kept, so -0.03 wins over 0.01 and is returned as
        // -0.03.
        if (std::fabs(y[i]) > std::fabs(roughY)) {
            roughY = y[i];
            roughX = 0.5 * (x[i - 1] + x[i]);
            // Half the two intervals around the point; at the last one, half the last.
            limit = 0.5 * std::fabs((i < n ? x[i + 1] : x[i]) - x[i - 1]);
        }
    }
    // The rough pair is the answer unless the refinement below replaces it.
    position = roughX;
    value = roughY;
    if (n < 2 || !SplineSegments(y, yp, x, n))
        return;
    const double range = x[n] - x[1];
    double xm = roughX;
    for (int iter = 0; iter < kMaximumIterations; ++iter) {
        const double slope = SplineDeriv(xm, y, yp, x, n);
        const double bend = SplineDeriv2(xm, y, yp, x, n);
        // On a nearly straight spline, such as the zero camber of a symmetric airfoil, dividing by
        // the bend would give a meaningless step.
        if (std::fabs(range * bend) < kFlatMaximum)
            break;
        // Slope 0.1 with bend -2 gives a step of 0.05. The clamp keeps each step within the local
        // point spacing.
        const double step = std::clamp(-slope / bend, -limit, limit);
        xm += step;
        if (std::fabs(step) < kMaximumStepRatio * std::fabs(range)) {
            position = xm;
            value = SplineEval(xm, y, yp, x, n);
            return;
        }
    }
    // Reached on a flat spline or when the iterations run out; only the flat case takes the spline
    // value, otherwise the rough pair stays.
    if (std::fabs(range * SplineDeriv2(xm, y, yp, x, n)) < kFlatMaximum) {
        position = xm;
        value = SplineEval(xm, y, yp, x, n);
    }
}

double CFoilDesign::CornerAngleCheck() const
{
    double largest = 0.0;
    const CFoilSequence& b = m_buffer;
    for (int i = 2; i <= b.n - 1; ++i) {
        const double ax = b.x[i] - b.x[i - 1], ay = b.y[i] - b.y[i - 1];
        const double bx = b.x[i + 1] - b.x[i], by = b.y[i + 1] - b.y[i];
        // Cross and dot product of neighbouring segments give the turning angle: (1, 0) followed
        // by (0, 1) gives 1 and 0, so 90 degrees.
        const double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
        largest = std::max(largest, std::fabs(angle) * 180.0 / std::numbers::pi);
    }
    return largest;
}
