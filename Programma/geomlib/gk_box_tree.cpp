/*
 * Packs boxes into a tree held in flat arrays and answers overlap and nearest-box questions from
 * it. The constructor orders the items, lays their boxes down first and then adds level upon level
 * of nodes, each box holding those of its children, until one slot is left: the root, in the last
 * place. The queries start there and go down, passing over a node whose box fails the test along
 * with all below it. index_ reads as an item number at level 0 and as a first child above it, so
 * each walk carries the level with the slot.
 */
#include "geomlib/gk_box_tree.h"

#include "geomlib/gk_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

constexpr double kHilbertSide = 65535.0;

// The Hilbert curve read four levels at a time. Below each level the
// curve's quarters are its own pattern swapped or turned over (both
// coordinates complemented), so the state is two bits; a table gives for
// each state and four bits of x and y the eight bits of position they add
// and the state below them.
struct HilbertStep {
    uint8_t digits;
    uint8_t state;
};
using HilbertTable = std::array<std::array<HilbertStep, 256>, 4>;

constexpr uint32_t kSwap = 1, kTurn = 2;

constexpr HilbertTable hilbert_table()
{
    HilbertTable table{};
    for (uint32_t start = 0; start < 4; ++start) {
        for (uint32_t bits = 0; bits < 256; ++bits) {
            uint32_t state = start, digits = 0;
            // From the highest bit down, as the state left by one level shapes the next.
            for (int level = 3; level >= 0; --level) {
                uint32_t rx = (bits >> (4 + level)) & 1u, ry = (bits >> level) & 1u;
                if (state & kTurn) {
                    rx ^= 1u;
                    ry ^= 1u;
                }
                if (state & kSwap)
                    std::swap(rx, ry);
                // Numbers the quarters along the curve: (0,0) is 0, (0,1) is 1, (1,1) is 2 and
                // (1,0) is 3.
                digits = digits << 2 | ((3u * rx) ^ ry);
                // Only the first and last quarters change the pattern: both swap the axes, and the
                // last is turned as well. The exclusive or joins this to the state from above.
                if (ry == 0)
                    state ^= kSwap | (rx == 1 ? kTurn : 0u);
            }
            table[start][bits] = {static_cast<uint8_t>(digits), static_cast<uint8_t>(state)};
        }
    }
    return table;
}

constexpr HilbertTable kHilbert = hilbert_table();

}  // namespace

// Takes the low sixteen bits of x and y, four at a time, eight bits of position per step. Cell (0,
// 0) gives 0; cell (65535, 0) takes quarter 3 at each level and ends at 2^32 - 1.
uint32_t gk_hilbert_position(uint32_t x, uint32_t y)
{
    uint32_t d = 0, state = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const HilbertStep& step = kHilbert[state][((x >> shift) & 15u) << 4 | ((y >> shift) & 15u)];
        d = d << 8 | step.digits;
        state = step.state;
    }
    return d;
}

namespace {

// Grid cell of v in [lo, lo + size]; 0 for what is not finite.
uint32_t cell(double v, double lo, double size)
{
    const double f = size > 0.0 ? (v - lo) / size * kHilbertSide : 0.0;
    // The test must come before the cast, since turning a NaN into an integer is undefined.
    return std::isfinite(f) ? static_cast<uint32_t>(std::clamp(f, 0.0, kHilbertSide)) : 0u;
}

// Square of the distance from p to the box; 0 inside it.
double box_distance2(const GK_BOX& b, const GK_POINT& p)
{
    const double dx = p.x < b.xmin ? b.xmin - p.x : p.x > b.xmax ? p.x - b.xmax : 0.0;
    const double dy = p.y < b.ymin ? b.ymin - p.y : p.y > b.ymax ? p.y - b.ymax : 0.0;
    return dx * dx + dy * dy;
}

}  // namespace

