/*
 * Spreads nodes along the buffer airfoil so that panels are short where it curves strongly, and
 * stores them as the current airfoil. BufferFault and the spline refuse bad input before the
 * current airfoil is written. PanGen then smooths the curvature over arc length with one
 * tridiagonal system, splines the result, and moves a finer set of trial nodes by Newton iteration
 * until neighbouring intervals balance. One trial node in three becomes a real node, doubled
 * buffer points are put back as corner nodes, and FinishCurrent splines and measures the result.
 */
#include "airfoils/FoilDesign.h"

#include "airfoils/FoilSplines.h"
#include "core/Tolerances.h"
#include "platform/Reporter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Trial nodes per asked interval, and the ratio of the trailing-edge panel
// to its neighbour.
constexpr int kTrialFactor = 3;
constexpr double kTrailingPanelRatio = 0.667;
// The iteration stops after this many passes, converged or not.
constexpr int kPanelIterations = 20;
constexpr double kConvergedShift = 1e-3;
// Takes the place of the averaged nose curvature when the leading edge is a doubled point.
constexpr double kSharpNoseCurvature = 10.0;
// Floor for the nose curvature, which bounds both the sampling span around the nose and the
// smoothing length.
constexpr double kMinNoseCurvature = 20.0;
constexpr double kCurvatureWeight = 6.0;
// Limits for one iteration: no interval grows beyond 4 times or shrinks below 0.2 times its
// length.
constexpr double kMaxIntervalGrowth = 4.0;
constexpr double kMinIntervalGrowth = 0.2;
constexpr int kMinNodes = 3;

// A 1-based system of equations. rhs holds the right side before Solve and the solution after it.
struct Tridiagonal {
    explicit Tridiagonal(int n) : lower(n + 1), diag(n + 1), upper(n + 1), rhs(n + 1) {}
    std::vector<double> lower, diag, upper, rhs;

    // Turns row i into "unknown i equals value", cutting it off from its neighbours.
    void Fix(int i, double value)
    {
        lower[i] = 0.0;
        diag[i] = 1.0;
        upper[i] = 0.0;
        rhs[i] = value;
    }
    // Solves rows first .. first + count - 1 on their own.
    void Solve(int first, int count)
    {
        // The solver is 1-based too, so the pointers shift by first - 1: with first = 51, row 51
        // becomes its element 1.
        SolveTridiagonal(diag.data() + first - 1, lower.data() + first - 1, upper.data() + first - 1,
                         rhs.data() + first - 1, count);
    }
};

} // namespace

CString CFoilDesign::BufferFault() const
{
    const CFoilSequence& b = m_buffer;
    if (b.n < kMinNodes)
        return "PanGen: the buffer airfoil needs at least 3 points.";
    if (b.n > kMaxSplinePoints)
        return CString::Formatted("PanGen: the buffer airfoil has %d points, more than the %d it can spline.", b.n,
                                  kMaxSplinePoints);
    for (int i = 1; i <= b.n; ++i) {
        if (!std::isfinite(b.x[i]) || !std::isfinite(b.y[i]))
            return "PanGen: the buffer airfoil holds a coordinate that is not a finite number.";
    }
    double length = 0.0;
    for (int i = 2; i <= b.n; ++i)
        length += std::hypot(b.x[i] - b.x[i - 1], b.y[i] - b.y[i - 1]);
    // The sum can overflow even when each coordinate is finite, hence the second finiteness test.
    if (!std::isfinite(length) || length < kLengthTolMm)
        return "PanGen: the buffer airfoil has no length.";
    // The upper limit of 300 is one below kMaxNodes, which leaves room for a corner node to be
    // inserted.
    if (m_nodeCount < kMinNodes || m_nodeCount > kMaxNodes - 1)
        return CString::Formatted("PanGen: %d nodes asked; from %d to %d can be made.", m_nodeCount, kMinNodes,
                                  kMaxNodes - 1);
    return "";
}

