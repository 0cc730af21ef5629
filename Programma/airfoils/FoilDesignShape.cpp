/*
 * Reshapes the buffer airfoil: thickness and camber, the positions of their maxima, nose radius
 * and trailing-edge gap. ScaleThicknessCamber and SetLERadius turn targets into factors for
 * ScaleByFactors and BlendLERadius, which do the editing. The buffer must be splined on entry;
 * MoveMaxPositions also reads m_bufferLeS, and SetLERadius reads the current airfoil. Methods that
 * look up opposite points collect the new coordinates in separate vectors, because those lookups
 * need the old shape until the last point is done. FinishBuffer then brings splines and
 * measurements up to date.
 */
#include "airfoils/FoilDesign.h"

#include "airfoils/FoilSplines.h"
#include "core/Tolerances.h"
#include "platform/Reporter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A camber or thickness below this is none: there is nothing to scale.
constexpr double kNoShape = 1e-7;
constexpr double kMaxChordAngleDeg = 1.0;
// Keeps the blend length above 0, which BlendLERadius would turn down without a change.
constexpr double kMinBlend = 0.001;
// Exponents are capped here; exp(-15) is about 3e-7, practically no effect.
constexpr double kMaxExponent = 15.0;

// The leading edge N of a sequence, with the unit vector from it to the
// trailing-edge mid-point.
struct ChordFrame {
    double sle = 0.0;
    double nx = 0.0, ny = 0.0;
    double chord = 0.0;
    double dx = 0.0, dy = 0.0;
};

ChordFrame FrameOf(const CFoilSequence& b)
{
    ChordFrame f;
    f.sle = b.FindLeadingEdge();
    f.nx = b.X(f.sle);
    f.ny = b.Y(f.sle);
    f.chord = std::hypot(b.TrailingX() - f.nx, b.TrailingY() - f.ny);
    // A chord too short to divide by leaves the direction at (0, 0), so callers have to check the
    // length before using it.
    if (f.chord >= kLengthTolMm) {
        f.dx = (b.TrailingX() - f.nx) / f.chord;
        f.dy = (b.TrailingY() - f.ny) / f.chord;
    }
    return f;
}

// Factor that takes the current value to the target; 1 for no change of an
// airfoil without that measure, false when such an airfoil is asked for one.
bool ScaleFactor(double target, double current, double& factor)
{
    // A thickness of 0.12 with a target of 0.15 gives the factor 1.25.
    if (std::fabs(current) >= kNoShape) {
        factor = target / current;
        return true;
    }
    factor = 1.0;
    return std::fabs(target) < kNoShape;
}

} // namespace

bool CFoilDesign::ScaleThicknessCamber(double camber, double thickness)
{
    GetCamberThickness();
    double camberPos = 0.0, camberNow = 0.0, thicknessPos = 0.0, halfNow = 0.0;
    GetMaximum(m_camberX.data(), m_camberY.data(), m_camberYp.data(), m_camberCount, camberPos, camberNow);
    GetMaximum(m_thicknessX.data(), m_thicknessY.data(), m_thicknessYp.data(), m_thicknessCount, thicknessPos,
               halfNow);
    double camberFactor = 1.0, thicknessFactor = 1.0;
    // Both factors are settled before any point moves, so a refusal leaves the shape as it was.
    if (!ScaleFactor(camber, camberNow, camberFactor)) {
        AfxMessageBox("The airfoil has no camber to scale: its camber can only stay 0.");
        return false;
    }
    if (!ScaleFactor(thickness, 2.0 * halfNow, thicknessFactor)) {
        AfxMessageBox("The airfoil has no thickness to scale: its thickness can only stay 0.");
        return false;
    }
    ScaleByFactors(thicknessFactor, camberFactor);
    return true;
}

