/*
 * Checks how the straight and the angled rib list hand out ids, find and remove ribs by id, sort
 * by position and form names. Ids are independent of indexes: inserting, removing and sorting move
 * ribs but leave their ids alone. Both lists go through the same id tests, partly by way of a
 * template.
 */
#include "wing/model/Centine.h"
#include "wing/model/CentineAngled.h"
#include "wing/model/Pannelli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

std::vector<double> Positions(const CCentine& ribs)
{
    std::vector<double> out;
    for (int i = 0; i < ribs.GetSize(); ++i)
        out.push_back(ribs.GetAt(i)->m_PosizioneDefPerc);
    return out;
}

TEST(CentineTest, IdsAreTheLargestPlusOne)
{
    CCentine ribs;
    EXPECT_EQ(ribs.GetMaxId(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ribs.AddNew()->GetId(), i + 1);
    // Removing the largest id frees it, so 5 is given out again. Removing an id that no rib has
    // changes nothing.
    ribs.RemoveById(5);
    EXPECT_EQ(ribs.AddNew()->GetId(), 5);
    ribs.RemoveById(42);
    EXPECT_EQ(ribs.GetSize(), 5);
    // The new rib goes in at index 1 but gets the id after the largest, 6.
    CCentina* inserted = ribs.InsertNew(1);
    EXPECT_EQ(inserted->GetId(), 6);
    EXPECT_EQ(ribs.FindIndexById(6), 1);
    EXPECT_EQ(ribs.GetById(6), inserted);
    EXPECT_EQ(ribs.GetById(99), nullptr);
    EXPECT_EQ(inserted->GetOwner(), &ribs);
}

// Ids of the ribs a list gives after a rib holding the last int and one
// holding Id 2.
template <class List>
std::vector<int32_t> IdsAfterTheLastInt()
{
    // One more than the largest id would overflow, so the list looks for free ids from 1 upwards:
    // 1 is free, 2 is taken, then come 3 and 4.
    List ribs;
    ribs.AddNew()->SetId(std::numeric_limits<int32_t>::max());
    ribs.AddNew()->SetId(2);
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(ribs.AddNew()->GetId());
    return ids;
}

TEST(CentineTest, ALargestIdOfTheLastIntGivesTheFreeIdsFromOne)
{
    const std::vector<int32_t> expected{1, 3, 4};
    EXPECT_EQ(IdsAfterTheLastInt<CCentine>(), expected);
    EXPECT_EQ(IdsAfterTheLastInt<CCentineAngled>(), expected);
}

TEST(CentineTest, SortsByPosition)
{
    CCentine ribs;
    for (double p : {0.8, 0.2, 0.5})
        ribs.AddNew()->m_PosizioneDefPerc = p;
    ribs.SortByPosition();
    EXPECT_EQ(Positions(ribs), (std::vector<double>{0.2, 0.5, 0.8}));
    // The rib at 0.2 was added second, and its id moved along with it.
    EXPECT_EQ(ribs.GetAt(0)->GetId(), 2);

    CCentine one;
    one.AddNew()->m_PosizioneDefPerc = 0.7;
    one.SortByPosition();
    EXPECT_EQ(Positions(one), std::vector<double>{0.7});

    // A position that is not a number goes last and breaks nothing.
    CCentine damaged;
    // NaN compares false with every number, which breaks the ordering that std::sort relies on, so
    // the comparison has to treat it apart. It comes first here, so staying put would not pass.
    for (double p : {std::numeric_limits<double>::quiet_NaN(), 0.9, 0.1, 0.4})
        damaged.AddNew()->m_PosizioneDefPerc = p;
    damaged.SortByPosition();
    EXPECT_DOUBLE_EQ(damaged.GetAt(0)->m_PosizioneDefPerc, 0.1);
    EXPECT_DOUBLE_EQ(damaged.GetAt(2)->m_PosizioneDefPerc, 0.9);
    EXPECT_TRUE(std::isnan(damaged.GetAt(3)->m_PosizioneDefPerc));
}

TEST(CentineTest, RibNamesNeedTheOwnerChain)
{
    CPannelli panels;
    panels.AddNew();
    CPannello* second = panels.AddNew();
    for (int i = 0; i < 3; ++i)
        second->m_Centine.AddNew();
    EXPECT_EQ(second->m_Centine.GetRibName(1, 2), "B-3");
    EXPECT_EQ(second->m_Centine.GetRibName(1, 3), "X");

    // The letter comes from the panel's place among the panels, which a list without an owner
    // cannot supply.
    CCentine loose;
    loose.AddNew();
    EXPECT_EQ(loose.GetRibName(0, 0), "X");
}

TEST(CentineAngledTest, IdsAndRemoval)
{
    CCentineAngled ribs;
    EXPECT_EQ(ribs.AddNew()->GetId(), 1);
    // An emptied list starts again at id 1.
    ribs.RemoveLast();
    EXPECT_EQ(ribs.AddNew()->GetId(), 1);
    ribs.AddNew();
    ribs.RemoveById(7);
    EXPECT_EQ(ribs.GetSize(), 2);
    // The rib with id 2 moves up to index 0 and keeps its id.
    ribs.RemoveById(1);
    EXPECT_EQ(ribs.FindIndexById(2), 0);
    EXPECT_EQ(ribs.GetById(1), nullptr);
}

} // namespace
