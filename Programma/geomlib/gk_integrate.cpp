/*
 * Sums Gauss-Legendre samples of an integrand over one span and refines until two successive rules
 * agree. The public entry checks its arguments, packs them into a Job and starts a recursion; each
 * level of it tries the rules in rising order on its piece and, if none settles, halves the piece
 * and adds the results of both halves. The Job is shared by the whole recursion, so its split
 * budget is spent by all pieces together, while the depth is counted along each path.
 */
#include "geomlib/gk_integrate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geomlib/gk_bezier.h"
#include "geomlib/gk_scratch.h"
#include "geomlib/gk_typedata.h"

namespace {

struct GaussNode {
    double x;
    double w;
};

// Positive nodes and weights of the Gauss-Legendre rules with 2, 4, ..., 16
// points on [-1, 1]; level j holds j + 1 nodes.
constexpr GaussNode kRules[] = {
    // 2 points
    {0.577350269189626, 1.0},
    // 4 points
    {0.339981043584856, 0.652145154862546},
    {0.861136311594053, 0.347854845137454},
    // 6 points
    {0.238619186083197, 0.467913934572691},
    {0.661209386466264, 0.360761573048139},
    {0.932469514203152, 0.17132449237917},
    // 8 points
    {0.18343464249565, 0.362683783378362},
    {0.525532409916329, 0.313706645877887},
    {0.796666477413627, 0.222381034453374},
    {0.960289856497536, 0.101228536290376},
    // 10 points
    {0.148874338981631, 0.295524224714753},
    {0.433395394129247, 0.269266719309996},
    {0.679409568299024, 0.219086362515982},
    {0.865063366688985, 0.149451349150581},
    {0.973906528517172, 0.0666713443086881},
    // 12 points
    {0.125233408511469, 0.249147045813403},
    {0.36783149899818, 0.233492536538355},
    {0.587317954286617, 0.203167426723066},
    {0.769902674194305, 0.160078328543346},
    {0.904117256370475, 0.106939325995318},
    {0.981560634246719, 0.0471753363865118},
    // 14 points
    {0.108054948707344, 0.215263853463158},
    {0.31911236892789, 0.205198463721296},
    {0.515248636358154, 0.185538397477938},
    {0.687292904811685, 0.157203167158194},
    {0.827201315069765, 0.121518570687903},
    {0.928434883663574, 0.0801580871597602},
    {0.986283808696812, 0.0351194603317519},
    // 16 points
    {0.0950125098376374, 0.189450610455069},
    {0.281603550779259, 0.182603415044924},
    {0.458016777657227, 0.169156519395003},
    {0.617876244402644, 0.149595988816577},
    {0.755404408355003, 0.124628971255534},
    {0.865631202387832, 0.0951585116824928},
    {0.944575023073233, 0.0622535239386479},
    {0.98940093499165, 0.0271524594117541},
};
constexpr int kLevels = 8;
// Level j reads its nodes from kRules[j * (j + 1) / 2] on, so 1 + 2 + ... + 8 = 36 entries are
// needed. integrate_piece walks the table with one running pointer and relies on this count and
// order.
static_assert(sizeof(kRules) / sizeof(kRules[0]) == kLevels * (kLevels + 1) / 2);

// Passed by reference through the recursion; splits_left is the one member that changes on the
// way.
struct Job {
    int order;
    double d;
    int k;
    int m;
    double tolerance;
    GK_INTEGRAND integrand;
    int splits_left;
};

// Adds w x integrand(span at u) to sum; a parameter where the span cannot be
// evaluated adds nothing.
void add_sample(const Job& job, const double* span, double u, double L, double w,
                GK_POINT* derivs, double* values, double* sum)
{
    if (!gk_bezier_offset_eval(span, job.order, job.d, u, job.k, derivs))
        return;
    // The span is evaluated in u on [0, 1], but the integrand expects derivatives in t = t0 + u L,
    // so derivative i is divided by L to the power i. With [2, 6], L is 4 and the second
    // derivative is multiplied by 1/16.
    double scale = 1.0;
    for (int i = 1; i <= job.k; ++i) {
        scale /= L;
        derivs[i].x *= scale;
        derivs[i].y *= scale;
    }
    gk_doubles_zero(values, job.m);
    job.integrand(derivs, values);
    gk_doubles_axpy(sum, values, w, job.m, sum);
}

// Writes the estimate for [t0, t1] to result, which is zeroed first, so a piece that gives up on
// samples that are not finite contributes zero to its parent's sum.
bool integrate_piece(Job& job, const double* span, double t0, double t1, int depth,
                     double* result)
{
    gk_doubles_zero(result, job.m);
    const double L = t1 - t0;
    GkScratch sums(3 * size_t(job.m));
    GkBuffer<GK_POINT> derivs(size_t(job.k) + 1);
    if (!sums.ok() || !derivs.ok())
        return false;
    double* s = sums.get();
    double* prev = s + job.m;
    double* values = prev + job.m;
    bool converged = false;
    const GaussNode* node = kRules;
    for (int level = 0; level < kLevels && !converged; ++level) {
        gk_doubles_zero(s, job.m);
        for (int i = 0; i <= level; ++i, ++node) {
            add_sample(job, span, (1.0 + node->x) / 2.0, L, node->w, derivs.get(), values, s);
            add_sample(job, span, (1.0 - node->x) / 2.0, L, node->w, derivs.get(), values, s);
        }
        // Level 0 has no predecessor, and prev is still unset then. The sums are compared before
        // the factor L / 2 is applied.
        converged = level > 0 && gk_doubles_equal(s, prev, job.m, job.tolerance);
        gk_doubles_copy(s, job.m, prev);
    }
    if (converged) {
        // The weights of a rule add up to 2, the length of [-1, 1], hence L / 2.
        gk_doubles_scale(s, L / 2.0, job.m, result);
        return true;
    }
    // A NaN or an overflow in the samples stays whatever the halving: give
    // up at once instead of spending the whole split budget.
    if (!std::all_of(s, s + job.m, [](double v) { return std::isfinite(v); }))
        return false;
    // Halving is bounded in depth and in total, so no integrand can exhaust
    // the stack or run on without end; the last estimate stands then.
    if (depth >= GK_INTEGRATE_MAX_DEPTH || job.splits_left <= 0) {
        gk_doubles_scale(s, L / 2.0, job.m, result);
        return false;
    }
    --job.splits_left;
    // The two halves share their middle control point: 2 * order - 1 points of three doubles, the
    // right half starting at point order - 1.
    GkScratch halves(3 * (2 * size_t(job.order) - 1));
    GkScratch second(size_t(job.m));
    if (!halves.ok() || !second.ok())
        return false;
    gk_bezier_split_half(span, job.order, 3, halves.get());
    const double tm = (t0 + t1) / 2.0;
    // Both halves are computed before the flags are combined, so a failure on the left still
    // leaves a full estimate. The right half needs its own buffer because integrate_piece clears
    // its result.
    const bool left = integrate_piece(job, halves.get(), t0, tm, depth + 1, result);
    const bool right =
        integrate_piece(job, halves.get() + 3 * (job.order - 1), tm, t1, depth + 1, second.get());
    gk_doubles_add(result, second.get(), job.m, result);
    return left && right;
}

}  // namespace

bool gk_bezier_integrate(const double* span, int order, double d, double t0, double t1, int k,
                         int m, double tolerance, GK_INTEGRAND integrand, double* result)
{
    if (m < 1 || !result)
        return false;
    // Zeroed before the other arguments are checked, so a refused call leaves zeros.
    gk_doubles_zero(result, m);
    if (!span || order < 1 || k < 0 || !integrand)
        return false;
    Job job{order, d, k, m, tolerance, integrand, GK_INTEGRATE_MAX_SPLITS};
    return integrate_piece(job, span, t0, t1, 0, result);
}
