/*
 * Checks four sorted containers, keyed by integer, by number with a tolerance, by text and by
 * entity plus grip index, against expected positions. In all four, InsertSorted returns the index
 * of the new entry, or -1 when the key is already there. Find, where it is tested, returns the
 * position of the key or the place where it would go, and a separate flag tells the two apart. The
 * integer tests build their input with MakeInts and read it back with Values, and the grip tests
 * use addresses from FakeEntities as keys.
 */
#include "core/SortedDoubleArray.h"
#include "core/SortedGripArray.h"
#include "core/SortedIntArray.h"
#include "core/SortedStringArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Inserts one value at a time, so the order of the list does not matter and a repeated value would
// be dropped: {9, 1, 5} gives 1, 5, 9.
CSortedIntArray MakeInts(std::initializer_list<int> values)
{
    CSortedIntArray a;
    for (int v : values)
        a.InsertSorted(v);
    return a;
}

std::vector<int> Values(const CSortedIntArray& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

} // namespace

TEST(SortedIntArray, FindGivesIndexAndFoundFlag)
{
    const CSortedIntArray a = MakeInts({9, 1, 5});
    struct Case { int value; int index; int found; };
    // In 1, 5, 9 an absent key gives the index of the first larger value: 6 gives 2 and 0 gives 0.
    // For 10 the result is 3, the size, which must not be used to read an element.
    const Case cases[] = {
        {6, 2, 0}, {5, 1, 1}, {1, 0, 1}, {9, 2, 1}, {0, 0, 0}, {10, 3, 0}, {2, 1, 0},
    };
    for (const Case& c : cases) {
        // Neither 0 nor 1, so a Find that left the flag unset would fail the check.
        int found = -7;
        EXPECT_EQ(a.Find(c.value, found), c.index) << c.value;
        EXPECT_EQ(found, c.found) << c.value;
    }
}

TEST(SortedIntArray, FindOnEmptyArrayGivesZero)
{
    CSortedIntArray a;
    // Starts at 1 so that the 0 expected below has to come from Find.
    int found = 1;
    EXPECT_EQ(a.Find(42, found), 0);
    EXPECT_EQ(found, 0);
}

TEST(SortedIntArray, InsertKeepsOrderAndRefusesDuplicates)
{
    CSortedIntArray a = MakeInts({1, 5, 9});
    EXPECT_EQ(a.InsertSorted(5), -1);
    EXPECT_EQ(a.GetSize(), 3);
    // Each index counts the insertions before it: -3 moves the rest up, so 7 lands at 3 in -3, 1,
    // 5, 9, and 100 then goes to the end at 5.
    EXPECT_EQ(a.InsertSorted(-3), 0);
    EXPECT_EQ(a.InsertSorted(7), 3);
    EXPECT_EQ(a.InsertSorted(100), 5);
    EXPECT_EQ(Values(a), (std::vector<int>{-3, 1, 5, 7, 9, 100}));
    EXPECT_EQ(a.Contains(7), 1);
    EXPECT_EQ(a.Contains(8), 0);
}

TEST(SortedIntArray, ManyInsertionsInAnyOrderStaySortedAndUnique)
{
    CSortedIntArray a;
    // 101 is prime, so the first 101 steps give each value from -50 to 50 once in scattered order,
    // and the other 99 are duplicates to refuse.
    for (int i = 0; i < 200; ++i)
        a.InsertSorted((i * 37) % 101 - 50);
    ASSERT_EQ(a.GetSize(), 101);
    for (int i = 1; i < a.GetSize(); ++i)
        EXPECT_LT(a[i - 1], a[i]);
}

TEST(SortedDoubleArray, KeysCloserThanToleranceCountAsEqual)
{
    CSortedDoubleArray a;
    int payload = 0;
    EXPECT_EQ(a.InsertSorted(&payload, 1.0, 11), 0);
    // A key 5e-8 away from 1.0 is a duplicate, while the next one, 2e-7 away, is an entry of its
    // own.
    EXPECT_EQ(a.InsertSorted(nullptr, 1.00000005, 12), -1);
    EXPECT_EQ(a.InsertSorted(nullptr, 1.0000002, 13), 1);
    EXPECT_EQ(a.InsertSorted(nullptr, 0.5, 14), 0);
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(0).tag, 14);
    EXPECT_EQ(a.GetAt(1).tag, 11);
    EXPECT_EQ(a.GetAt(1).item, &payload);
    EXPECT_EQ(a.GetAt(2).tag, 13);

    int found = 0;
    EXPECT_EQ(a.Find(0.99999995, found), 1);
    EXPECT_EQ(found, 1);
    a.RemoveAt(1);
    // With the entry at 1.0 gone, 1.0000002 is too far away to match, so 1 is only the place for
    // an insertion.
    EXPECT_EQ(a.Find(1.0, found), 1);
    EXPECT_EQ(found, 0);
}

