#pragma once
// A packed tree of oriented boxes: rectangles turned to lie along what they
// hold, so that a line segment's box is the segment itself. The items are
// kept in their own order and grouped eight to a node, level by level; each
// node's box lies along the main axis of its children's corners. Chains of
// neighbouring segments that run side by side, which axis-aligned boxes
// lump together wherever they run slantwise, stay apart here: two
// neighbouring spikes of a star lie in thin boxes that do not meet.
// Built once for a stretch of work, in linear time; it does not follow later
// changes of the items. Items are numbered by their place in the list.

#include "geomlib/gk_box.h"
#include "geomlib/gk_types.h"

#include <cmath>
#include <cstdint>
#include <vector>

struct GkOrientedBox {
    GK_POINT centre;
    GK_POINT axis;       // unit length
    double half_length;  // along the axis
    double half_width;   // across it

    // The segment from a to b: no width.
    static GkOrientedBox of_segment(const GK_POINT& a, const GK_POINT& b);
    // The box itself, along x.
    static GkOrientedBox of_box(const GK_BOX& box);
    // The box round the points along the main axis of their spread; at
    // least one point.
    static GkOrientedBox of_points(const GK_POINT* points, int32_t count);

    // Whether p lies within e of the box.
    bool holds(const GK_POINT& p, double e) const
    {
        const double dx = p.x - centre.x, dy = p.y - centre.y;
        return std::fabs(dx * axis.x + dy * axis.y) <= half_length + e &&
               std::fabs(dy * axis.x - dx * axis.y) <= half_width + e;
    }
};

class GkOrientedBoxTree {
    static constexpr int32_t kNodeSize = 8;

public:
    explicit GkOrientedBoxTree(const std::vector<GkOrientedBox>& items);

    int32_t size() const { return count_; }
    // Calls visit(i, j) for every item i of this tree and item j of the
    // other whose boxes no axis of either separates by more than e, in no
    // set order, until it returns false; false then. Every pair of items
    // that come within e of each other is among them.
    template <class Visit>
    bool each_pair(const GkOrientedBoxTree& other, double e, Visit&& visit) const;

private:
    // Whether an axis of either box separates them by more than e.
    static bool apart(const GkOrientedBox& a, const GkOrientedBox& b, double e)
    {
        const double dx = b.centre.x - a.centre.x, dy = b.centre.y - a.centre.y;
        // The cosine and sine between the axes.
        const double c = std::fabs(a.axis.x * b.axis.x + a.axis.y * b.axis.y);
        const double s = std::fabs(a.axis.x * b.axis.y - a.axis.y * b.axis.x);
        // Along a's axis and across it, then along b's and across.
        return std::fabs(dx * a.axis.x + dy * a.axis.y) >
                   a.half_length + b.half_length * c + b.half_width * s + e ||
               std::fabs(dy * a.axis.x - dx * a.axis.y) >
                   a.half_width + b.half_length * s + b.half_width * c + e ||
               std::fabs(dx * b.axis.x + dy * b.axis.y) >
                   b.half_length + a.half_length * c + a.half_width * s + e ||
               std::fabs(dy * b.axis.x - dx * b.axis.y) >
                   b.half_width + a.half_length * s + a.half_width * c + e;
    }
    // The box along the main axis of the corners of the boxes.
    static GkOrientedBox fit(const GkOrientedBox* boxes, int32_t count);

    int32_t root() const { return static_cast<int32_t>(boxes_.size()) - 1; }
    int32_t height() const { return static_cast<int32_t>(level_start_.size()) - 1; }
    // The first child of a node and one past its last.
    int32_t first_child(int32_t slot, int32_t level) const
    {
        return level_start_[level - 1] + (slot - level_start_[level]) * kNodeSize;
    }
    int32_t child_end(int32_t slot, int32_t level) const
    {
        const int32_t end = first_child(slot, level) + kNodeSize;
        return end < level_start_[level] ? end : level_start_[level];
    }

    int32_t count_ = 0;
    std::vector<GkOrientedBox> boxes_;  // the items first, then each level of nodes
    std::vector<int32_t> level_start_;  // first slot of each level
};

template <class Visit>
bool GkOrientedBoxTree::each_pair(const GkOrientedBoxTree& other, double e, Visit&& visit) const
{
    if (count_ == 0 || other.count_ == 0 || apart(boxes_[root()], other.boxes_[other.root()], e))
        return true;
    // A node of this tree and one of the other whose boxes meet.
    struct Pending {
        int32_t a;
        int32_t a_level;
        int32_t b;
        int32_t b_level;
    };
    // Each pair taken off opens one node: at most one node's children wait
    // per level of either tree.
    std::vector<Pending> stack;
    stack.reserve(static_cast<size_t>(kNodeSize * (height() + other.height()) + 1));
    stack.push_back({root(), height(), other.root(), other.height()});
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        if (at.a_level == 0 && at.b_level == 0) {
            if (!visit(at.a, at.b))
                return false;
            continue;
        }
        // The node higher up opens; its children that meet the other go on.
        // The bounds are read once, as the compiler cannot tell that the
        // pushes leave them alone.
        if (at.a_level >= at.b_level) {
            const GkOrientedBox b = other.boxes_[at.b];
            const int32_t end = child_end(at.a, at.a_level);
            for (int32_t ca = first_child(at.a, at.a_level); ca < end; ++ca)
                if (!apart(boxes_[ca], b, e))
                    stack.push_back({ca, at.a_level - 1, at.b, at.b_level});
        } else {
            const GkOrientedBox a = boxes_[at.a];
            const int32_t end = other.child_end(at.b, at.b_level);
            for (int32_t cb = other.first_child(at.b, at.b_level); cb < end; ++cb)
                if (!apart(a, other.boxes_[cb], e))
                    stack.push_back({at.a, at.a_level, cb, at.b_level - 1});
        }
    }
    return true;
}
