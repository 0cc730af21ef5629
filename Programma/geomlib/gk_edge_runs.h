#pragma once
// The edges of contours of lines and arcs in runs of consecutive edges of
// one contour that go one way in x and in y. Such a run cannot cross
// itself: its edges meet only where neighbours join. The box of any stretch
// of a run is the box of the stretch's two ends, so the pairs of edges of
// different runs whose boxes come near each other are found by halving
// stretches. A rib outline or its offset falls into a handful of runs, so
// the search is near linear where every pair of edges near each other
// would be tried otherwise.

#include "geomlib/gk_box.h"
#include "geomlib/gk_contour.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class GkEdgeRuns {
public:
    // Boxes within `margin` of each other count as near. Edges are numbered
    // contour after contour in list order.
    GkEdgeRuns(const GK_CONTOUR* contour, double margin);
    // `within`: pairs of one contour are wanted too, not only those of
    // different contours.
    GkEdgeRuns(const GK_LIST* contours, bool within, double margin);

    // Whether the edge is a line or an arc run one way, or every edge is:
    // the only edges the runs hold to their word for.
    static bool takes(const GK_EDGE* edge);
    static bool takes(const GK_CONTOUR* contour);
    static bool takes(const GK_LIST* contours);

    int32_t size() const { return static_cast<int32_t>(edges_.size()); }
    GK_EDGE* edge(int32_t i) const { return edges_[static_cast<std::size_t>(i)]; }
    const GK_POINT& start(int32_t i) const { return start_[static_cast<std::size_t>(i)]; }
    const GK_POINT& end(int32_t i) const { return end_[static_cast<std::size_t>(i)]; }
    double margin() const { return margin_; }

    // Calls visit(i, j), i < j, for every pair of edges of different runs
    // (of different contours, unless pairs within contours are wanted) whose
    // boxes lie within the margin of each other, until it returns false;
    // false then. Pairs come run pair by run pair.
    template <class Visit>
    bool pairs_across(Visit&& visit) const
    {
        for (const auto& [r, s] : near_runs()) {
            const Run& a = runs_[static_cast<std::size_t>(r)];
            const Run& b = runs_[static_cast<std::size_t>(s)];
            if (!stretches(a.first, a.last, b.first, b.last, visit))
                return false;
        }
        return true;
    }

private:
    struct Run {
        int32_t first;
        int32_t last;
        int32_t contour;
        GK_BOX box;
    };

    void add(const GK_CONTOUR* contour);
    bool monotone(int32_t i) const;
    void make_runs(int32_t first, int32_t contour);
    GK_BOX stretch_box(int32_t a, int32_t b) const;
    // The pairs of runs r < s whose boxes lie within the margin, of one
    // contour only when pairs within contours are wanted.
    std::vector<std::pair<int32_t, int32_t>> near_runs() const;

    // Edges a0..a1 of one run against b0..b1 of a later one.
    template <class Visit>
    bool stretches(int32_t a0, int32_t a1, int32_t b0, int32_t b1, Visit& visit) const
    {
        const GK_BOX A = stretch_box(a0, a1);
        const GK_BOX B = stretch_box(b0, b1);
        if (!gk_box_overlap_within(&A, &B, margin_))
            return true;
        if (a0 == a1 && b0 == b1)
            return visit(a0, b0);
        if (a1 - a0 >= b1 - b0) {
            const int32_t m = a0 + (a1 - a0) / 2;
            return stretches(a0, m, b0, b1, visit) && stretches(m + 1, a1, b0, b1, visit);
        }
        const int32_t m = b0 + (b1 - b0) / 2;
        return stretches(a0, a1, b0, m, visit) && stretches(a0, a1, m + 1, b1, visit);
    }

    std::vector<GK_EDGE*> edges_;
    std::vector<GK_POINT> start_;
    std::vector<GK_POINT> end_;
    std::vector<Run> runs_;
    bool within_ = true;
    double margin_;
};
