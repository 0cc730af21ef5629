/*
 * Checks a tree control with check boxes through mouse clicks, keys and direct calls. The fixture
 * builds a small tree of four items under a parent window that records messages, so a test can
 * compare the check states with what the parent heard. Other tests attach objects to items and
 * follow a count of living objects, which shows whether the tree frees what it owns exactly once.
 * Clicks depend on the window being exposed and the rows being expanded, which the setup sees to.
 */
#include "ui/NotifyTreeCtrl.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QTest>
#include <QTreeWidget>

#include <vector>

namespace {

// Counts the objects alive, so that a leak or a second free shows.
struct CountedObject : CTreeItemObject {
    CountedObject() { ++live; }
    ~CountedObject() override { --live; }
    // Shared by all tests of the process, so the fixture sets it to zero before each one.
    static inline int live = 0;
};

// The tree's parent, hearing its messages.
class CTreeParent : public CWnd, public CMessageTarget {
public:
    void OnChildMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        messages.push_back({message, wParam, lParam});
    }
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
};

// Wing > (Rib 1 > Spar), Rib 2, all shown.
class NotifyTreeTest : public WidgetTest {
protected:
    // The parent needs its window before the tree can be created in it, and the items are expanded
    // so that every row has a place to click. A failed wait here is fatal and keeps the test body
    // from running.
    void SetUp() override
    {
        CountedObject::live = 0;
        parent.CreateChild(nullptr, 0, CRect{0, 0, 300, 240});
        tree.Create(&parent, 1200, CRect{0, 0, 300, 240}, true);
        wing = tree.InsertItem("Wing");
        rib1 = tree.InsertItem("Rib 1", wing);
        spar = tree.InsertItem("Spar", rib1);
        rib2 = tree.InsertItem("Rib 2", wing);
        tree.ExpandAll(true);
        parent.GetWidget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.GetWidget()));
    }

    QWidget* Viewport() const { return static_cast<QTreeWidget*>(tree.GetWidget())->viewport(); }

    // The first point of the item's row where the tree finds the part.
    QPoint PointOn(HTREEITEM item, UINT part) const
    {
        // Walks along the middle height of the row and asks the tree itself what lies at each x,
        // so no indent or box width is written down here. The item must be scrolled into view. The
        // result is moved 2 pixels in from the part's left edge, so the part has to be wider than
        // that.
        CRect row;
        tree.GetItemRect(item, row, false);
        const int y = row.top + row.Height() / 2;
        for (int x = 0; x < Viewport()->width(); ++x) {
            UINT where = 0;
            if (tree.HitTest(CPoint{x, y}, &where) == item && where == part)
                return QPoint(x + 2, y);
        }
        // The test goes on after this, and QTest takes an empty point as the centre of the widget,
        // so later failures of the same test may only follow from this one.
        ADD_FAILURE() << "no such part on the row";
        return {};
    }

    // The order is that of the rows from top to bottom: Wing, Rib 1, Spar, Rib 2.
    std::vector<bool> Checks() const
    {
        return {tree.GetCheck(wing), tree.GetCheck(rib1), tree.GetCheck(spar), tree.GetCheck(rib2)};
    }

    // Declared before the tree, so that it is destroyed after it.
    CTreeParent parent;
    CNotifyTreeCtrl tree;
    HTREEITEM wing = 0, rib1 = 0, spar = 0, rib2 = 0;
};

// A click on a box passes its new state down but not up: clearing Rib 1 clears Spar, while Wing
// and Rib 2 stay checked. The parent hears one message a click, however many items changed.
TEST_F(NotifyTreeTest, ParentCheckBoxSetsAllDescendantsAndSendsOneMessage)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(wing, TVHT_ONITEMSTATEICON));
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true}));
    ASSERT_EQ(parent.messages.size(), 1u);
    EXPECT_EQ(parent.messages[0].message, 1029u);
    EXPECT_EQ(parent.messages[0].wParam, 0u);
    EXPECT_EQ(parent.messages[0].lParam, 0);

    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(rib1, TVHT_ONITEMSTATEICON));
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(parent.messages.size(), 2u);
}

TEST_F(NotifyTreeTest, LabelClickSelectsWithoutChecksOrMessage)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(rib1, TVHT_ONITEMLABEL));
    EXPECT_EQ(tree.GetSelectedItem(), rib1);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(parent.messages.empty());
}

