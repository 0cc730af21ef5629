/*
 * Stores rib crossings under integer keys and sheeting sets in an owning list, and checks what
 * each container holds afterwards. Crossing() spreads one number over several fields of a record,
 * so a few reads show whether the whole record was stored. The crossing tests then overwrite, look
 * up and copy such records, while the list test counts live objects.
 */
#include "wing/model/RibCrossings.h"
#include "wing/model/SheetingPiecesList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

CRibCrossing Crossing(int32_t key, double first)
{
    CRibCrossing record;
    record.m_Key = key;
    record.m_Values1to4[0] = first;
    record.m_Point2 = CPoint2D(first, -first);
    record.m_Values5to14[9] = 2.0 * first;
    return record;
}

TEST(RibCrossingsTest, OneRecordPerKeyHoldingTheLastValues)
{
    CRibCrossings crossings;
    crossings.SetForKey(Crossing(4, 1.0), 4);
    // The second store under key 4 replaces the first: 2.5 leaves -2.5 in the point's y and 2.0 *
    // 2.5 = 5.0 in the last value.
    EXPECT_EQ(crossings.SetForKey(Crossing(4, 2.5), 4), 1);
    ASSERT_EQ(crossings.GetSize(), 1);
    CRibCrossing out;
    ASSERT_EQ(crossings.GetForKey(out, 4), 1);
    EXPECT_DOUBLE_EQ(out.m_Values1to4[0], 2.5);
    EXPECT_DOUBLE_EQ(out.m_Point2.y, -2.5);
    EXPECT_DOUBLE_EQ(out.m_Values5to14[9], 5.0);

    // The key argument wins over the key inside the record.
    crossings.SetForKey(Crossing(3, 9.0), 7);
    EXPECT_EQ(crossings.FindIndexByKey(3), -1);
    ASSERT_NE(crossings.GetByKey(7), nullptr);
    EXPECT_EQ(crossings.GetByKey(7)->m_Key, 7);
}

TEST(RibCrossingsTest, UnknownKeysAndCopies)
{
    CRibCrossings crossings;
    crossings.SetForKey(Crossing(1, 1.0), 1);
    // Filled beforehand, so a failed lookup that wrote to its output would show.
    CRibCrossing out = Crossing(-5, 42.0);
    EXPECT_EQ(crossings.GetForKey(out, 2), 0);
    EXPECT_EQ(out.m_Key, -5);
    EXPECT_DOUBLE_EQ(out.m_Values1to4[0], 42.0);

    const CRibCrossing fresh;
    EXPECT_EQ(fresh.m_Key, -1);
    EXPECT_EQ(fresh.m_Point1.kind, 1);

    CRibCrossings copy;
    copy.CopyFrom(crossings);
    // Changing the source after the copy shows that the records are not shared.
    crossings.GetByKey(1)->m_Values1to4[0] = 8.0;
    EXPECT_DOUBLE_EQ(copy.GetByKey(1)->m_Values1to4[0], 1.0);
    copy.CopyFrom(CRibCrossings());
    EXPECT_TRUE(copy.IsEmpty());
}

struct CountedPieces : CSheetingPieces
{
    explicit CountedPieces(int& alive) : m_alive(alive) { ++m_alive; }
    ~CountedPieces() override { --m_alive; }
    int& m_alive;
};

TEST(SheetingPiecesListTest, DeletesItsSetsThroughTheirDestructors)
{
    int alive = 0;
    {
        CSheetingPiecesList list;
        list.Add(std::make_unique<CountedPieces>(alive));
        list.Add(std::make_unique<CountedPieces>(alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

} // namespace