// Needs at least one box; the constructor returns before this for an empty list.
std::vector<int32_t> GkBoxTree::hilbert_order(const std::vector<GK_BOX>& boxes)
{
    GK_BOX all = boxes.front();
    for (const GK_BOX& b : boxes)
        gk_box_merge(&all, &b);
    // Curve position in the high half, item number in the low: one sort.
    std::vector<uint64_t> keys(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const GK_BOX& b = boxes[i];
        const uint64_t h =
            gk_hilbert_position(cell(0.5 * (b.xmin + b.xmax), all.xmin, all.xmax - all.xmin),
                                cell(0.5 * (b.ymin + b.ymax), all.ymin, all.ymax - all.ymin));
        // Items at the same position thus sort by their number, which keeps the order definite.
        keys[i] = h << 32 | i;
    }
    std::sort(keys.begin(), keys.end());
    std::vector<int32_t> order;
    order.reserve(keys.size());
    for (uint64_t key : keys)
        order.push_back(static_cast<int32_t>(key & 0xffffffffu));
    return order;
}

GkBoxTree::GkBoxTree(const std::vector<GK_BOX>& boxes, Order order)
    : count_(static_cast<int32_t>(boxes.size()))
{
    if (count_ == 0)
        return;
    if (order == Order::Hilbert) {
        index_ = hilbert_order(boxes);
    } else {
        index_.resize(boxes.size());
        std::iota(index_.begin(), index_.end(), 0);
    }
    // Room for about n / 7 nodes, the sum of n / 8, n / 64 and so on. Rounding up at each level
    // can pass it (9 items need 3 nodes, this gives 2); the vectors then grow.
    const size_t nodes = boxes.size() / (kNodeSize - 1) + 1;
    boxes_.reserve(boxes.size() + nodes);
    index_.reserve(boxes.size() + nodes);
    for (int32_t item : index_)
        boxes_.push_back(boxes[static_cast<size_t>(item)]);
    level_end_.push_back(count_);
    // 20 items take slots 0 to 19, their nodes 20 to 22 and the root 23, so level_end_ is 20, 23,
    // 24. A single item gets no node: it is the root itself, at level 0.
    for (int32_t begin = 0, end = count_; end - begin > 1; begin = end, end = level_end_.back()) {
        for (int32_t first = begin; first < end; first += kNodeSize) {
            GK_BOX box = boxes_[first];
            for (int32_t k = first + 1; k < std::min(first + kNodeSize, end); ++k)
                gk_box_merge(&box, &boxes_[k]);
            boxes_.push_back(box);
            index_.push_back(first);
        }
        level_end_.push_back(static_cast<int32_t>(boxes_.size()));
    }
}

int32_t GkBoxTree::child_end(int32_t slot, int32_t level) const
{
    // The last node of a level may have fewer than eight children. With 20 items, node 22 starts
    // at slot 16, and 24 is cut to 20. The level must be 1 or more.
    return std::min(index_[slot] + kNodeSize, level_end_[level - 1]);
}

void GkBoxTree::overlapping(const GK_BOX& box, double e, std::vector<int32_t>& out) const
{
    if (count_ == 0)
        return;
    const size_t first_out = out.size();
    struct Pending {
        int32_t slot;
        int32_t level;
    };
    std::array<Pending, kStackDepth> stack;
    int32_t depth = 0;
    stack[depth++] = {static_cast<int32_t>(boxes_.size()) - 1,
                      static_cast<int32_t>(level_end_.size()) - 1};
    while (depth > 0) {
        const Pending at = stack[--depth];
        if (!gk_box_overlap_within(&boxes_[at.slot], &box, e))
            continue;
        if (at.level == 0) {
            out.push_back(index_[at.slot]);
            continue;
        }
        for (int32_t child = index_[at.slot]; child < child_end(at.slot, at.level); ++child)
            stack[depth++] = {child, at.level - 1};
    }
    // Sorts only what this call added; what the caller had in out keeps its place.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first_out), out.end());
}

