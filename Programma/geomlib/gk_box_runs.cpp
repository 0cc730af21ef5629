/*
 * Cuts chains of boxes into runs that keep one way in x and one in y, then finds the pairs of
 * boxes near each other from those runs. The constructor makes the runs and their boxes;
 * overlapping_pairs sweeps the runs by their left sides, scans each one for pairs of its own and
 * hands two runs that meet to a halving search. Both searches lean on the one-way rule, so a run
 * that broke it would lose pairs.
 */
#include "geomlib/gk_box_runs.h"

#include "geomlib/gk_box.h"

#include <algorithm>
#include <numeric>

namespace {

// The way a box moved from the one before: 1 when neither side went down,
// -1 when neither went up, 0 when it stayed, 2 when its sides went apart.
int step(double lo0, double hi0, double lo1, double hi1)
{
    const double lo = lo1 - lo0, hi = hi1 - hi0;
    if (lo == 0.0 && hi == 0.0)
        return 0;
    if (lo >= 0.0 && hi >= 0.0)
        return 1;
    if (lo <= 0.0 && hi <= 0.0)
        return -1;
    return 2;
}

// A way of 0 means the run has not moved on this axis yet, so either way still fits. It would let
// a step of 2 through as well, which the caller must rule out first.
bool keeps_way(int way, int s)
{
    return s == 0 || way == 0 || s == way;
}

GK_BOX united(const GK_BOX& a, const GK_BOX& b)
{
    return GK_BOX{std::min(a.xmin, b.xmin), std::min(a.ymin, b.ymin), std::max(a.xmax, b.xmax),
                  std::max(a.ymax, b.ymax)};
}

}  // namespace

GkBoxRuns::GkBoxRuns(const std::vector<GK_BOX>& boxes, const std::vector<int32_t>& first)
    : boxes_(boxes)
{
    for (size_t c = 0; c + 1 < first.size(); ++c) {
        int wx = 0, wy = 0;
        for (int32_t i = first[c]; i < first[c + 1]; ++i) {
            const GK_BOX& b = boxes_[static_cast<size_t>(i)];
            if (i > first[c]) {
                const GK_BOX& p = boxes_[static_cast<size_t>(i) - 1];
                const int sx = step(p.xmin, p.xmax, b.xmin, b.xmax);
                const int sy = step(p.ymin, p.ymax, b.ymin, b.ymax);
                // Spans in x of [0,1], [1,2], [1,2], [0,1] step by 1, 0 and -1: the third stays in
                // the run, the fourth opens a new one. A still step keeps the earlier way, else
                // the turn back would go unnoticed.
                if (sx != 2 && sy != 2 && keeps_way(wx, sx) && keeps_way(wy, sy)) {
                    runs_.back().last = i;
                    wx = sx != 0 ? sx : wx;
                    wy = sy != 0 ? sy : wy;
                    continue;
                }
            }
            runs_.push_back(Run{i, i, {}});
            wx = wy = 0;
        }
    }
    for (Run& r : runs_)
        r.box = stretch_box(r.first, r.last);
}

// The two end boxes are enough only because no side turns back between them; a and b must lie in
// one run.
GK_BOX GkBoxRuns::stretch_box(int32_t a, int32_t b) const
{
    return united(boxes_[static_cast<size_t>(a)], boxes_[static_cast<size_t>(b)]);
}

// Along a run the gaps in x and in y between a box and those after it only
// grow: the scan stops at the first one too far. A box whose sides are in
// order meets itself.
void GkBoxRuns::pairs_within_run(const Run& run, double e,
                                 std::vector<std::pair<int32_t, int32_t>>& out) const
{
    for (int32_t i = run.first; i <= run.last; ++i) {
        const GK_BOX& a = boxes_[static_cast<size_t>(i)];
        out.emplace_back(i, i);
        for (int32_t j = i + 1; j <= run.last; ++j) {
            if (!gk_box_overlap_within(&a, &boxes_[static_cast<size_t>(j)], e))
                break;
            out.emplace_back(i, j);
        }
    }
}

// Items a0..a1 of one run against b0..b1 of another.
void GkBoxRuns::pairs_between(int32_t a0, int32_t a1, int32_t b0, int32_t b1, double e,
                              std::vector<std::pair<int32_t, int32_t>>& out) const
{
    const GK_BOX A = stretch_box(a0, a1);
    const GK_BOX B = stretch_box(b0, b1);
    if (!gk_box_overlap_within(&A, &B, e))
        return;
    if (a0 == a1 && b0 == b1) {
        // Runs come in order of their left sides, not of item numbers, so the lower number has to
        // be put first here.
        out.emplace_back(std::minmax(a0, b0));
        return;
    }
    // The longer stretch is halved. It holds at least two items here, so neither half is empty and
    // the recursion ends.
    if (a1 - a0 >= b1 - b0) {
        const int32_t m = a0 + (a1 - a0) / 2;
        pairs_between(a0, m, b0, b1, e, out);
        pairs_between(m + 1, a1, b0, b1, e, out);
        return;
    }
    const int32_t m = b0 + (b1 - b0) / 2;
    pairs_between(a0, a1, b0, m, e, out);
    pairs_between(a0, a1, m + 1, b1, e, out);
}

void GkBoxRuns::overlapping_pairs(double e, std::vector<std::pair<int32_t, int32_t>>& out) const
{
    std::vector<int32_t> order(runs_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b) { return runs_[a].box.xmin < runs_[b].box.xmin; });
    std::vector<int32_t> open;
    for (int32_t r : order) {
        const Run& run = runs_[static_cast<size_t>(r)];
        pairs_within_run(run, e, out);
        // Runs come with rising xmin, so one left behind by this run cannot meet a later one
        // either.
        std::erase_if(open, [&](int32_t o) { return run.box.xmin - e > runs_[o].box.xmax; });
        for (int32_t o : open) {
            const Run& other = runs_[static_cast<size_t>(o)];
            if (gk_box_overlap_within(&other.box, &run.box, e))
                pairs_between(other.first, other.last, run.first, run.last, e, out);
        }
        // Added after the loop, so that a run is not paired with itself and two runs meet only
        // once.
        open.push_back(r);
    }
}
