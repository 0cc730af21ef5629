/*
 * Compares a styled tree with a plain one holding the same items, and checks the life of the style
 * records. Painting is judged from grabbed images: whole pictures must match while nothing is
 * styled, and otherwise dark or red pixels inside one item's label are counted. SetUp keeps the
 * focus on the host, because focus changes how a selected item is painted. The last two tests use
 * item handles after deletion to show that neither styles nor items can be reached through them.
 */
#include "ui/TreeCtrlEx.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Two trees of the same items side by side, shown.
class TreeCtrlExTest : public WidgetTest {
protected:
    // Both trees get the same size and contents, so any difference between their pictures comes
    // from the styled class.
    void SetUp() override
    {
        host.CreateChild(nullptr, 0, CRect{0, 0, 400, 160});
        plain.Create(&host, 1, CRect{0, 0, 200, 160}, false);
        styled.Create(&host, 2, CRect{200, 0, 400, 160}, false);
        // The casts give the braced list one element type; pointers to two different classes would
        // not deduce.
        for (CTreeCtrl* tree : {static_cast<CTreeCtrl*>(&plain), static_cast<CTreeCtrl*>(&styled)}) {
            const HTREEITEM root = tree->InsertItem("Toolpaths");
            tree->InsertItem("Contour 1", root);
            tree->InsertItem("Pocket 2", root);
            tree->Expand(root, TVE_EXPAND);
        }
        host.GetWidget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.GetWidget()));
        // Neither tree has the focus, which would frame its current item.
        host.GetWidget()->setFocusPolicy(Qt::StrongFocus);
        host.SetFocus();
    }

    // Grabs the whole control, so frame and empty area are compared along with the items.
    static QImage Picture(const CTreeCtrl& tree) { return tree.GetWidget()->grab().toImage(); }

    // Pixels of the label that pass the test.
    template <typename Test>
    static int PixelsIn(const CTreeCtrl& tree, HTREEITEM item, Test test)
    {
        // The rectangle is read anew on each call, so a label that has grown with a bolder or
        // larger font is counted in full.
        CRect label;
        tree.GetItemRect(item, label, true);
        // Label coordinates belong to the viewport; grabbing the outer widget could shift them by
        // its frame.
        const QImage image = static_cast<QTreeWidget*>(tree.GetWidget())->viewport()->grab().toImage();
        int count = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                count += test(image.pixel(x, y)) ? 1 : 0;
        return count;
    }

    // Pixels of the label darker than mid grey.
    static int InkIn(const CTreeCtrl& tree, HTREEITEM item)
    {
        // Pure red has a grey value of 87 and so counts as ink too; only together with RedIn does
        // this tell dark text from red text.
        return PixelsIn(tree, item, [](QRgb pixel) { return qGray(pixel) < 128; });
    }

    static int RedIn(const CTreeCtrl& tree, HTREEITEM item)
    {
        // Red must exceed the stronger of green and blue by more than 80. Black and white score 0,
        // while a smoothed edge of 255, 170, 170 scores 85 and still counts.
        return PixelsIn(tree, item, [](QRgb pixel) { return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 80; });
    }

    CWnd host;
    CTreeCtrl plain;
    CTreeCtrlEx styled;
};

TEST_F(TreeCtrlExTest, PaintsLikeThePlainTreeUntilAnItemIsBold)
{
    EXPECT_TRUE(Picture(plain) == Picture(styled));
    const HTREEITEM contour = styled.GetChildItem(styled.GetRootItem());
    const int regular = InkIn(styled, contour);
    styled.SetItemBold(contour, true);
    EXPECT_TRUE(styled.GetItemBold(contour));
    EXPECT_FALSE(styled.GetItemBold(styled.GetRootItem()));
    EXPECT_GT(InkIn(styled, contour), regular);
    EXPECT_FALSE(Picture(plain) == Picture(styled));
    styled.SetItemBold(contour, false);
    // Clearing bold must restore the picture exactly, leaving no trace in layout or colour.
    EXPECT_TRUE(Picture(plain) == Picture(styled));
}