TEST(SortedStringArray, CaseInsensitiveArrayFindsOtherSpelling)
{
    // The argument 1 makes the array ignore case; the spelling inserted first is the one kept.
    CSortedStringArray a(1);
    EXPECT_EQ(a.InsertSorted("Layer1"), 0);
    EXPECT_EQ(a.Contains("layer1"), 1);
    EXPECT_EQ(a.InsertSorted("LAYER1"), -1);
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0], "Layer1");
}

TEST(SortedStringArray, CaseSensitiveArraySortsUpperCaseFirst)
{
    CSortedStringArray a(0);
    a.InsertSorted("layer1");
    // Compared by character code, 'L' (76) comes before 'l' (108), and the two spellings are
    // separate entries.
    EXPECT_EQ(a.InsertSorted("Layer1"), 0);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1], "layer1");
}

TEST(SortedStringArray, CaseInsensitiveOrderFoldsToLowerCase)
{
    // '_' lies between the upper- and lower-case letters: folding to lower case
    // puts it before every letter.
    CSortedStringArray a(1);
    a.InsertSorted("Beta");
    a.InsertSorted("a_b");
    a.InsertSorted("AA");
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0], "a_b");
    EXPECT_EQ(a[1], "AA");
    EXPECT_EQ(a[2], "Beta");
}

TEST(SortedStringArray, RemoveReportsWhetherTheTextWasThere)
{
    CSortedStringArray a(1);
    a.InsertSorted("Dim");
    a.InsertSorted("Center");
    EXPECT_EQ(a.Remove("dim"), 1);
    EXPECT_EQ(a.Remove("dim"), 0);
    ASSERT_EQ(a.GetSize(), 1);
    EXPECT_EQ(a[0], "Center");
}

namespace {

// Entities are only compared by address here; the array never looks inside.
struct FakeEntities
{
    alignas(16) char storage[3][16];
    // Takes 0 to 2. The rows lie 16 bytes apart in one array, so a higher i gives a higher
    // address, and the order expected in the grip tests relies on that. The pointer must not be
    // dereferenced.
    CTLXCurve* Get(int i) { return reinterpret_cast<CTLXCurve*>(&storage[i][0]); }
};

} // namespace

TEST(SortedGripArray, OrderedByEntityThenGripWithoutDuplicates)
{
    FakeEntities e;
    CSortedGripArray grips;
    EXPECT_GE(grips.InsertSorted(e.Get(1), 3, CPoint2D(1, 1)), 0);
    EXPECT_GE(grips.InsertSorted(e.Get(0), 2, CPoint2D(2, 2)), 0);
    EXPECT_GE(grips.InsertSorted(e.Get(1), 0, CPoint2D(3, 3)), 0);
    EXPECT_GE(grips.InsertSorted(e.Get(0), 5, CPoint2D(4, 4)), 0);
    // Entity and grip index form the key and the point is only carried along, so a different point
    // does not make this a new entry.
    EXPECT_EQ(grips.InsertSorted(e.Get(1), 3, CPoint2D(9, 9)), -1);
    ASSERT_EQ(grips.GetSize(), 4);
    EXPECT_EQ(grips.GetAt(0).entity, e.Get(0));
    EXPECT_EQ(grips.GetAt(0).gripIndex, 2);
    EXPECT_EQ(grips.GetAt(1).gripIndex, 5);
    EXPECT_EQ(grips.GetAt(2).entity, e.Get(1));
    EXPECT_EQ(grips.GetAt(2).gripIndex, 0);
    EXPECT_EQ(grips.GetAt(3).point.x, 1.0) << "the duplicate did not replace the point";

    int found = 0;
    EXPECT_EQ(grips.Find(e.Get(1), 0, found), 2);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(grips.Find(e.Get(2), 0, found), 4);
    EXPECT_EQ(found, 0);
}

TEST(SortedGripArray, RemoveEntityKeepsTheOthersInOrder)
{
    FakeEntities e;
    CSortedGripArray grips;
    // With grips in the outer loop the entities arrive interleaved, so the array itself has to
    // group them. Removing the middle entity leaves grips 0, 1, 2 twice, hence k % 3 below.
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 3; ++i)
            grips.InsertSorted(e.Get(i), g, CPoint2D(i, g));
    grips.RemoveEntity(e.Get(1));
    ASSERT_EQ(grips.GetSize(), 6);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NE(grips.GetAt(k).entity, e.Get(1));
        EXPECT_EQ(grips.GetAt(k).gripIndex, k % 3);
    }
    EXPECT_EQ(grips.GetAt(0).entity, e.Get(0));
    EXPECT_EQ(grips.GetAt(3).entity, e.Get(2));
    grips.RemoveAt(0);
    EXPECT_EQ(grips.GetAt(0).gripIndex, 1);
    grips.RemoveAll();
    EXPECT_TRUE(grips.IsEmpty());
}
