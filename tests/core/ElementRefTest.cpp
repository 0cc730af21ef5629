/*
 * Checks references that point at a panel and one of its ribs by both id and position. UpdateKeys
 * goes from positions to ids, and UpdateIndices goes from ids back to positions after the panel
 * list has changed, so a test normally calls the first, edits the list and calls the second. When
 * an id is gone, the position is clamped and the id found there is taken over. The wing tip at the
 * end of the list is not a valid target. The reference list applies the same two steps to all its
 * items.
 */
#include "core/ElementRefList.h"
#include "core/WingElementIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Panel
{
    int id = 0;
    bool wingTip = false;
    std::vector<int> ribs;
};

// A panel list as the wing model keeps it, reduced to what references need.
class Panels : public IWingElementIndex
{
public:
    // The accessors do not check their arguments, so the code under test has to compare an index
    // with the counts before asking for an id.
    int GetPanelCount() const override { return static_cast<int>(list.size()); }
    int GetPanelId(int panel) const override { return list[panel].id; }
    bool IsWingTip(int panel) const override { return list[panel].wingTip; }
    int GetRibCount(int panel) const override { return static_cast<int>(list[panel].ribs.size()); }
    int GetRibId(int panel, int rib) const override { return list[panel].ribs[rib]; }

    void Add(const Panel& p) { list.push_back(p); }
    void InsertAt(int i, const Panel& p) { list.insert(list.begin() + i, p); }
    void RemoveAt(int i) { list.erase(list.begin() + i); }
    void RemoveRib(int panel, int rib) { list[panel].ribs.erase(list[panel].ribs.begin() + rib); }

private:
    std::vector<Panel> list;
};

// Ribs get ids panelId*100 + 0..ribs-1.
Panel MakePanel(int id, int ribs, bool wingTip = false)
{
    // Panel 3 with four ribs gets 300 to 303, so a rib id also tells which panel it came from.
    Panel panel{id, wingTip, {}};
    for (int r = 0; r < ribs; ++r)
        panel.ribs.push_back(id * 100 + r);
    return panel;
}

class ElementRefTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ids 1 to 5 sit at indices 0 to 4, so an id is its index plus one until a test edits the
        // list. The tip, id 99, follows at index 5.
        for (int id = 1; id <= 5; ++id)
            panels.Add(MakePanel(id, 4));
        panels.Add(MakePanel(99, 2, true));
    }

    Panels panels;
};

} // namespace

TEST_F(ElementRefTest, DefaultsAreKeyOneAtIndexZero)
{
    const CElementRef ref;
    EXPECT_EQ(ref.m_ElementKey, 1);
    EXPECT_EQ(ref.m_ElementIndex, 0);
    EXPECT_EQ(ref.m_SubElementKey, 1);
    EXPECT_EQ(ref.m_SubElementIndex, 0);
}

TEST_F(ElementRefTest, UpdateKeysTakesIdsOfPanelAndRib)
{
    CElementRef ref;
    ref.m_ElementIndex = 2;
    ref.m_SubElementIndex = 3;
    EXPECT_EQ(ref.UpdateKeys(&panels), 1);
    EXPECT_EQ(ref.m_ElementKey, 3);
    EXPECT_EQ(ref.m_SubElementKey, 303);
}

TEST_F(ElementRefTest, UpdateKeysOutOfRangeKeepsTheKeysItCannotTake)
{
    // A panel index out of range keeps both keys; a rib index out of range
    // still takes the panel's key and keeps the rib's.
    struct Case { int element; int sub; int elementKey; };
    // Index 5 exists but is the tip, and 6 is past the end, so both count as out of range. In the
    // last row panel index 1 gives key 2, while rib index 4 is one past its last rib.
    const Case cases[] = {{-1, 0, 42}, {5, 0, 42}, {6, 0, 42}, {1, -1, 2}, {1, 4, 2}};
    for (const Case& c : cases) {
        CElementRef ref;
        ref.m_ElementKey = 42;
        ref.m_SubElementKey = 43;
        ref.m_ElementIndex = c.element;
        ref.m_SubElementIndex = c.sub;
        EXPECT_EQ(ref.UpdateKeys(&panels), 0) << c.element << "," << c.sub;
        EXPECT_EQ(ref.m_ElementKey, c.elementKey) << c.element << "," << c.sub;
        EXPECT_EQ(ref.m_SubElementKey, 43);
    }
}

