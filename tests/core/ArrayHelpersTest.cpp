/*
 * Checks the small numeric and array helpers of the core: interpolation, clamping, the length
 * test, the splitting of a segment into points, and the pointer array that owns its items. Most
 * tests run a table of inputs with expected results, the edge cases standing beside the plain
 * ones. Ownership is checked by counting destructor calls, so both a leak and a double deletion
 * would show as a wrong number.
 */
#include "core/CurveHelpers.h"
#include "core/NumericHelpers.h"
#include "core/PointArray.h"
#include "core/PtrArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The virtual destructor is what lets an array of Base pointers run the destructor of Counted.
struct Base {
    virtual ~Base() = default;
};

// Counts its destructions, so deleting through the base shows.
struct Counted : Base {
    // The counter belongs to the test and must outlive every object that points to it, which is
    // why the tests declare it before the array.
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    ~Counted() override { ++*m_deaths; }
    int* m_deaths;
};

// Collects the x values in order, so that a whole array can be compared in one expectation.
std::vector<double> Xs(const CPointArray& a)
{
    std::vector<double> xs;
    for (int i = 0; i < a.GetSize(); ++i)
        xs.push_back(a.GetAt(i)->x);
    return xs;
}

} // namespace

TEST(NumericHelpers, LinearInterpolate)
{
    struct Case {
        double length, position, a, b, expected;
    };
    // Within the length the result is a + (b - a) * position / length: for length 10, position
    // 2.5, and 0 to 8 that is 2. At 5e-8 the length already counts as none; dividing by it would
    // give a value in the tens of millions instead of the mean, 3.
    const Case cases[] = {
        {0, 5, 2, 4, 3},        // no length: the mean
        {-1, 5, 2, 4, 3},
        {5e-8, 1, 2, 4, 3},
        {10, 2.5, 0, 8, 2},
        {10, 15, 0, 8, 12},     // no clamping
        {2, 1, 5, -5, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LinearInterpolate(c.length, c.position, c.a, c.b), c.expected)
            << c.length << " " << c.position;
}

TEST(NumericHelpers, ClampDouble)
{
    struct Case {
        double value, minimum, maximum, expected;
    };
    // The last two cases have the minimum above the maximum, and there the maximum wins: 2 into
    // [4, 3] gives 3, as when the lower bound is applied first and the upper one after it.
    const Case cases[] = {{5, 0, 3, 3}, {-1, 0, 3, 0}, {2, 0, 3, 2}, {2, 4, 3, 3}, {10, 4, 3, 3}};
    for (const Case& c : cases) {
        double v = c.value;
        ClampDouble(v, c.minimum, c.maximum);
        EXPECT_EQ(v, c.expected) << c.value << " into [" << c.minimum << ", " << c.maximum << "]";
    }
}

// The same answer as std::hypot(dx, dy) < limit, also where both components
// are shorter and the vector is not, and for values that are not numbers.
TEST(NumericHelpers, IsShorterThan)
{
    // The limit itself is not shorter, while the next double below it is. With both components at
    // 0.75e-7 the vector is about 1.06e-7 long, so testing each component alone would give the
    // wrong answer.
    const double limit = 1e-7;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        double dx, dy;
        bool shorter;
    } cases[] = {
        {0.0, 0.0, true},
        {0.5e-7, -0.5e-7, true},
        {0.75e-7, 0.75e-7, false},
        {std::nextafter(limit, 0.0), 0.0, true},
        {limit, 0.0, false},
        {0.0, -limit, false},
        {tiny, -tiny, true},
        {1.0, 0.0, false},
        {inf, 0.0, false},
        {nan, 0.0, false},
        {0.0, nan, false},
        {nan, inf, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EXPECT_EQ(IsShorterThan(c.dx, c.dy, limit), c.shorter);
        // Compares with std::hypot as well as the table, so the expected column cannot drift away
        // from the definition. For a NaN with an infinity hypot gives infinity, and for a NaN with
        // a finite value NaN; neither is below the limit.
        EXPECT_EQ(IsShorterThan(c.dx, c.dy, limit), std::hypot(c.dx, c.dy) < limit);
    }
}

TEST(SplitSegmentIntoPoints, MidpointsOfAnEvenNumberOfPieces)
{
    CPointArray a;
    // The count is twice n, where n is length / spacing + 1, halved and truncated: 11 / 2 gives 5,
    // hence 10 points. Each lies in the middle of its piece, so the first is at 0.5 and neither
    // end of the segment is among them.
    ASSERT_TRUE(SplitSegmentIntoPoints(CPoint2D(0, 0), CPoint2D(10, 0), a, 1.0, 1));
    ASSERT_EQ(a.GetSize(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(a.GetAt(i)->x, 0.5 + i);
        EXPECT_EQ(a.GetAt(i)->kind, 1);
    }

    CPointArray dense;
    // The last argument is the least value of n. Here 10 replaces the computed 5, giving 20 pieces
    // of length 0.5 with the first midpoint at 0.25.
    ASSERT_TRUE(SplitSegmentIntoPoints(CPoint2D(0, 0), CPoint2D(10, 0), dense, 1.0, 10));
    ASSERT_EQ(dense.GetSize(), 20);
    EXPECT_DOUBLE_EQ(dense.GetAt(0)->x, 0.25);
    EXPECT_DOUBLE_EQ(dense.GetAt(1)->x, 0.75);

    // 5 / 2 + 1 halved and truncated: 1.75 -> n = 2.
    CPointArray diagonal;
    // The length is 5 and the two pieces each span 1.5 in x and 2 in y, so the midpoints are
    // (1.75, 2) and (3.25, 4).
    ASSERT_TRUE(SplitSegmentIntoPoints(CPoint2D(1, 1), CPoint2D(4, 5), diagonal, 2.0, 0));
    ASSERT_EQ(diagonal.GetSize(), 2);
    EXPECT_DOUBLE_EQ(diagonal.GetAt(0)->x, 1.75);
    EXPECT_DOUBLE_EQ(diagonal.GetAt(1)->y, 4.0);
}

TEST(SplitSegmentIntoPoints, KeepsThePointsAlreadyThere)
{
    CPointArray a;
    // A point far off the segment marks the old content; new points must be appended after it, not
    // replace it.
    a.AddXY(-7, -7);
    ASSERT_TRUE(SplitSegmentIntoPoints(CPoint2D(0, 0), CPoint2D(10, 0), a, 1.0, 1));
    ASSERT_EQ(a.GetSize(), 11);
    EXPECT_EQ(a.GetAt(0)->x, -7);
    EXPECT_DOUBLE_EQ(a.GetAt(10)->x, 9.5);
}

TEST(SplitSegmentIntoPoints, AShortSegmentWithoutMinimumAddsNothing)
{
    CPointArray a;
    a.AddXY(3, 3);
    // 0.5 / 1 + 1 halved is 0.75, which truncates to zero pieces. That is a success that adds no
    // points, and so is a segment of no length.
    ASSERT_TRUE(SplitSegmentIntoPoints(CPoint2D(0, 0), CPoint2D(0.5, 0), a, 1.0, 0));
    EXPECT_EQ(Xs(a), (std::vector<double>{3}));
    ASSERT_TRUE(SplitSegmentIntoPoints(CPoint2D(2, 2), CPoint2D(2, 2), a, 1.0, 0));
    EXPECT_EQ(Xs(a), (std::vector<double>{3}));
}

TEST(SplitSegmentIntoPoints, RefusesBadSpacingAndRunawayCounts)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        CPoint2D end;
        double spacing;
        int minHalfCount;
    };
    // Each row must be refused before the array is touched. The last has an ordinary length, but
    // twice its minimum is 4000000000, more than a 32-bit int can hold.
    const Case cases[] = {
        {"zero spacing", CPoint2D(10, 0), 0.0, 1},
        {"negative spacing", CPoint2D(10, 0), -1.0, 1},
        {"not a number", CPoint2D(10, 0), std::nan(""), 1},
        {"infinite end", CPoint2D(inf, 0), 1.0, 1},
        {"too many points", CPoint2D(1e9, 0), 1.0, 1},
        {"too large a minimum", CPoint2D(1, 0), 1.0, 2000000000},
    };
    for (const Case& c : cases) {
        CPointArray a;
        a.AddXY(1, 1);
        EXPECT_FALSE(SplitSegmentIntoPoints(CPoint2D(0, 0), c.end, a, c.spacing, c.minHalfCount)) << c.name;
        // The point put in beforehand is still the only one, so a refusal leaves no partial
        // result.
        EXPECT_EQ(a.GetSize(), 1) << c.name;
    }
}

