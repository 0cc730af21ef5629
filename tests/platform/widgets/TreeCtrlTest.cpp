/*
 * Drives a CTreeCtrl with Qt mouse and key events and checks both what its methods report and what
 * its viewport paints. The fixture builds a fresh tree before each test, and the tests find their
 * click points with GetItemRect and HitTest. Picture tests grab the viewport and count the pixels
 * of a colour in one item's row.
 */
#include "platform/widgets/TreeCtrl.h"

#include "platform/widgets/ImageList.h"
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
        // Without this a1 would not be a visible row, and the tests that step to it or click its
        // label need it to be one.
        tree.Expand(a, TVE_EXPAND);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.GetWidget()));
    }

    QWidget* Viewport() const { return static_cast<QTreeWidget*>(tree.GetWidget())->viewport(); }

    CTreeCtrl tree;
    // Zero means no item, which is also what the tree returns when a walk ends or an insertion is
    // refused.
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
    // No item has the handle 999, so the insertion under it must fail.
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
    // Steps right one pixel at a time until the hit is on b and on its state icon. Reaching
    // row.right means that no check box was found.
    while (x < row.right && !(tree.HitTest(CPoint{x, y}, &where) == b && where == TVHT_ONITEMSTATEICON))
        ++x;
    ASSERT_LT(x, row.right);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(x + 2, y));
    // Two toggles for one click would leave the box unchecked here.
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
    // The handle a1 went with its parent, so reading through it gives 0 and checking it is
    // refused.
    EXPECT_EQ(tree.GetItemData(a1), 0u);
    EXPECT_FALSE(tree.SetCheck(a1));
    EXPECT_EQ(tree.GetRootItem(), b);
}

// Pixels of the colour inside the item's row.
int CountInRow(const CTreeCtrl& tree, HTREEITEM item, QColor color)
{
    CRect row;
    // -1 can't pass for a count, so an item without a row fails the checks for 0 too.
    if (!tree.GetItemRect(item, row, false))
        return -1;
    const QImage image = static_cast<QTreeWidget*>(tree.GetWidget())->viewport()->grab().toImage();
    int count = 0;
    for (int y = row.top; y < row.bottom; ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

CBitmap Square(COLORREF color)
{
    CBitmap bitmap(16, 16);
    bitmap.Fill(color);
    return bitmap;
}

TEST_F(TreeCtrlTest, ItemsShowThePictureOfTheirIndexInTheImageList)
{
    CImageList images;
    images.Create(16, 16);
    images.Add(Square(RgbColor(255, 0, 0)), RgbColor(255, 0, 255));
    images.Add(Square(RgbColor(0, 0, 255)), RgbColor(255, 0, 255));
    const HTREEITEM blue = tree.InsertItem("blue", 1, TVI_ROOT);
    tree.SetItemImage(b, 0);
    EXPECT_EQ(CountInRow(tree, blue, Qt::blue), 0) << "no list yet";

    tree.SetImageList(&images);
    EXPECT_EQ(tree.GetItemImage(blue), 1);
    EXPECT_EQ(tree.GetItemImage(a), -1);
    // The picture has 16 x 16 = 256 pixels, so 200 leaves room for some that are drawn
    // differently.
    EXPECT_GE(CountInRow(tree, blue, Qt::blue), 200);
    EXPECT_EQ(CountInRow(tree, blue, Qt::red), 0);
    EXPECT_GE(CountInRow(tree, b, Qt::red), 200);
    EXPECT_EQ(CountInRow(tree, a, Qt::red) + CountInRow(tree, a, Qt::blue), 0);

    const HTREEITEM later = tree.InsertItem("later", 0, TVI_ROOT);
    EXPECT_GE(CountInRow(tree, later, Qt::red), 200) << "items added after the list show theirs too";
    tree.SetImageList(nullptr);
    EXPECT_EQ(CountInRow(tree, later, Qt::red), 0);
}

TEST_F(TreeCtrlTest, TheSelectionHandlerHearsEveryChangeOnce)
{
    std::vector<HTREEITEM> heard;
    tree.SetSelChangedHandler([&] { heard.push_back(tree.GetSelectedItem()); });
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(a1, label, true));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(label.left + 3, label.top + label.Height() / 2));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(label.left + 3, label.top + label.Height() / 2));
    tree.SelectItem(b);
    QTest::keyClick(tree.GetWidget(), Qt::Key_Up);
    // The second click on a1 changes nothing and adds no entry. SelectItem from code is heard like
    // a click, and Up moves from b back to a1.
    EXPECT_EQ(heard, (std::vector<HTREEITEM>{a1, b, a1}));
    tree.DeleteAllItems();
    EXPECT_EQ(heard.back(), 0u) << "emptying the tree leaves nothing selected";
}

TEST_F(TreeCtrlTest, TheBackgroundColourIsTheTreesBase)
{
    tree.SetBkColor(RgbColor(10, 200, 30));
    const QImage image = Viewport()->grab().toImage();
    // Three pixels in from the bottom right corner lies below the few rows, where only the
    // background is painted.
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), QColor(10, 200, 30));
}

}  // namespace