TEST_F(ElementRefTest, AReferenceToAPanelWithoutRibsFollowsThatPanel)
{
    panels.InsertAt(1, MakePanel(60, 0));
    CElementRef ref;
    ref.m_ElementIndex = 1;
    ref.m_SubElementIndex = 0;
    // The result 0 reports that no rib key could be taken, not that nothing changed. The panel key
    // 60 was stored, and it is what finds the panel again at index 2 after the insertion.
    EXPECT_EQ(ref.UpdateKeys(&panels), 0);
    EXPECT_EQ(ref.m_ElementKey, 60);
    panels.InsertAt(0, MakePanel(70, 3));
    EXPECT_EQ(ref.UpdateIndices(&panels), 1);
    EXPECT_EQ(ref.m_ElementIndex, 2);
    EXPECT_EQ(ref.m_ElementKey, 60);
}

TEST_F(ElementRefTest, IndicesFollowThePanelWhenOneIsInsertedBefore)
{
    // The panel with id 4 sits at index 3.
    CElementRef ref;
    ref.m_ElementIndex = 3;
    ref.m_SubElementIndex = 1;
    ASSERT_EQ(ref.UpdateKeys(&panels), 1);
    ASSERT_EQ(ref.m_ElementKey, 4);

    // The new panel pushes id 4 from index 3 to 4. The rib is looked up by its key 401 inside that
    // panel and stays at index 1.
    panels.InsertAt(0, MakePanel(50, 4));
    EXPECT_EQ(ref.UpdateIndices(&panels), 1);
    EXPECT_EQ(ref.m_ElementIndex, 4);
    EXPECT_EQ(ref.m_ElementKey, 4);
    EXPECT_EQ(ref.m_SubElementIndex, 1);
    EXPECT_EQ(ref.m_SubElementKey, 401);
}

TEST_F(ElementRefTest, DeletedPanelClampsToLastUsableIndexAndTakesItsId)
{
    CElementRef ref;
    ref.m_ElementIndex = 4;
    ref.m_SubElementIndex = 3;
    ASSERT_EQ(ref.UpdateKeys(&panels), 1);
    ASSERT_EQ(ref.m_ElementKey, 5);

    // The higher index goes first, so that removing it does not shift the other.
    panels.RemoveAt(4);
    panels.RemoveAt(3);
    // Panels 1, 2, 3 and the tip remain: the highest usable index is 2.
    EXPECT_EQ(ref.UpdateIndices(&panels), 1);
    EXPECT_EQ(ref.m_ElementIndex, 2);
    EXPECT_EQ(ref.m_ElementKey, 3);
    // The old rib key 503 does not occur in panel 3. Rib index 3 is still in range there, so it
    // stays and the key becomes 303.
    EXPECT_EQ(ref.m_SubElementIndex, 3);
    EXPECT_EQ(ref.m_SubElementKey, 303);
}

TEST_F(ElementRefTest, DeletedRibClampsIntoTheRibRange)
{
    CElementRef ref;
    ref.m_ElementIndex = 0;
    ref.m_SubElementIndex = 3;
    ASSERT_EQ(ref.UpdateKeys(&panels), 1);
    // Rib 103 goes and 100 to 102 remain, so index 3 is pulled back to 2 and takes key 102.
    panels.RemoveRib(0, 3);
    EXPECT_EQ(ref.UpdateIndices(&panels), 1);
    EXPECT_EQ(ref.m_SubElementIndex, 2);
    EXPECT_EQ(ref.m_SubElementKey, 102);
}