TEST(PtrArray, CheckedAccessAndOwnership)
{
    int deaths = 0;
    {
        CPtrArrayEx<Base> a;
        for (int i = 0; i < 3; ++i)
            a.Add(std::make_unique<Counted>(&deaths));
        EXPECT_EQ(GetArraySize(a), 3);
        // GetItem answers null for an index outside the array, on either side, and agrees with
        // GetAt inside it.
        EXPECT_EQ(a.GetItem(-1), nullptr);
        EXPECT_EQ(a.GetItem(3), nullptr);
        EXPECT_EQ(a.GetItem(2), a.GetAt(2));

        // The return value is the number of items removed; an index out of range removes none and
        // destroys nothing.
        EXPECT_EQ(a.RemoveAndDelete(3), 0);
        EXPECT_EQ(a.RemoveAndDelete(-1), 0);
        EXPECT_EQ(deaths, 0);
        Base* last = a.GetAt(2);
        EXPECT_EQ(a.RemoveAndDelete(0), 1);
        EXPECT_EQ(deaths, 1);
        // Removing slot 0 closes the gap, so the former slot 2 is now slot 1.
        EXPECT_EQ(a.GetAt(1), last);

        // Detach takes the item out of the array and hands its ownership to the caller, so the
        // next call destroys only the one item still inside.
        std::unique_ptr<Base> kept = a.Detach(1);
        EXPECT_EQ(kept.get(), last);
        EXPECT_EQ(a.GetSize(), 1);
        FreePtrArrayItems(a);
        EXPECT_EQ(deaths, 2);
        EXPECT_TRUE(a.IsEmpty());

        a.Add(std::make_unique<Counted>(&deaths));
        // A null entry is allowed, and deleting all the items passes over it: the count rises by
        // one, not two.
        a.Add(nullptr);
        DeleteAllOwned(a);
        EXPECT_EQ(deaths, 3);
        a.Add(std::make_unique<Counted>(&deaths));
    }
    // The detached one and the one left in the array at its end.
    EXPECT_EQ(deaths, 5);
}

