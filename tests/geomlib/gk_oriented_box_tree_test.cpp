#include "geomlib/gk_oriented_box_tree.h"

#include "gk_rib_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Segment {
    GK_POINT a;
    GK_POINT b;
};

double point_segment_distance(const GK_POINT& p, const Segment& s)
{
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0.0 ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / length2, 0.0, 1.0)
                      : 0.0;
    return std::hypot(p.x - s.a.x - t * dx, p.y - s.a.y - t * dy);
}

double cross(const GK_POINT& o, const GK_POINT& a, const GK_POINT& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double segment_distance(const Segment& s, const Segment& t)
{
    const bool crossing = cross(s.a, s.b, t.a) * cross(s.a, s.b, t.b) < 0.0 &&
                          cross(t.a, t.b, s.a) * cross(t.a, t.b, s.b) < 0.0;
    if (crossing)
        return 0.0;
    return std::min({point_segment_distance(s.a, t), point_segment_distance(s.b, t),
                     point_segment_distance(t.a, s), point_segment_distance(t.b, s)});
}

// Segments of random places, lengths and directions, a few of them points
// and a few the same segment again, and chains of them (fixed seed).
std::vector<Segment> random_segments(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(-100.0, 100.0);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    std::exponential_distribution<double> length(0.2);
    std::vector<Segment> segments;
    for (int i = 0; i < n; ++i) {
        if (i % 17 == 5 && !segments.empty()) {
            segments.push_back(segments.back());
            continue;
        }
        const GK_POINT a = i % 3 == 1 && !segments.empty() ? segments.back().b
                                                            : GK_POINT{at(rng), at(rng)};
        const double l = i % 13 == 4 ? 0.0 : length(rng), w = turn(rng);
        segments.push_back({a, {a.x + l * std::cos(w), a.y + l * std::sin(w)}});
    }
    return segments;
}

std::vector<Segment> star_segments(int n, unsigned seed, double turn)
{
    const std::vector<GK_POINT> points = gk_test::random_star(n, seed, turn);
    std::vector<Segment> segments;
    for (size_t i = 0; i < points.size(); ++i)
        segments.push_back({points[i], points[(i + 1) % points.size()]});
    return segments;
}

std::vector<GkOrientedBox> boxes_of(const std::vector<Segment>& segments)
{
    std::vector<GkOrientedBox> boxes;
    for (const Segment& s : segments)
        boxes.push_back(GkOrientedBox::of_segment(s.a, s.b));
    return boxes;
}

// Every pair within e is found, and no pair is found twice.
void expect_pairs_within(const std::vector<Segment>& a, const std::vector<Segment>& b, double e)
{
    const GkOrientedBoxTree ta(boxes_of(a));
    const GkOrientedBoxTree tb(boxes_of(b));
    EXPECT_EQ(ta.size(), static_cast<int32_t>(a.size()));
    std::set<std::pair<int32_t, int32_t>> found;
    ta.each_pair(tb, e, [&](int32_t i, int32_t j) {
        EXPECT_TRUE(found.emplace(i, j).second) << i << ", " << j << " twice";
        return true;
    });
    for (int32_t i = 0; i < static_cast<int32_t>(a.size()); ++i) {
        for (int32_t j = 0; j < static_cast<int32_t>(b.size()); ++j) {
            if (segment_distance(a[static_cast<size_t>(i)], b[static_cast<size_t>(j)]) <= e) {
                EXPECT_TRUE(found.count({i, j})) << i << ", " << j << " within " << e;
            }
        }
    }
}

TEST(GkOrientedBoxTree, PairsOfTwoTreesHoldEveryPairWithinTheReach)
{
    for (const auto& [n, m] : {std::pair{0, 5}, {1, 1}, {8, 9}, {16, 300}, {300, 17}, {900, 700}}) {
        SCOPED_TRACE(std::to_string(n) + " and " + std::to_string(m));
        const std::vector<Segment> a = random_segments(n, 6);
        const std::vector<Segment> b = random_segments(m, 7);
        for (double e : {0.0, 0.5, 30.0})
            expect_pairs_within(a, b, e);
    }
}

// Spikes that run side by side, which boxes along x and y lump together.
TEST(GkOrientedBoxTree, PairsOfTurnedStarsHoldEveryPairWithinTheReach)
{
    for (int n : {50, 2000}) {
        SCOPED_TRACE(n);
        for (double e : {0.0, 0.02, 1.0})
            expect_pairs_within(star_segments(n, 1, 0.0), star_segments(n, 2, 0.3), e);
    }
}

// A box along x against a slanted segment off its corner (0.71 away, 0.5
// in x and in y), a segment off its side (0.5) and a point inside: the
// segment's own axis keeps the first apart where boxes along x would meet.
TEST(GkOrientedBoxTree, PairsAreThoseNoAxisOfEitherSeparates)
{
    const GkOrientedBoxTree tree({GkOrientedBox::of_box({-2.0, 1.0, 4.0, 3.0})});
    const GkOrientedBoxTree probes({GkOrientedBox::of_segment({4.5, 3.5}, {6.0, 5.0}),
                                    GkOrientedBox::of_segment({-3.0, 2.0}, {-2.5, 2.0}),
                                    GkOrientedBox::of_segment({0.0, 2.0}, {0.0, 2.0})});
    const std::vector<std::pair<double, std::vector<int32_t>>> cases{
        {0.75, {0, 1, 2}}, {0.6, {1, 2}}, {0.4, {2}}};
    for (const auto& [e, expected] : cases) {
        std::vector<int32_t> found;
        tree.each_pair(probes, e, [&](int32_t i, int32_t j) {
            EXPECT_EQ(i, 0);
            found.push_back(j);
            return true;
        });
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << "within " << e;
    }
}

// Points of a thin strip running slantwise, 0.1 wide: the box round them
// holds each of them and lies along the strip, so that a point beside the
// strip, inside the box along x round the points, lies outside it.
TEST(GkOrientedBox, BoxRoundPointsHoldsThemAndLiesAlongThem)
{
    std::vector<GK_POINT> strip;
    for (int i = 0; i <= 10; ++i)
        for (const double off : {-0.05, 0.05})
            strip.push_back({i + off, i - off});
    const GkOrientedBox box =
        GkOrientedBox::of_points(strip.data(), static_cast<int32_t>(strip.size()));
    for (const GK_POINT& p : strip)
        EXPECT_TRUE(box.holds(p, 0.0)) << p.x << ", " << p.y;
    const GK_POINT beside{3.0, 5.0};  // 1.41 off the strip
    EXPECT_FALSE(box.holds(beside, 1.0));
    EXPECT_TRUE(box.holds(beside, 1.5));
}

TEST(GkOrientedBoxTree, WalkStopsWhenTheVisitSaysSo)
{
    const std::vector<Segment> a = random_segments(200, 8);
    const GkOrientedBoxTree tree(boxes_of(a));
    int visits = 0;
    EXPECT_FALSE(tree.each_pair(tree, 1.0, [&](int32_t, int32_t) { return ++visits < 3; }));
    EXPECT_EQ(visits, 3);
}

}  // namespace
