#pragma once
// A packed tree of boxes (a static R-tree): the items are ordered along a
// Hilbert curve by their centres, or kept in their own order when that
// already runs from neighbour to neighbour (the edges of contours), and
// grouped eight to a node, level by level. Built once for a stretch of work
// that asks many box questions of the same items, in n log n; it does not
// follow later changes of them.
// Items are numbered by their place in the list the tree was built from.

#include "geomlib/gk_box.h"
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
    // Appends every pair (i, j) of an item i of this tree and an item j of
    // the other whose boxes pass that test with each other, in no set order:
    // one walk of both trees together.
    void overlapping_pairs(const GkBoxTree& other, double e,
                           std::vector<std::pair<int32_t, int32_t>>& out) const;
    // The same pairs given to visit(i, j) as they are found, until it
    // returns false; false then.
    template <class Visit>
    bool each_pair(const GkBoxTree& other, double e, Visit&& visit) const;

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

    // The test of the pair walks: gk_box_overlap_within without branches,
    // as the walk's tests go either way about as often, which a branch
    // would mispredict. A node's box holds its children's, so a node that
    // fails it has no child that passes, unless a box holds a NaN.
    static bool near(const GK_BOX& a, const GK_BOX& b, double e)
    {
        return !(b.xmin - e > a.xmax) & !(a.xmin - e > b.xmax) & !(b.ymin - e > a.ymax) &
               !(a.ymin - e > b.ymax);
    }

private:
    // Slots of the root and the levels above the items; -1 for no items.
    int32_t root() const { return static_cast<int32_t>(boxes_.size()) - 1; }
    int32_t height() const { return static_cast<int32_t>(level_end_.size()) - 1; }

    // The item numbers in the order their slots take.
    static std::vector<int32_t> hilbert_order(const std::vector<GK_BOX>& boxes);
    int32_t child_end(int32_t slot, int32_t level) const;

    int32_t count_ = 0;
    std::vector<GK_BOX> boxes_;       // item slots first, then each level of nodes
    std::vector<int32_t> index_;      // item number of an item slot, first child of a node
    std::vector<int32_t> level_end_;  // one past the last slot of each level
};

template <class Visit>
bool GkBoxTree::each_pair(const GkBoxTree& other, double e, Visit&& visit) const
{
    if (count_ == 0 || other.count_ == 0 || !near(boxes_[root()], other.boxes_[other.root()], e))
        return true;
    // A node of this tree and one of the other that come near each other.
    struct Pending {
        int32_t a;
        int32_t a_level;
        int32_t b;
        int32_t b_level;
    };
    std::vector<Pending> stack{{root(), height(), other.root(), other.height()}};
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        // Nodes just above the items, or an item and such a node: their
        // items are tried against each other at once.
        if (at.a_level <= 1 && at.b_level <= 1) {
            // Only the items of each near the other node can meet.
            std::array<int32_t, kNodeSize> near_a{}, near_b{};
            int32_t na = 0, nb = 0;
            const int32_t b0 = at.b_level == 0 ? at.b : other.index_[at.b];
            const int32_t b1 = at.b_level == 0 ? at.b + 1 : other.child_end(at.b, 1);
            for (int32_t cb = b0; cb < b1; ++cb) {
                near_b[static_cast<size_t>(nb)] = cb;
                nb += near(boxes_[at.a], other.boxes_[cb], e);
            }
            const int32_t a0 = at.a_level == 0 ? at.a : index_[at.a];
            const int32_t a1 = at.a_level == 0 ? at.a + 1 : child_end(at.a, 1);
            for (int32_t ca = a0; ca < a1 && nb > 0; ++ca) {
                near_a[static_cast<size_t>(na)] = ca;
                na += near(boxes_[ca], other.boxes_[at.b], e);
            }
            for (int32_t i = 0; i < na; ++i) {
                const GK_BOX& box = boxes_[near_a[static_cast<size_t>(i)]];
                for (int32_t k = 0; k < nb; ++k) {
                    const int32_t cb = near_b[static_cast<size_t>(k)];
                    if (near(box, other.boxes_[cb], e) &&
                        !visit(index_[near_a[static_cast<size_t>(i)]], other.index_[cb]))
                        return false;
                }
            }
            continue;
        }
        // The node higher up opens; its children near the other node go on.
        if (at.a_level >= at.b_level) {
            const GK_BOX& b = other.boxes_[at.b];
            for (int32_t ca = index_[at.a]; ca < child_end(at.a, at.a_level); ++ca)
                if (near(boxes_[ca], b, e))
                    stack.push_back({ca, at.a_level - 1, at.b, at.b_level});
        } else {
            const GK_BOX& a = boxes_[at.a];
            for (int32_t cb = other.index_[at.b]; cb < other.child_end(at.b, at.b_level); ++cb)
                if (near(a, other.boxes_[cb], e))
                    stack.push_back({at.a, at.a_level, cb, at.b_level - 1});
        }
    }
    return true;
}