TEST_F(TreeCtrlExTest, StyledItemsAreDrawnInTheirRecordsColourAndFont)
{
    const HTREEITEM root = styled.GetRootItem();
    const HTREEITEM contour = styled.GetChildItem(root);
    CTreeItemStyle red;
    red.color = RgbColor(255, 0, 0);
    ASSERT_TRUE(styled.SetItemStyle(contour, red));
    const int inTreeFont = RedIn(styled, contour);
    EXPECT_GT(inTreeFont, 0);
    EXPECT_EQ(RedIn(styled, root), 0);

    styled.SetItemBold(contour, true);
    const int bold = RedIn(styled, contour);
    // Bold is applied on top of the style record: the text stays red and covers more pixels.
    EXPECT_GT(bold, inTreeFont);
    styled.SetItemBold(contour, false);

    CTreeItemStyle large = red;
    // Four pixels taller than the tree's font.
    large.font.lfHeight = styled.GetControlFont().lfHeight - 4;
    SetFaceName(large.font, "DejaVu Sans");
    styled.SetItemStyle(contour, large);
    EXPECT_GT(RedIn(styled, contour), inTreeFont);

    // A record left at its defaults replaces the red one; the label must then show dark text
    // again.
    CTreeItemStyle plainColour;
    styled.SetItemStyle(contour, plainColour);
    EXPECT_EQ(RedIn(styled, contour), 0);
    EXPECT_GT(InkIn(styled, contour), 0);
}

TEST_F(TreeCtrlExTest, SelectedStyledItemKeepsTheHighlightOnlyWhileTheTreeHasTheFocus)
{
    const HTREEITEM contour = styled.GetChildItem(styled.GetRootItem());
    CTreeItemStyle red;
    red.color = RgbColor(255, 0, 0);
    styled.SetItemStyle(contour, red);
    styled.SelectItem(contour);
    ASSERT_NE(styled.GetItemState(contour, TVIS_SELECTED), 0u);
    // The item is selected but the focus is on the host, so the record's colour still shows.
    EXPECT_GT(RedIn(styled, contour), 0);
    styled.SetFocus();
    // Without this check, a refused focus change would look like a painting error.
    ASSERT_TRUE(styled.HasFocus());
    // With the focus in the tree the highlight's own text colour replaces the red.
    EXPECT_EQ(RedIn(styled, contour), 0);
    host.SetFocus();
    EXPECT_GT(RedIn(styled, contour), 0);
}

TEST_F(TreeCtrlExTest, DeletingItemsDropsTheirStyleRecords)
{
    const HTREEITEM root = styled.GetRootItem();
    const HTREEITEM contour = styled.GetChildItem(root);
    const HTREEITEM pocket = styled.GetNextSiblingItem(contour);
    CTreeItemStyle red;
    red.color = RgbColor(255, 0, 0);
    for (const HTREEITEM item : {root, contour, pocket})
        ASSERT_TRUE(styled.SetItemStyle(item, red));
    EXPECT_TRUE(styled.DeleteItem(pocket));
    // A deleted item's handle serves only as a lookup key here and finds no record, while its
    // sibling's record survives.
    EXPECT_EQ(styled.GetItemStyle(pocket), nullptr);
    EXPECT_NE(styled.GetItemStyle(contour), nullptr);
    EXPECT_TRUE(styled.DeleteItem(root));
    EXPECT_EQ(styled.GetItemStyle(root), nullptr);
    // Deleting the root must also drop the records of its descendants, though only the root was
    // named.
    EXPECT_EQ(styled.GetItemStyle(contour), nullptr);
    // A record can't be attached to a handle whose item is gone.
    EXPECT_FALSE(styled.SetItemStyle(contour, red));

    const HTREEITEM again = styled.InsertItem("Toolpaths");
    styled.SetItemStyle(again, red);
    EXPECT_TRUE(styled.DeleteAllItems());
    EXPECT_EQ(styled.GetItemStyle(again), nullptr);
}

TEST_F(TreeCtrlExTest, DeletedItemsAreGoneForGood)
{
    const HTREEITEM root = styled.GetRootItem();
    const HTREEITEM contour = styled.GetChildItem(root);
    EXPECT_TRUE(styled.DeleteItem(root));
    EXPECT_EQ(styled.GetCount(), 0);
    // Calls with a stale handle must be harmless: setting bold has no effect and creates no state.
    styled.SetItemBold(contour, true);
    EXPECT_FALSE(styled.GetItemBold(contour));
    EXPECT_EQ(styled.GetItemText(contour), "");
    const HTREEITEM next = styled.InsertItem("New");
    // Handles are not reused, so an old one can't suddenly name a new item.
    EXPECT_NE(next, root);
    EXPECT_NE(next, contour);
}

}  // namespace