// Splits each point into the middle between it and its opposite (camber) and its offset from that
// middle (thickness), then scales the parts across the chord. Offsets of 0.08 and -0.04 have
// middle 0.02 and half-difference 0.06; with camber factor 2 and thickness factor 1 the upper one
// becomes 0.04 + 0.06 = 0.10.
void CFoilDesign::ScaleByFactors(double thicknessFactor, double camberFactor)
{
    CFoilSequence& b = m_buffer;
    const ChordFrame f = FrameOf(b);
    if (f.chord < kLengthTolMm)
        return;
    std::vector<double> nx(b.n + 1), ny(b.n + 1);
    for (int i = 1; i <= b.n; ++i) {
        const double so = b.FindOppositePoint(b.s[i], f.sle);
        const double ox = b.X(so), oy = b.Y(so);
        const double mx = 0.5 * (b.x[i] + ox), my = 0.5 * (b.y[i] + oy);
        const double hx = 0.5 * (b.x[i] - ox), hy = 0.5 * (b.y[i] - oy);
        // The two parts add up to the point's own position, so its place along the chord does not
        // change.
        const double along = (mx * f.dx + my * f.dy) + (hx * f.dx + hy * f.dy);
        const double across = camberFactor * (-mx * f.dy + my * f.dx) + thicknessFactor * (-hx * f.dy + hy * f.dx);
        nx[i] = along * f.dx - across * f.dy;
        ny[i] = along * f.dy + across * f.dx;
    }
    // Element 0 is unused in both the vectors and the sequence.
    std::copy(nx.begin() + 1, nx.end(), b.x.begin() + 1);
    std::copy(ny.begin() + 1, ny.end(), b.y.begin() + 1);
    FinishBuffer();
}

// Treats camber and half-thickness as curves over x, stretches their x so the maxima land on the
// new positions, and rebuilds each y from the two curves. The x of the points stays.
void CFoilDesign::MoveMaxPositions(double camberPosition, double thicknessPosition)
{
    CFoilSequence& b = m_buffer;
    const double xle = b.X(m_bufferLeS), yle = b.Y(m_bufferLeS);
    const double angle = std::atan2(b.TrailingY() - yle, b.TrailingX() - xle) / (std::numbers::pi / 180.0);
    if (std::fabs(angle) > kMaxChordAngleDeg) {
        CString text = "Warning: High does not work well on rotated foils\n";
        text.AppendFormat("Current chordline angle: %5.2f\nproceeding anyway...", angle);
        AfxMessageBox(text);
    }
    const double sNose = b.FindMinXPoint();
    // The camber list starts at 0, so the nose height is kept here and added back to each point
    // below.
    const double yNose = b.Y(sNose);
    GetCamberThickness();
    double camberNow = 0.0, camberValue = 0.0, thicknessNow = 0.0, thicknessValue = 0.0;
    GetMaximum(m_camberX.data(), m_camberY.data(), m_camberYp.data(), m_camberCount, camberNow, camberValue);
    GetMaximum(m_thicknessX.data(), m_thicknessY.data(), m_thicknessYp.data(), m_thicknessCount, thicknessNow,
               thicknessValue);

    // Takes (first x, old position, last x) to (first x, new position, last x).
    const auto remap = [](double* x, int n, double from, double to) {
        if (n < 2)
            return;
        // Element 0 is filler for the 1-based spline. For x from 0 to 1 and a maximum moved from
        // 0.3 to 0.4, points at 0.3 go to 0.4 while 0 and 1 stay.
        const double oldX[4] = {0.0, x[1], from, x[n]};
        const double newX[4] = {0.0, x[1], to, x[n]};
        double slope[4] = {};
        SplineAveraged(newX, slope, oldX, 3);
        for (int i = 1; i <= n; ++i)
            x[i] = SplineEval(x[i], newX, slope, oldX, 3);
    };
    // A target of 0 or less leaves that maximum where it is.
    if (thicknessPosition > 0.0)
        remap(m_thicknessX.data(), m_thicknessCount, thicknessNow, thicknessPosition);
    if (camberPosition > 0.0)
        remap(m_camberX.data(), m_camberCount, camberNow, camberPosition);
    // The x values have moved, so the derivatives from GetMaximum no longer fit and are computed
    // anew.
    SplineSegments(m_thicknessY.data(), m_thicknessYp.data(), m_thicknessX.data(), m_thicknessCount);
    SplineSegments(m_camberY.data(), m_camberYp.data(), m_camberX.data(), m_camberCount);
    for (int i = 1; i <= b.n; ++i) {
        const double t = SplineEval(b.x[i], m_thicknessY.data(), m_thicknessYp.data(), m_thicknessX.data(),
                                    m_thicknessCount);
        const double c = SplineEval(b.x[i], m_camberY.data(), m_camberYp.data(), m_camberX.data(), m_camberCount);
        // Points past the nose lie on the other side: camber 0.02 and half-thickness 0.06 give
        // 0.08 before it and -0.04 after it.
        b.y[i] = (b.s[i] > sNose ? c - t : c + t) + yNose;
    }
    FinishBuffer();
}