bool CFoilDesign::PanGen()
{
    CFoilSequence& b = m_buffer;
    if (b.n <= 1) {
        AfxMessageBox("PanGen: buffer airfoil not available.");
        return false;
    }
    if (const CString fault = BufferFault(); !fault.IsEmpty()) {
        AfxMessageBox(fault);
        return false;
    }
    if (!b.Spline()) {
        AfxMessageBox("PanGen: the buffer airfoil starts or ends with a doubled point.");
        return false;
    }
    const int nb = b.n;
    const int n = m_nodeCount;
    const double* sb = b.s.data();
    // Multiplying curvature by half the arc length makes it a plain number, so the same weights
    // serve an airfoil of any size.
    const double ref = 0.5 * b.TotalLength();
    const double cvpar = m_panelParams[0], cterat = m_panelParams[1], ctrrat = m_panelParams[2];

    // w is the system's right side: raw curvature now, smoothed curvature once the system is
    // solved.
    Tridiagonal sys(nb);
    std::vector<double>& w = sys.rhs;
    for (int i = 1; i <= nb; ++i)
        w[i] = std::fabs(b.Curvature(sb[i])) * ref;

    const double sle = b.FindLeadingEdge();
    const double cvle = std::fabs(b.Curvature(sle)) * ref;
    int sharp = 0;
    // sharp is the first of two doubled points that sit exactly at the leading edge, or 0 for a
    // smooth nose.
    for (int i = 1; i <= nb - 1 && sharp == 0; ++i) {
        if (ExactlyEqual(sle, sb[i]) && ExactlyEqual(sle, sb[i + 1]))
            sharp = i;
    }
    const double xle = b.X(sle), yle = b.Y(sle);
    const double xte = b.TrailingX(), yte = b.TrailingY();
    const double chordSq = (xte - xle) * (xte - xle) + (yte - yle) * (yte - yle);

    // Averages seven samples up to about one nose radius to either side. With ref 1 and a nose
    // curvature of 50 they lie at 0, ±0.0067, ±0.0133 and ±0.02.
    double cvsum = 0.0;
    for (int k = -3; k <= 3; ++k)
        cvsum += std::fabs(b.Curvature(sle + (k / 3.0) * ref / std::max(cvle, kMinNoseCurvature))) * ref;
    const double cvavg = sharp != 0 ? kSharpNoseCurvature : cvsum / 7.0;
    const double cc = kCurvatureWeight * cvpar;
    // The ends get a set share of the nose value instead of their own curvature: with the default
    // 0.15, an average of 40 gives 6.
    w[1] = w[nb] = cvavg * cterat;

    // Smoothing length as a part of ref: the nose radius or a node-based minimum, whichever is
    // larger. With 140 nodes and an average of 50 that is max(0.02, 0.25 / 70) = 0.02.
    const double smool = std::max(1.0 / std::max(cvavg, kMinNoseCurvature), 0.25 / (n / 2));
    const double smoo = smool * smool * ref * ref;
    sys.Fix(1, w[1]);
    sys.Fix(nb, w[nb]);
    // Each row states w - smoo * w'' = raw curvature in finite differences, which flattens peaks
    // shorter than the smoothing length.
    for (int i = 2; i <= nb - 1; ++i) {
        const double dsm = sb[i] - sb[i - 1];
        const double dsp = sb[i + 1] - sb[i];
        const double dso = 0.5 * (sb[i + 1] - sb[i - 1]);
        // A doubled point has a zero interval that would be divided by; it keeps its raw curvature
        // instead.
        if (ExactlyEqual(dsm, 0.0) || ExactlyEqual(dsp, 0.0)) {
            sys.Fix(i, w[i]);
            continue;
        }
        sys.lower[i] = smoo * (-1.0 / dsm) / dso;
        sys.diag[i] = smoo * (1.0 / dsp + 1.0 / dsm) / dso + 1.0;
        sys.upper[i] = smoo * (-1.0 / dsp) / dso;
    }
    // Holds the smoothed curvature at cvle on the leading edge. A buffer point lying there is
    // fixed; if the edge falls between two points, both of their rows are rebuilt with it as the
    // neighbour.
    for (int i = 2; i <= nb - 1; ++i) {
        if (ExactlyEqual(sb[i], sle) || i == sharp || (sharp != 0 && i == sharp + 1)) {
            sys.Fix(i, cvle);
        } else if (sb[i - 1] < sle && sb[i] > sle) {
            // Row 1 is already fixed at the trailing-edge value and must stay so.
            if (i > 2) {
                const double dsm = sb[i - 1] - sb[i - 2];
                const double dsp = sle - sb[i - 1];
                const double dso = 0.5 * (sle - sb[i - 2]);
                sys.lower[i - 1] = smoo * (-1.0 / dsm) / dso;
                sys.diag[i - 1] = smoo * (1.0 / dsp + 1.0 / dsm) / dso + 1.0;
                sys.upper[i - 1] = 0.0;
                // cvle is known, so its term moves to the right side and the coupling across the
                // nose is cut.
                w[i - 1] += smoo * cvle / (dsp * dso);
            }
            const double dsm = sb[i] - sle;
            const double dsp = sb[i + 1] - sb[i];
            const double dso = 0.5 * (sb[i + 1] - sle);
            sys.lower[i] = 0.0;
            sys.diag[i] = smoo * (1.0 / dsp + 1.0 / dsm) / dso + 1.0;
            sys.upper[i] = smoo * (-1.0 / dsp) / dso;
            w[i] += smoo * cvle / (dsm * dso);
            break;
        }
    }
    // Fixes the curvature at a share of the nose value inside a chordwise range on each side. The
    // default ranges run from 1 to 1 and are empty, as no xoc is both above and below 1.
    for (int i = 2; i <= nb - 1; ++i) {
        const double xoc = ((b.x[i] - xle) * (xte - xle) + (b.y[i] - yle) * (yte - yle)) / chordSq;
        const bool upperSide = sb[i] < sle;
        const double from = upperSide ? m_panelParams[3] : m_panelParams[5];
        const double to = upperSide ? m_panelParams[4] : m_panelParams[6];
        if (xoc > from && xoc < to)
            sys.Fix(i, cvle * ctrrat);
    }
    // At a sharp nose the two sides are solved apart, so nothing is smoothed across the corner.
    // With nb = 100 and sharp = 50 the calls cover rows 1 to 50 and 51 to 100.
    if (sharp == 0) {
        sys.Solve(1, nb);
    } else {
        sys.Solve(1, sharp);
        sys.Solve(sharp + 1, nb - sharp);
    }
    // Scaled to a maximum of 1, so cc alone sets how strongly curvature draws nodes; an airfoil
    // without curvature gets zeros.
    double cvmax = 0.0;
    for (int i = 1; i <= nb; ++i)
        cvmax = std::max(cvmax, std::fabs(w[i]));
    std::vector<double> curv(nb + 1), curvp(nb + 1);
    for (int i = 1; i <= nb; ++i)
        curv[i] = cvmax > 0.0 ? w[i] / cvmax : 0.0;
    SplineSegments(curv.data(), curvp.data(), sb, nb);
    int hint = 2;
    const auto cvAt = [&](double t, double& value, double& deriv) {
        SplineEvalDeriv(t, curv.data(), curvp.data(), sb, nb, value, deriv, hint);
    };

    // For 140 nodes this gives 3 * 139 + 1 = 418 trial nodes, three intervals to a panel.
    const int nn = kTrialFactor * (n - 1) + 1;
    // The end trial interval carries the whole shortening of its panel: rtf is 0.001, so the three
    // intervals sum to 2.001, which is 0.667 of 3.
    const double rtf = (kTrailingPanelRatio - 1.0) * kTrialFactor + 1.0;
    std::vector<double> snew(nn + 1);
    int nn1 = 0;
    snew[1] = sb[1];
    snew[nn] = sb[nb];
    if (sharp == 0) {
        // Starts evenly spaced: of the nn - 1 intervals, two are end intervals of rtf units and nn
        // - 3 are full ones.
        const double dsavg = (sb[nb] - sb[1]) / (nn - 3 + 2.0 * rtf);
        for (int i = 2; i <= nn - 1; ++i)
            snew[i] = sb[1] + dsavg * (i - 2 + rtf);
    } else {
        // Nodes are shared between the sides by their number of buffer points: 140 nodes with
        // sharp = 50 of 100 give nfrac1 = 70 and nn1 = 208. The clamp leaves interior nodes on
        // both sides.
        const int nfrac1 = (n * sharp) / nb;
        nn1 = std::clamp(kTrialFactor * (nfrac1 - 1) + 1, 3, nn - 2);
        // Only the trailing-edge end has a short interval, so node nn1 lands exactly on sle.
        const double dsavg1 = (sle - sb[1]) / (nn1 - 2 + rtf);
        for (int i = 2; i <= nn1; ++i)
            snew[i] = sb[1] + dsavg1 * (i - 2 + rtf);
        const int nn2 = nn - nn1 + 1;
        const double dsavg2 = (sb[nb] - sle) / (nn2 - 2 + rtf);
        for (int i = 2; i <= nn2 - 1; ++i)
            snew[i - 1 + nn1] = sle + dsavg2 * (i - 2 + rtf);
    }

    // Each pass solves for the shifts that would make interval length times (1 + cc * curvature)
    // equal on both sides of every interior node.
    Tridiagonal nodes(nn);
    bool converged = false;
    for (int iter = 0; iter < kPanelIterations && !converged; ++iter) {
        double cv1 = 0.0, cv2 = 0.0, cvs1 = 0.0, cvs2 = 0.0;
        cvAt(snew[1], cv1, cvs1);
        cvAt(snew[2], cv2, cvs2);
        double cavm = std::hypot(cv1, cv2);
        // Derivative of the hypot by the curvature's position; the zero test avoids 0 / 0 where
        // there is no curvature.
        double cavmS1 = ExactlyEqual(cavm, 0.0) ? 0.0 : cvs1 * cv1 / cavm;
        double cavmS2 = ExactlyEqual(cavm, 0.0) ? 0.0 : cvs2 * cv2 / cavm;
        for (int i = 2; i <= nn - 1; ++i) {
            const double dsm = snew[i] - snew[i - 1];
            const double dsp = snew[i] - snew[i + 1];
            double cv3 = 0.0, cvs3 = 0.0;
            cvAt(snew[i + 1], cv3, cvs3);
            const double cavp = std::hypot(cv3, cv2);
            const double cavpS2 = ExactlyEqual(cavp, 0.0) ? 0.0 : cvs2 * cv2 / cavp;
            const double cavpS3 = ExactlyEqual(cavp, 0.0) ? 0.0 : cvs3 * cv3 / cavp;
            // With the default cc of 6, a combined curvature of 1 weighs 7 against 1 on a flat
            // stretch, so intervals there settle at a seventh of the length.
            const double fm = cc * cavm + 1.0;
            const double fp = cc * cavp + 1.0;
            nodes.lower[i] = -fm + cc * dsm * cavmS1;
            nodes.diag[i] = fp + fm + cc * (dsp * cavpS2 + dsm * cavmS2);
            nodes.upper[i] = -fp + cc * dsp * cavpS3;
            // dsp is negative, so the two terms cancel when the intervals are in balance.
            nodes.rhs[i] = -(dsp * fp + dsm * fm);
            // The right interval of this node is the left one of the next, so its values are
            // handed on.
            cv2 = cv3;
            cvs2 = cvs3;
            cavm = cavp;
            cavmS1 = cavpS2;
            cavmS2 = cavpS3;
        }
        nodes.Fix(1, 0.0);
        nodes.Fix(nn, 0.0);
        // Replaces the balance at the nodes next to the ends with the fixed ratio: the end
        // interval equals rtf times its neighbour. This has to follow the loop, which fills the
        // same rows.
        nodes.rhs[2] = -((snew[2] - snew[1]) + rtf * (snew[2] - snew[3]));
        nodes.lower[2] = -1.0;
        nodes.diag[2] = 1.0 + rtf;
        nodes.upper[2] = -rtf;
        nodes.rhs[nn - 1] = -((snew[nn - 1] - snew[nn]) + rtf * (snew[nn - 1] - snew[nn - 2]));
        nodes.upper[nn - 1] = -1.0;
        nodes.diag[nn - 1] = 1.0 + rtf;
        nodes.lower[nn - 1] = -rtf;
        // Keeps a trial node on the sharp leading edge.
        if (sharp != 0)
            nodes.Fix(nn1, sle - snew[nn1]);
        nodes.Solve(1, nn);
        const std::vector<double>& shift = nodes.rhs;
        // Scales the whole step down until the growth limits hold, which also keeps the nodes in
        // order. With ds = 0.01 and dds = -0.02, relax becomes 0.4 and the interval shrinks to
        // 0.002.
        double relax = 1.0;
        double largest = 0.0;
        for (int i = 1; i <= nn - 1; ++i) {
            const double ds = snew[i + 1] - snew[i];
            const double dds = shift[i + 1] - shift[i];
            const double growth = 1.0 + relax * dds / ds;
            if (growth > kMaxIntervalGrowth)
                relax = (kMaxIntervalGrowth - 1.0) * ds / dds;
            if (growth < kMinIntervalGrowth)
                relax = (kMinIntervalGrowth - 1.0) * ds / dds;
            // Measured on the full shift, so a step cut short by relax does not pass as converged.
            largest = std::max(largest, std::fabs(shift[i]));
        }
        for (int i = 2; i <= nn - 1; ++i)
            snew[i] += relax * shift[i];
        converged = largest < kConvergedShift;
    }
    if (!converged)
        Message("Paneling convergence failed.  Continuing anyway...\r\n");

    CFoilSequence& c = m_current;
    c.n = n;
    for (int i = 1; i <= n; ++i) {
        // Takes trial nodes 1, 4, 7 and so on; the last one, i = n, is nn, so both ends are kept.
        const double t = snew[kTrialFactor * (i - 1) + 1];
        c.s[i] = t;
        c.x[i] = b.X(t);
        c.y[i] = b.Y(t);
    }
    // Puts each doubled buffer point back as a node, since the even sampling would cut its corner
    // off.
    for (int ib = 1; ib <= nb - 1; ++ib) {
        if (!ExactlyEqual(sb[ib], sb[ib + 1]))
            continue;
        const double scorner = sb[ib];
        int i = 1;
        while (i <= c.n && c.s[i] <= scorner)
            ++i;
        if (i > c.n)
            continue;
        // Moves from the back so that no node is overwritten before it is copied.
        for (int j = c.n; j >= i; --j) {
            c.x[j + 1] = c.x[j];
            c.y[j + 1] = c.y[j];
            c.s[j + 1] = c.s[j];
        }
        ++c.n;
        c.x[i] = b.x[ib];
        c.y[i] = b.y[ib];
        c.s[i] = scorner;
        if (c.n > kMaxNodes) {
            Message("Panel: Too many panels. Increase IQX");
            return true;
        }
        // Re-centres the neighbours so that no tiny panel is left beside the corner: with the
        // corner at 0.50 and node i - 2 at 0.46, node i - 1 moves to 0.48.
        if (i - 2 >= 1) {
            c.s[i - 1] = 0.5 * (c.s[i] + c.s[i - 2]);
            c.x[i - 1] = b.X(c.s[i - 1]);
            c.y[i - 1] = b.Y(c.s[i - 1]);
        }
        if (i + 2 <= c.n) {
            c.s[i + 1] = 0.5 * (c.s[i] + c.s[i + 2]);
            c.x[i + 1] = b.X(c.s[i + 1]);
            c.y[i + 1] = b.Y(c.s[i + 1]);
        }
    }
    FinishCurrent();
    return true;
}