TEST_F(ElementRefTest, PanelWithoutRibsKeepsTheRibPart)
{
    CElementRef ref;
    ref.m_ElementKey = 77;
    ref.m_ElementIndex = 0;
    ref.m_SubElementKey = 55;
    ref.m_SubElementIndex = 2;
    Panels bare;
    bare.Add(MakePanel(8, 0));
    // Key 77 is not in the list, so index 0 is used and its id 8 taken. With no ribs there is
    // nothing to clamp to, yet the call succeeds, whereas UpdateKeys returns 0 for such a panel.
    EXPECT_EQ(ref.UpdateIndices(&bare), 1);
    EXPECT_EQ(ref.m_ElementKey, 8);
    EXPECT_EQ(ref.m_SubElementKey, 55);
    EXPECT_EQ(ref.m_SubElementIndex, 2);
}

TEST_F(ElementRefTest, UpdateIndicesRefusesMissingEmptyOrTipOnlyLists)
{
    CElementRef ref;
    Panels empty;
    Panels tipOnly;
    // The tip does not count as a target, so a list holding only the tip is refused just like an
    // empty one.
    tipOnly.Add(MakePanel(9, 1, true));
    EXPECT_EQ(ref.UpdateIndices(nullptr), 0);
    EXPECT_EQ(ref.UpdateIndices(&empty), 0);
    EXPECT_EQ(ref.UpdateIndices(&tipOnly), 0);
}

TEST_F(ElementRefTest, ListCopiesAreDeepAndSelfCopyIsHarmless)
{
    CElementRefList list;
    // AddNew returns the item inside the list, and writing through the pointer changes the list
    // itself.
    CElementRef* first = list.AddNew();
    first->m_ElementIndex = 2;
    first->m_SubElementIndex = 1;
    CElementRef other;
    other.m_ElementKey = 4;
    other.m_SubElementKey = 402;
    EXPECT_EQ(list.Add(other), 1);

    // Copying onto itself must not clear the items before they have been read.
    list.Copy(list);
    ASSERT_EQ(list.GetSize(), 2);

    CElementRefList copy;
    // The item already there shows that assignment replaces the contents: the size becomes 2, not
    // 3.
    copy.AddNew();
    copy = list;
    ASSERT_EQ(copy.GetSize(), 2);
    // If the two lists shared items, this write would show up in the source as well.
    copy.GetItem(0)->m_ElementIndex = 0;
    EXPECT_EQ(list.GetItem(0)->m_ElementIndex, 2);
    EXPECT_EQ(copy.ContainsKey(4, 402), 1);
    EXPECT_EQ(list.ContainsIndex(2, 1), 1);
    EXPECT_EQ(list.ContainsIndex(2, 2), 0);
}

TEST_F(ElementRefTest, ListUpdatesEveryReference)
{
    CElementRefList list;
    for (int i = 0; i < 3; ++i) {
        CElementRef* ref = list.AddNew();
        // Item 2 points at panel index 2 and rib index 2, hence the keys 3 and 302.
        ref->m_ElementIndex = i;
        ref->m_SubElementIndex = i;
    }
    EXPECT_EQ(list.UpdateAllKeys(&panels), 1);
    EXPECT_EQ(list.ContainsKey(3, 302), 1);

    panels.InsertAt(0, MakePanel(60, 4));
    EXPECT_EQ(list.UpdateAllIndices(&panels), 1);
    // Each panel index rises by one and the rib indices stay: (0, 0) becomes (1, 0) and (2, 2)
    // becomes (3, 2).
    EXPECT_EQ(list.ContainsIndex(1, 0), 1);
    EXPECT_EQ(list.ContainsIndex(3, 2), 1);
    EXPECT_EQ(list.UpdateAllIndices(nullptr), 0);
}