void GkBoxTree::overlapping_pairs(double e, std::vector<std::pair<int32_t, int32_t>>& out) const
{
    if (count_ == 0)
        return;
    // Node pairs of one level still to open; a node paired with itself
    // stands for the pairs among its own items.
    struct Pending {
        int32_t a;
        int32_t b;
        int32_t level;
    };
    const auto root = static_cast<int32_t>(boxes_.size()) - 1;
    std::vector<Pending> stack{{root, root, static_cast<int32_t>(level_end_.size()) - 1}};
    while (!stack.empty()) {
        const Pending at = stack.back();
        stack.pop_back();
        if (at.level == 0) {
            // Two different items were tested before they were pushed, but an item with itself was
            // not. It can fail when e is negative and the box is narrower than -e.
            if (at.a != at.b || gk_box_overlap_within(&boxes_[at.a], &boxes_[at.a], e))
                out.emplace_back(std::minmax(index_[at.a], index_[at.b]));
            continue;
        }
        const int32_t a_end = child_end(at.a, at.level), b_end = child_end(at.b, at.level);
        if (at.a == at.b) {
            for (int32_t ca = index_[at.a]; ca < a_end; ++ca) {
                // Starting at ca takes each pair of children once, not in both orders.
                for (int32_t cb = ca; cb < b_end; ++cb) {
                    if (ca == cb || gk_box_overlap_within(&boxes_[ca], &boxes_[cb], e))
                        stack.push_back({ca, cb, at.level - 1});
                }
            }
            continue;
        }
        // Of two nodes apart, only the children near the other node can meet.
        std::array<int32_t, kNodeSize> near_b{};
        int32_t nb = 0;
        for (int32_t cb = index_[at.b]; cb < b_end; ++cb)
            if (gk_box_overlap_within(&boxes_[cb], &boxes_[at.a], e))
                near_b[nb++] = cb;
        for (int32_t ca = index_[at.a]; ca < a_end && nb > 0; ++ca) {
            if (!gk_box_overlap_within(&boxes_[ca], &boxes_[at.b], e))
                continue;
            for (int32_t k = 0; k < nb; ++k)
                if (gk_box_overlap_within(&boxes_[ca], &boxes_[near_b[k]], e))
                    stack.push_back({ca, near_b[k], at.level - 1});
        }
    }
}

void GkBoxTree::overlapping_pairs(const GkBoxTree& other, double e,
                                  std::vector<std::pair<int32_t, int32_t>>& out) const
{
    each_pair(other, e, [&out](int32_t i, int32_t j) {
        out.emplace_back(i, j);
        return true;
    });
}

// The walk refers to the tree, which must outlive it, but copies the point. For an empty tree the
// stack stays empty and next gives false at once.
GkBoxTree::Walk::Walk(const GkBoxTree& tree, const GK_POINT& point) : tree_(tree), point_(point)
{
    if (tree.count_ == 0)
        return;
    const auto root = static_cast<int32_t>(tree.boxes_.size()) - 1;
    stack_[depth_++] = {box_distance2(tree.boxes_[root], point), root,
                        static_cast<int32_t>(tree.level_end_.size()) - 1};
}

bool GkBoxTree::Walk::next(int32_t* item, double* box_distance_out)
{
    while (depth_ > 0) {
        const Entry top = stack_[--depth_];
        // The reach may have been lowered since this entry was pushed, so it is tested again.
        if (top.distance > reach2_)
            continue;
        if (top.level == 0) {
            *item = tree_.index_[top.slot];
            *box_distance_out = std::sqrt(top.distance);
            return true;
        }
        // The children in falling distance, so that the nearest is taken first.
        const int32_t first = depth_;
        for (int32_t child = tree_.index_[top.slot]; child < tree_.child_end(top.slot, top.level);
             ++child) {
            const double d2 = box_distance2(tree_.boxes_[child], point_);
            if (d2 > reach2_)
                continue;
            int32_t k = depth_++;
            // Insertion from the top: distances 4, 9, 1 end up as 9, 4, 1, and 1 is popped first.
            // Entries below first belong to nodes opened earlier and stay put, so items do not
            // come strictly in order of distance.
            for (; k > first && stack_[k - 1].distance < d2; --k)
                stack_[k] = stack_[k - 1];
            stack_[k] = {d2, child, top.level - 1};
        }
    }
    return false;
}

void GkBoxTree::Walk::reach(double distance)
{
    // The small factor keeps a box at just this distance from being lost to rounding. The minimum
    // ignores a larger distance, and a NaN too, as it compares false.
    reach2_ = std::min(reach2_, distance * distance * (1.0 + 1e-9));
}
