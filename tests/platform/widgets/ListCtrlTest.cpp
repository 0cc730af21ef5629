/*
 * Tests the list control's rows and the masked pictures of an image list. Rows carry cell texts,
 * an image, a data value and state bits, and the tests check that these stay together when rows
 * are reordered, appended or lose a column. Calls with bad indexes, or on objects that were never
 * created, must answer with a failure or an empty value.
 */
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/ListCtrl.h"
#include "platform/widgets/ResourceBitmap.h"

#include "WidgetTestSupport.h"

#include <QImage>
#include <QPixmap>

namespace {

// A list of two columns, "A" and "B", in a parent window, made by the
// tests that need it.
class ListCtrlTest : public WidgetTest {
protected:
    // Called first by each test that uses the list, because the fixture itself leaves both windows
    // uncreated. Only the second column's format varies.
    void MakeList(int secondFormat)
    {
        parent.CreateChild(nullptr, 0, CRect{0, 0, 300, 200});
        list.Create(&parent, 7, CRect{0, 0, 300, 200});
        list.InsertColumn(0, "A", LVCFMT_LEFT, 100);
        list.InsertColumn(1, "B", secondFormat, 100);
    }

    CWnd parent;
    CListCtrl list;
};

TEST_F(ListCtrlTest, ReorderingMovesCellsValuesAndStatesTogether)
{
    MakeList(LVCFMT_RIGHT);
    for (int row = 0; row < 3; ++row) {
        list.InsertItem(row, CString::Formatted("r%d", row), row);
        list.SetItemText(row, 1, CString::Formatted("%d", row * 10));
        list.SetItemData(row, 100 + row);
    }
    // The first set of bits is the new state and the second the mask of bits to change.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED | LVIS_CHECKED, LVIS_SELECTED | LVIS_FOCUSED | LVIS_CHECKED);
    // Each entry names the old row that moves to that position: old row 2 becomes row 0, old row 0
    // becomes row 1 and old row 1 becomes row 2, whose data is therefore 101.
    list.ReorderItems({2, 0, 1});
    EXPECT_EQ(list.GetItemText(1, 0), CString("r0"));
    EXPECT_EQ(list.GetItemText(1, 1), CString("0"));
    EXPECT_EQ(list.GetItemImage(0, 0), 2);
    EXPECT_EQ(list.GetItemData(2), 101);
    EXPECT_EQ(list.GetItemState(1), UINT(LVIS_SELECTED | LVIS_FOCUSED | LVIS_CHECKED));
    EXPECT_EQ(list.GetItemState(0), 0u);
    list.ReorderItems({0, 0, 1});   // not a permutation: ignored
    EXPECT_EQ(list.GetItemText(0, 0), CString("r2"));
    // Reading a row that does not exist gives an empty text.
    EXPECT_EQ(list.GetItemText(5, 0), CString());
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_RIGHT);
    EXPECT_TRUE(list.DeleteColumn(0));
    // With column 0 gone, the second column's cells move to index 0, so the row of "r0" now starts
    // with "0".
    EXPECT_EQ(list.GetItemText(1, 0), CString("0"));
}

TEST_F(ListCtrlTest, AppendedRowsFollowTheRowsBeforeAndKeepTheirSelection)
{
    MakeList(LVCFMT_LEFT);
    list.InsertItem(0, "first");
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Each row gives its texts, image and data value. Missing cells stay empty, texts past the
    // last column are dropped, and the image belongs to the first column only.
    ASSERT_TRUE(list.AppendItems({{{"a", "alpha"}, 3, 30}, {{"b"}, -1, 40}, {{"c", "gamma", "past the columns"}, 5, 50}}));
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(1, 0), CString("a"));
    EXPECT_EQ(list.GetItemText(1, 1), CString("alpha"));
    EXPECT_EQ(list.GetItemText(2, 1), CString());
    EXPECT_EQ(list.GetItemText(3, 1), CString("gamma"));
    EXPECT_EQ(list.GetItemImage(1, 0), 3);
    EXPECT_EQ(list.GetItemImage(2, 0), -1);
    EXPECT_EQ(list.GetItemImage(1, 1), -1);
    EXPECT_EQ(list.GetItemData(3), 50);
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{0});
    list.SetRowsSelected({3, 2}, true);
    // Selecting adds to what was selected, and the rows come back in ascending order whatever
    // order they were passed in.
    EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(list.AppendItems({}));

    CListCtrl unmade;
    EXPECT_FALSE(unmade.AppendItems({{{"x"}, -1, 0}}));
    EXPECT_TRUE(unmade.GetSelectedRows().empty());
}

TEST_F(ListCtrlTest, ImagesLeaveOutTheirMaskColour)
{
    CImageList images;
    EXPECT_EQ(images.Add(CBitmap(4, 4), 0), -1);   // never created
    images.Create(4, 4);
    CBitmap picture(4, 4);
    // The whole picture is filled with the mask colour, then its left half is painted green, so
    // columns 0 and 1 are opaque and columns 2 and 3 transparent.
    picture.Fill(RgbColor(255, 0, 255));
    {
        CMemoryDC dc(picture);
        dc.FillSolidRect(CRect{0, 0, 2, 4}, RgbColor(0, 128, 0));
        dc.Flush();
    }
    ASSERT_EQ(images.Add(picture, RgbColor(255, 0, 255)), 0);
    const QImage shown = images.GetPixmap(0).toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 128, 0));
    EXPECT_EQ(shown.pixelColor(3, 0).alpha(), 0);
    CBitmap target(4, 4);
    target.Fill(RgbColor(255, 255, 255));
    CMemoryDC dc(target);
    EXPECT_TRUE(images.Draw(dc, 0, CPoint{0, 0}));
    EXPECT_FALSE(images.Draw(dc, 1, CPoint{0, 0}));
    // Drawing has to be flushed before the bitmap's pixels are read. The masked half must leave
    // the white background as it was.
    dc.Flush();
    EXPECT_EQ(target.GetPixel(1, 1), RgbColor(0, 128, 0));
    EXPECT_EQ(target.GetPixel(3, 1), RgbColor(255, 255, 255));
    // A missing bitmap is an empty one: the image is all mask.
    EXPECT_TRUE(LoadResourceBitmap(999999).IsEmpty());
    // An empty bitmap still takes a place in the list, so the indexes of pictures added later do
    // not shift.
    EXPECT_EQ(images.Add(LoadResourceBitmap(999999), 0), 1);
}

}  // namespace
