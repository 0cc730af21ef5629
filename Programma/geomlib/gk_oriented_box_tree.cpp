/*
 * Fits rectangles round segments, axis-aligned boxes and point sets, and packs them with the
 * tree's nodes into one array. The constructor puts the items in front, then goes over the level
 * just finished in runs of up to eight and appends one fitted box per run, until a level holds a
 * single box. A node's box is made by collecting its children's corners and measuring them along
 * and across their main axis. The recorded level starts are what the child lookup and the pair
 * walk reckon slots from, so the array's order must stay as built.
 */
#include "geomlib/gk_oriented_box_tree.h"

#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Room for the rounding of projections: a box never comes out smaller than
// what it holds.
constexpr double kRoundingRoom = 1e-12;

double dot(const GK_POINT& a, const GK_POINT& b)
{
    return a.x * b.x + a.y * b.y;
}

// The direction turned a quarter counter-clockwise.
GK_POINT across(const GK_POINT& d)
{
    return GK_POINT{-d.y, d.x};
}

// The unit direction of the larger spread of the points about their mean:
// the eigenvector of the larger eigenvalue of their scatter; x when they
// spread alike in every direction.
GK_POINT main_axis(const GK_POINT* points, int32_t count)
{
    // The count must be at least 1, as the mean divides by it.
    GK_POINT mean{0.0, 0.0};
    for (int32_t i = 0; i < count; ++i) {
        mean.x += points[i].x;
        mean.y += points[i].y;
    }
    mean.x /= count;
    mean.y /= count;
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const double dx = points[i].x - mean.x, dy = points[i].y - mean.y;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    const double half = 0.5 * (sxx - syy);
    // Half the trace plus the root is the larger eigenvalue. For (0,0) and (2,2) all three sums
    // are 2, so larger is 4 and both forms below give (2,2), the diagonal.
    const double larger = 0.5 * (sxx + syy) + std::sqrt(half * half + sxy * sxy);
    // Of the two forms of the eigenvector, the longer is the better rounded.
    const GK_POINT a{sxy, larger - sxx};
    const GK_POINT b{larger - syy, sxy};
    // One form can vanish: for points along x, a is (0,0) and b is (sxx,0); along y it is the
    // other way round.
    const GK_POINT& v = dot(a, a) > dot(b, b) ? a : b;
    const double length = std::sqrt(dot(v, v));
    return length > 0.0 && std::isfinite(length) ? GK_POINT{v.x / length, v.y / length}
                                                 : GK_POINT{1.0, 0.0};
}

}  // namespace

GkOrientedBox GkOrientedBox::of_segment(const GK_POINT& a, const GK_POINT& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Coinciding ends, or a length that overflows or is not a number, give no direction to divide
    // by.
    if (!(length > 0.0 && std::isfinite(length)))
        return of_box(GK_BOX{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                             std::max(a.y, b.y)});
    return GkOrientedBox{{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)},
                         {dx / length, dy / length},
                         0.5 * length,
                         0.0};
}

GkOrientedBox GkOrientedBox::of_box(const GK_BOX& box)
{
    return GkOrientedBox{{0.5 * (box.xmin + box.xmax), 0.5 * (box.ymin + box.ymax)},
                         {1.0, 0.0},
                         0.5 * (box.xmax - box.xmin),
                         0.5 * (box.ymax - box.ymin)};
}

GkOrientedBox GkOrientedBox::of_points(const GK_POINT* points, int32_t count)
{
    const GK_POINT axis = main_axis(points, count);
    const GK_POINT normal = across(axis);
    double u0 = HUGE_VAL, u1 = -HUGE_VAL, v0 = HUGE_VAL, v1 = -HUGE_VAL;
    for (int32_t i = 0; i < count; ++i) {
        const GK_POINT& p = points[i];
        const double u = dot(p, axis), v = dot(p, normal);
        u0 = std::min(u0, u);
        u1 = std::max(u1, u);
        v0 = std::min(v0, v);
        v1 = std::max(v1, v);
    }
    // The room is relative to the largest projection, since rounding grows with the distance from
    // the origin: at 1000 it is 1e-9.
    const double room = kRoundingRoom * std::max({-u0, u1, -v0, v1});
    const double uc = 0.5 * (u0 + u1), vc = 0.5 * (v0 + v1);
    return GkOrientedBox{{uc * axis.x + vc * normal.x, uc * axis.y + vc * normal.y},
                         axis,
                         0.5 * (u1 - u0) + room,
                         0.5 * (v1 - v0) + room};
}

GkOrientedBox GkOrientedBoxTree::fit(const GkOrientedBox* boxes, int32_t count)
{
    // The corners of each box; a segment's two ends.
    std::array<GK_POINT, 4 * kNodeSize> corners;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        const GkOrientedBox& b = boxes[i];
        const GK_POINT u{b.half_length * b.axis.x, b.half_length * b.axis.y};
        const GK_POINT v{-b.half_width * b.axis.y, b.half_width * b.axis.x};
        for (const double su : {-1.0, 1.0}) {
            const GK_POINT p{b.centre.x + su * u.x, b.centre.y + su * u.y};
            // Without width the two corners at an end coincide, so one stands for both.
            if (gk_exactly_equal(b.half_width, 0.0)) {
                corners[static_cast<size_t>(n++)] = p;
                continue;
            }
            corners[static_cast<size_t>(n++)] = GK_POINT{p.x + v.x, p.y + v.y};
            corners[static_cast<size_t>(n++)] = GK_POINT{p.x - v.x, p.y - v.y};
        }
    }
    return GkOrientedBox::of_points(corners.data(), n);
}

GkOrientedBoxTree::GkOrientedBoxTree(const std::vector<GkOrientedBox>& items)
    : count_(static_cast<int32_t>(items.size()))
{
    if (count_ == 0)
        return;
    // Each level has at most an eighth of the one below, rounded up.
    boxes_.reserve(items.size() + items.size() / (kNodeSize - 1) + 32);
    boxes_.assign(items.begin(), items.end());
    level_start_.push_back(0);
    // 20 items fill slots 0 to 19, their three nodes 20 to 22, the root 23, and level_start_
    // becomes 0, 20, 23. The inner loop's end stays fixed while nodes are appended, so they are
    // grouped in the next round. A single item is its own root.
    for (int32_t begin = 0, end = count_; end - begin > 1;) {
        for (int32_t first = begin; first < end; first += kNodeSize) {
            const GkOrientedBox node = fit(&boxes_[first], std::min(kNodeSize, end - first));
            boxes_.push_back(node);
        }
        begin = end;
        end = static_cast<int32_t>(boxes_.size());
        level_start_.push_back(begin);
    }
}
