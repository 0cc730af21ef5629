#include "ui/TreeCtrlEx.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QImage>
#include <QTest>
#include <QTreeWidget>

namespace {

// Two trees of the same items side by side, shown.
class TreeCtrlExTest : public WidgetTest {
protected:
    void SetUp() override
    {
        host.CreateChild(nullptr, 0, CRect{0, 0, 400, 160});
        plain.Create(&host, 1, CRect{0, 0, 200, 160}, false);
        styled.Create(&host, 2, CRect{200, 0, 400, 160}, false);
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

    static QImage Picture(const CTreeCtrl& tree) { return tree.GetWidget()->grab().toImage(); }

    // Pixels of the label darker than mid grey.
    static int InkIn(const CTreeCtrl& tree, HTREEITEM item)
    {
        CRect label;
        tree.GetItemRect(item, label, true);
        const QImage image = static_cast<QTreeWidget*>(tree.GetWidget())->viewport()->grab().toImage();
        int ink = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        return ink;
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
    EXPECT_TRUE(Picture(plain) == Picture(styled));
}

TEST_F(TreeCtrlExTest, DeletedItemsAreGoneForGood)
{
    const HTREEITEM root = styled.GetRootItem();
    const HTREEITEM contour = styled.GetChildItem(root);
    EXPECT_TRUE(styled.DeleteItem(root));
    EXPECT_EQ(styled.GetCount(), 0);
    styled.SetItemBold(contour, true);
    EXPECT_FALSE(styled.GetItemBold(contour));
    EXPECT_EQ(styled.GetItemText(contour), "");
    const HTREEITEM next = styled.InsertItem("New");
    EXPECT_NE(next, root);
    EXPECT_NE(next, contour);
}

}  // namespace