void CFoilDesign::SetLERadius(double radius, double blend)
{
    // Curvature is one over the radius, so the product is the wanted radius over the present one:
    // 0.03 at curvature 50 gives 1.5.
    const double factor = radius * m_current.Curvature(m_currentLeS);
    BlendLERadius(std::max(blend, kMinBlend), factor);
}

void CFoilDesign::BlendLERadius(double blend, double factor)
{
    CFoilSequence& b = m_buffer;
    const ChordFrame f = FrameOf(b);
    if (f.chord < kLengthTolMm || blend <= 0.0)
        return;
    // Nose radius grows with the square of thickness, so a radius factor of 4 needs a thickness
    // factor of 2 at the nose.
    const double g = std::sqrt(std::fabs(factor));
    std::vector<double> nx(b.n + 1), ny(b.n + 1);
    for (int i = 1; i <= b.n; ++i) {
        const double so = b.FindOppositePoint(b.s[i], f.sle);
        const double px = b.x[i] - f.nx, py = b.y[i] - f.ny;
        const double ox = b.X(so) - f.nx, oy = b.Y(so) - f.ny;
        const double along = px * f.dx + py * f.dy;
        const double across = -px * f.dy + py * f.dx;
        const double acrossO = -ox * f.dy + oy * f.dx;
        const double e = std::min(along / f.chord / blend, kMaxExponent);
        // The factor is g at the nose and fades towards 1 along the chord. With g = 2 and blend
        // 0.1, a point at a tenth of the chord gets 1 + exp(-1), about 1.37.
        const double t = 1.0 - (1.0 - g) * std::exp(-e);
        // The middle between the two sides is kept and just the half-difference is scaled, so the
        // camber survives.
        const double newAcross = 0.5 * (across + acrossO) + t * 0.5 * (across - acrossO);
        nx[i] = f.nx + along * f.dx - newAcross * f.dy;
        ny[i] = f.ny + along * f.dy + newAcross * f.dx;
    }
    std::copy(nx.begin() + 1, nx.end(), b.x.begin() + 1);
    std::copy(ny.begin() + 1, ny.end(), b.y.begin() + 1);
    FinishBuffer();
}

void CFoilDesign::SetTEGap(double gap, double blend)
{
    CFoilSequence& b = m_buffer;
    const int nb = b.n;
    if (nb < 2)
        return;
    const ChordFrame f = FrameOf(b);
    const double tx = b.TrailingX() - f.nx, ty = b.TrailingY() - f.ny;
    const double chordSq = tx * tx + ty * ty;
    if (chordSq < kLengthTolMm * kLengthTolMm)
        return;
    const double gx = b.x[1] - b.x[nb], gy = b.y[1] - b.y[nb];
    const double g0 = std::hypot(gx, gy);
    // Direction in which the gap opens, from the last point to the first. A closed trailing edge
    // has none, so it is taken at right angles to the end tangents: (-1, 0) at the first point and
    // (1, 0) at the last give (0, 1).
    double ux = 0.0, uy = 0.0;
    if (g0 > 0.0) {
        ux = gx / g0;
        uy = gy / g0;
    } else {
        ux = -0.5 * (b.yp[nb] - b.yp[1]);
        uy = 0.5 * (b.xp[nb] - b.xp[1]);
    }
    blend = std::clamp(blend, 0.0, 1.0);
    // Each side takes half the change: going from 0.002 to 0.01 moves the ends by 0.004 each.
    const double change = gap - g0;
    for (int i = 1; i <= nb; ++i) {
        const double c = ((b.x[i] - f.nx) * tx + (b.y[i] - f.ny) * ty) / chordSq;
        double w = 0.0;
        // Blend 1 gives weight 1 everywhere and the shift grows evenly along the chord; blend 0.5
        // gives 0.61 at mid-chord; blend 0 moves just the two end points.
        if (blend > 0.0)
            w = std::exp(-std::min((1.0 / blend - 1.0) * (1.0 - c), kMaxExponent));
        else
            w = (i == 1 || i == nb) ? 1.0 : 0.0;
        // The factor c is 0 at the leading edge, so the nose stays in place.
        const double shift = 0.5 * change * c * w;
        const double sign = b.s[i] > f.sle ? -1.0 : 1.0;
        // Editing in place works because each shift depends on the point's own old position and on
        // values taken before the loop.
        b.x[i] += sign * shift * ux;
        b.y[i] += sign * shift * uy;
    }
    FinishBuffer();
}
