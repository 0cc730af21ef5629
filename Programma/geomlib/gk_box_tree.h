#pragma once
// A packed tree of boxes (a static R-tree): the items are ordered along a
// Hilbert curve by their centres, or kept in their own order when that
// already runs from neighbour to neighbour (the edges of contours), and
// grouped eight to a node, level by level. Built once for a stretch of work
// that asks many box questions of the same items, in n log n; it does not
// follow later changes of them.
// Items are numbered by their place in the list the tree was built from.

#include "geomlib/gk_types.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Position of the cell (x, y) of a 65536 x 65536 grid along the Hilbert
// curve that fills it from (0, 0).
uint32_t gk_hilbert_position(uint32_t x, uint32_t y);

class GkBoxTree {
    static constexpr int32_t kNodeSize = 8;
    // A node's children per level, and no more than eleven levels hold 2^31
    // items: deep enough for a walk of any tree.
    static constexpr int32_t kStackDepth = kNodeSize * 11;

public:
    enum class Order { Hilbert, AsGiven };

    explicit GkBoxTree(const std::vector<GK_BOX>& boxes, Order order = Order::Hilbert);

    int32_t size() const { return count_; }
    // Appends the items whose boxes are apart from `box` by no more than e in
    // x and in y (the test of gk_box_overlap_within), in ascending order.
    void overlapping(const GK_BOX& box, double e, std::vector<int32_t>& out) const;
    // Appends every pair of items (i, j), i <= j, whose boxes pass that test
    // with each other, an item with itself included, in no set order. One
    // walk of the tree against itself instead of one query per item.
    void overlapping_pairs(double e, std::vector<std::pair<int32_t, int32_t>>& out) const;

    // The items by the distance of their boxes from a point, depth first:
    // the children of a node nearer boxes first, so that the nearest items
    // come early and a reach set from them leaves most of the tree unseen.
    class Walk {
    public:
        Walk(const GkBoxTree& tree, const GK_POINT& point);
        // False when every item within reach has been given.
        bool next(int32_t* item, double* box_distance);
        // Items whose boxes lie farther than `distance` are no longer wanted:
        // the walk leaves them out. Only ever lowered.
        void reach(double distance);

    private:
        struct Entry {
            double distance;  // squared
            int32_t slot;
            int32_t level;
        };
        const GkBoxTree& tree_;
        GK_POINT point_;
        double reach2_ = HUGE_VAL;  // squared, with room for rounding
        std::array<Entry, kStackDepth> stack_;
        int32_t depth_ = 0;
    };

private:
    // The item numbers in the order their slots take.
    static std::vector<int32_t> hilbert_order(const std::vector<GK_BOX>& boxes);
    int32_t child_end(int32_t slot, int32_t level) const;

    int32_t count_ = 0;
    std::vector<GK_BOX> boxes_;       // item slots first, then each level of nodes
    std::vector<int32_t> index_;      // item number of an item slot, first child of a node
    std::vector<int32_t> level_end_;  // one past the last slot of each level
};