TEST(PtrArray, RemovingWhereAPredicateHoldsKeepsTheRestInOrder)
{
    struct Case {
        int first;
        std::vector<int> kept;
    };
    // Odd values go, from the first slot on.
    const Case cases[] = {
        {0, {0, 2, 4, 6}},
        {3, {0, 1, 2, 4, 6}},
        {-2, {0, 2, 4, 6}},
        {7, {0, 1, 2, 3, 4, 5, 6}},
        {9, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        int deaths = 0;
        CPtrArrayEx<Base> a;
        std::vector<const Base*> items;
        for (int i = 0; i < 7; ++i)
            items.push_back(a.GetAt(a.Add(std::make_unique<Counted>(&deaths))));
        // The slot passed to the predicate is the item's position before any removal. If it were
        // counted after the gaps closed, taking out slot 1 would make the old slot 2 odd and the
        // wrong items would go.
        const int removed = a.RemoveAndDeleteIf(c.first, [](size_t slot, const Base*) { return slot % 2 == 1; });
        EXPECT_EQ(removed, 7 - static_cast<int>(c.kept.size())) << c.first;
        EXPECT_EQ(deaths, removed) << c.first;
        ASSERT_EQ(a.GetSize(), static_cast<int>(c.kept.size())) << c.first;
        // Comparing addresses shows that the very same objects were kept, in their old order.
        for (size_t k = 0; k < c.kept.size(); ++k)
            EXPECT_EQ(a.GetAt(static_cast<int>(k)), items[static_cast<size_t>(c.kept[k])]) << c.first;
    }
}

TEST(PtrArray, InsertAndSwapStayInRange)
{
    CPtrArrayEx<int> a;
    // Positions are brought into range: 5 in an empty array appends, and -3 inserts at the front.
    // With 9 then put at 1, the order is 1, 9, 2.
    a.InsertAt(5, std::make_unique<int>(2));
    a.InsertAt(-3, std::make_unique<int>(1));
    a.InsertAt(1, std::make_unique<int>(9));
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(*a.GetAt(0), 1);
    EXPECT_EQ(*a.GetAt(1), 9);
    EXPECT_EQ(*a.GetAt(2), 2);
    a.Swap(0, 2);
    // A swap with either index out of range does nothing, so only the first swap has an effect.
    a.Swap(0, 3);
    a.Swap(-1, 1);
    EXPECT_EQ(*a.GetAt(0), 2);
    EXPECT_EQ(*a.GetAt(2), 1);
    EXPECT_EQ(a.Detach(7), nullptr);
}
