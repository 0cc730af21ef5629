#pragma once
// Boxes of chains (the edges of contours, chain after chain) in runs along
// which neither side of a box goes back, in x or in y. The boxes of any
// stretch of a run lie within the union of its first and last box, and along
// a run a box only moves away from those before it, so the pairs of boxes
// near each other come from a scan along each run and a halving of the
// stretches of runs whose boxes meet. A rib outline falls into a handful of
// runs: its pairs come in near linear time, where a box tree would first be
// built and then walked against itself.

#include "geomlib/gk_types.h"

#include <cstdint>
#include <utility>
#include <vector>

class GkBoxRuns {
public:
    // `first` holds the first item of each chain and then the item count.
    // The boxes stay the caller's: they must outlive the runs.
    GkBoxRuns(const std::vector<GK_BOX>& boxes, const std::vector<int32_t>& first);

    int32_t run_count() const { return static_cast<int32_t>(runs_.size()); }
    // Appends every pair of items (i, j), i <= j, whose boxes are apart by no
    // more than e in x and in y (the test of gk_box_overlap_within), an item
    // with itself included, in no set order: the pairs of the box tree's walk.
    // For e >= 0 and finite boxes whose sides are in order.
    void overlapping_pairs(double e, std::vector<std::pair<int32_t, int32_t>>& out) const;

private:
    struct Run {
        int32_t first;
        int32_t last;
        GK_BOX box;
    };

    GK_BOX stretch_box(int32_t a, int32_t b) const;
    void pairs_within_run(const Run& run, double e,
                          std::vector<std::pair<int32_t, int32_t>>& out) const;
    void pairs_between(int32_t a0, int32_t a1, int32_t b0, int32_t b1, double e,
                       std::vector<std::pair<int32_t, int32_t>>& out) const;

    const std::vector<GK_BOX>& boxes_;
    std::vector<Run> runs_;
};
