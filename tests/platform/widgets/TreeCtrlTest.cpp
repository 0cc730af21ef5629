#include "platform/widgets/TreeCtrl.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QTest>
#include <QTreeWidget>

namespace {

class TreeCtrlTest : public WidgetTest {
protected:
    void SetUp() override
    {
        tree.Create(nullptr, 7, CRect{0, 0, 240, 200}, true);
        a = tree.InsertItem("a");
        a1 = tree.InsertItem("a1", a);
        b = tree.InsertItem("b");
        tree.Expand(a, TVE_EXPAND);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.GetWidget()));
    }

    QWidget* Viewport() const { return static_cast<QTreeWidget*>(tree.GetWidget())->viewport(); }

    CTreeCtrl tree;
    HTREEITEM a = 0, a1 = 0, b = 0;
};

TEST_F(TreeCtrlTest, WalksItemsInOrder)
{
    EXPECT_EQ(tree.GetRootItem(), a);
    EXPECT_EQ(tree.GetChildItem(a), a1);
    EXPECT_EQ(tree.GetParentItem(a1), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetNextSiblingItem(b), 0u);
    EXPECT_EQ(tree.GetFirstVisibleItem(), a);
    EXPECT_EQ(tree.GetNextVisibleItem(a), a1);
    EXPECT_TRUE(tree.ItemHasChildren(a));
    EXPECT_EQ(tree.InsertItem("x", 999), 0u);
    EXPECT_GE(tree.GetVisibleCount(), 3u);
}

TEST_F(TreeCtrlTest, AClickOnACheckBoxTogglesItOnce)
{
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(b, row, false));
    const int y = row.top + row.Height() / 2;
    int x = row.left;
    UINT where = 0;
    while (x < row.right && !(tree.HitTest(CPoint{x, y}, &where) == b && where == TVHT_ONITEMSTATEICON))
        ++x;
    ASSERT_LT(x, row.right);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(x + 2, y));
    EXPECT_TRUE(tree.GetCheck(b));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(x + 2, y));
    EXPECT_FALSE(tree.GetCheck(b));
    EXPECT_FALSE(tree.GetCheck(a));
}

TEST_F(TreeCtrlTest, DeletingAnItemForgetsItsDescendants)
{
    tree.SetItemData(a1, 42);
    EXPECT_EQ(tree.GetItemData(a1), 42u);
    EXPECT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(tree.GetCount(), 1);
    EXPECT_EQ(tree.GetItemData(a1), 0u);
    EXPECT_FALSE(tree.SetCheck(a1));
    EXPECT_EQ(tree.GetRootItem(), b);
}

}  // namespace