// Rib 1 is checked first so that the branch starts out mixed. Space gives all of it the new state
// of Wing; flipping each item by itself would have cleared Rib 1. The count of 1 also shows that
// SetCheck sends the parent nothing.
TEST_F(NotifyTreeTest, SpaceLeavesParentAndDescendantsInOneNewState)
{
    tree.SetCheck(rib1);
    tree.SelectItem(wing);
    tree.SetFocus();
    QTest::keyClick(tree.GetWidget(), Qt::Key_Space);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(parent.messages.size(), 1u);

    QTest::keyClick(tree.GetWidget(), Qt::Key_Space);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(parent.messages.size(), 2u);
}

TEST_F(NotifyTreeTest, RightClickSelectsTheItemUnderThePointer)
{
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, PointOn(rib2, TVHT_ONITEMLABEL));
    EXPECT_EQ(tree.GetSelectedItem(), rib2);
}

// Changes made by code reach the deepest item and are not reported to the parent. The two states
// are joined by OR, so one item left expanded is enough to fail.
TEST_F(NotifyTreeTest, CheckAllAndExpandAllReachEveryLevel)
{
    tree.CheckAll(true);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true, true}));
    tree.ExpandAll(false);
    EXPECT_EQ(tree.GetItemState(wing, TVIS_EXPANDED) | tree.GetItemState(rib1, TVIS_EXPANDED), 0u);
    EXPECT_TRUE(parent.messages.empty());
}

// Rib 1 is registered as a bare marker with the number 7 as its data, which must never be taken
// for a pointer. Four calls register three items, since Spar comes twice, and two objects live on.
// The index follows the order of registration, and index 3, one past the end, gives null.
TEST_F(NotifyTreeTest, MarkersAreNeverObjectsAndObjectsAreFreedOnce)
{
    tree.RegisterItem(wing, std::make_unique<CountedObject>());
    tree.SetItemData(rib1, 7);
    tree.RegisterItem(rib1);
    tree.RegisterItem(spar, std::make_unique<CountedObject>());
    // A second object for a registered item replaces the first.
    tree.RegisterItem(spar, std::make_unique<CountedObject>());
    EXPECT_EQ(tree.GetRegisteredCount(), 3);
    EXPECT_EQ(CountedObject::live, 2);
    EXPECT_NE(tree.GetRegisteredObject(0), nullptr);
    EXPECT_EQ(tree.GetRegisteredObject(1), nullptr);
    EXPECT_EQ(tree.GetItemObject(rib1), nullptr);
    EXPECT_EQ(tree.GetRegisteredObject(3), nullptr);
    tree.SelectItem(spar);
    EXPECT_EQ(tree.GetSelectedObject(), tree.GetRegisteredObject(2));

    // Frees the object of Wing alone and clears its data; the one of Spar lives until the items
    // are deleted.
    tree.FreeItemData(wing);
    EXPECT_EQ(CountedObject::live, 1);
    EXPECT_EQ(tree.GetItemData(wing), 0u);
    tree.DeleteAllItems();
    EXPECT_EQ(CountedObject::live, 0);
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.GetRegisteredCount(), 0);
    // Old items find nothing.
    tree.FreeItemData(spar);
    EXPECT_EQ(tree.GetItemObject(spar), nullptr);
}

// Overwriting the data cuts the link from item to object, so the lookup must give null and not
// 4096 as a pointer. The object is still owned by the tree and is freed with the items.
TEST_F(NotifyTreeTest, AnItemDataNumberNotItsObjectIsNoObject)
{
    tree.RegisterItem(wing, std::make_unique<CountedObject>());
    tree.SetItemData(wing, 4096);
    EXPECT_EQ(tree.GetItemObject(wing), nullptr);
    tree.DeleteAllItems();
    EXPECT_EQ(CountedObject::live, 0);
}

// Deleting the detached widget destroys the tree's window with it while the tree object itself
// lives on. The objects must go at that moment, not in the tree's destructor, and a later lookup
// must find nothing.
TEST_F(NotifyTreeTest, ObjectsGoWithTheWindow)
{
    tree.RegisterItem(rib2, std::make_unique<CountedObject>());
    tree.SetItemData(spar, 7);
    tree.RegisterItem(spar);
    delete parent.Detach();
    EXPECT_EQ(CountedObject::live, 0);
    EXPECT_EQ(tree.GetItemObject(rib2), nullptr);
}

}  // namespace
