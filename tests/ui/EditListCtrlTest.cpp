/*
 * Drives an editable list control through header clicks, cell clicks and key presses, and compares
 * the rows, colours, selection and parent messages that result. The list tests start from three
 * rows under a parent that records what the list sends it. The cell key and the merge sort are
 * also tested by themselves, because a sort depends on how two texts are read as a pair and must
 * cope with answers that contradict each other. Drawing is checked by counting pixels in a grab of
 * the list's viewport.
 */
#include "ui/EditListCtrl.h"
#include "ui/ListCellKey.h"
#include "ui/MergeSortOrder.h"

#include "ListTestSupport.h"
#include "platform/widgets/SystemColors.h"

#include <algorithm>

namespace {

using Message = RecordingListParent::Message;

class EditListCtrlTest : public WidgetTest {
protected:
    void SetUp() override
    {
        list.Create(&parent, 1848, CRect{0, 0, 600, 380});
        // Each part is a name, a width and an optional alignment; the 2 on "Value" makes that
        // column right-aligned.
        list.SetColumns("Name,120;Value,80,2;Note,100");
        // Column 1 reads 0, 10 and 20 and column 2 stays empty. Later tests count on this, such as
        // the editor of row 1 opening with "10".
        for (int row = 0; row < 3; ++row) {
            list.InsertRow(row, CString::Formatted("row %d", row));
            list.SetCellText(row, 1, CString::Formatted("%d", row * 10));
        }
    }

    // Replaces the rows with one per text and writes only the given column, so ties or leftovers
    // in other columns cannot affect what a test reads.
    void Fill(int column, const std::vector<const char*>& texts)
    {
        list.DeleteRows(kRowsAny);
        for (size_t i = 0; i < texts.size(); ++i) {
            list.InsertRow(int(i), "");
            list.SetCellText(int(i), column, texts[i]);
        }
    }

    RecordingListParent parent;
    CEditListCtrl list;
};

TEST_F(EditListCtrlTest, ColumnsComeFromTheSpecificationSkippingEmptyParts)
{
    // The empty parts after the last semicolons add no column: two columns replace the fixture's
    // three, and its rows go with them.
    EXPECT_TRUE(list.SetColumns("Alias,150;Command,80,2;;"));
    EXPECT_EQ(list.GetItemCount(), 0);
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(0), 150);
    EXPECT_EQ(list.GetColumnAlignment(0), LVCFMT_LEFT);
    EXPECT_EQ(list.GetColumnAlignment(1), LVCFMT_RIGHT);
    // A part without a width gets 100 pixels, while a specification with no usable part at all is
    // refused.
    EXPECT_TRUE(list.SetColumns("Only"));
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    EXPECT_FALSE(list.SetColumns(";;"));
}

TEST_F(EditListCtrlTest, HeaderClicksSortByNumberThenReverse)
{
    struct Case {
        std::vector<const char*> texts;
        std::vector<std::string> ascending;
    };
    // As hexadecimal 9, A and 10 are 9, 10 and 16, hence their order. In the text case the capital
    // Y comes before the small x, so letter case counts.
    const Case cases[] = {
        {{"10", "9", "A"}, {"9", "A", "10"}},               // all hexadecimal
        {{"2.5", "10%", "3"}, {"2.5", "3", "10%"}},         // decimals, a per cent sign allowed
        {{"x", "10", "Y"}, {"10", "Y", "x"}},               // a pair with a word compares as text
        {{"2024-03-01", "05/01/2023", "2023-12-31 23:59"}, {"05/01/2023", "2023-12-31 23:59", "2024-03-01"}},
    };
    for (const Case& c : cases) {
        Fill(1, c.texts);
        // Cleared after the fill, so that only the messages of the two clicks are compared below.
        parent.messages.clear();
        ClickHeader(list, 1);
        EXPECT_EQ(ColumnTexts(list, 1), c.ascending);
        ClickHeader(list, 1);
        // The plain reverse is the right expectation only while no two texts of a case compare
        // equal; a case with ties would need its own descending list.
        std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(ColumnTexts(list, 1), descending);
        // Each click reports the column and the direction: 1 for ascending, then 0 for descending.
        EXPECT_EQ(parent.messages, (std::vector<Message>{{kListSorted, 1, 1}, {kListSorted, 1, 0}}));
    }
}

TEST_F(EditListCtrlTest, SortingCarriesValuesAndSelectionWithTheirRows)
{
    Fill(1, {"30", "10", "20"});
    for (int row = 0; row < 3; ++row)
        list.SetListItemObject(row, 100 + row);
    // Row 0 holds "30" and the value 100, so the ascending sort takes it to index 2, where both
    // its value and its selection must turn up. The row with "10" and 101 comes first.
    list.SetRowState(0, kRowSelected | kRowFocused);
    ASSERT_TRUE(list.Sort(1, true));
    EXPECT_EQ(list.GetListItemObject(0), 101);
    EXPECT_EQ(list.GetListItemObject(2), 100);
    EXPECT_EQ(list.FindNextRow(kRowSelected | kRowFocused, -1), 2);
    EXPECT_EQ(list.CountRows(kRowNotSelected), 2);
}

// How many pixels of the cell, as the list shows it, have the colour.
int PixelsOfColor(CEditListCtrl& list, int row, int column, COLORREF color)
{
    QAbstractItemView& view = ViewOf(list);
    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the whole
    // list, whose header would shift the cell.
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(view.model()->index(row, column));
    // A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the colour is
    // rebuilt channel by channel before the comparison.
    const QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    int count = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += image.pixel(x, y) == wanted ? 1 : 0;
    return count;
}

TEST_F(EditListCtrlTest, CellsAreDrawnInTheirOwnColoursAndTheSystemsOtherwise)
{
    const COLORREF blue = RgbColor(0, 0, 255);
    const COLORREF yellow = RgbColor(255, 255, 0);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(list.GetCellTextColor(0, 1), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(list.GetCellBkColor(0, 1), window);
    ASSERT_TRUE(list.SetCellColors(0, 1, blue, yellow));
    EXPECT_EQ(list.GetCellTextColor(0, 1), blue);
    EXPECT_EQ(list.GetCellBkColor(0, 1), yellow);
    // Rows run from 0 to 2, so row 3 is refused and nothing is coloured.
    EXPECT_FALSE(list.SetCellColors(3, 1, blue, yellow));
    const QRect cell = ViewOf(list).visualRect(ViewOf(list).model()->index(0, 1));
    // The background must cover more than half of the cell; the glyphs and their blended edges
    // take up the rest, so an exact count would depend on the font.
    const int half = cell.width() * cell.height() / 2;
    EXPECT_GT(PixelsOfColor(list, 0, 1, yellow), half);
    EXPECT_GT(PixelsOfColor(list, 0, 1, blue), 0);
    EXPECT_EQ(PixelsOfColor(list, 0, 0, yellow), 0);
    EXPECT_EQ(PixelsOfColor(list, 1, 1, yellow), 0);
    EXPECT_GT(PixelsOfColor(list, 1, 1, window), half);

    // The colours belong to the row: a sort moves them with it.
    ASSERT_TRUE(list.Sort(1, false));
    // Descending, the values read 20, 10, 0, so the coloured row moves from index 0 to index 2.
    EXPECT_EQ(list.GetItemText(2, 1), "0");
    EXPECT_EQ(list.GetCellBkColor(2, 1), yellow);
    EXPECT_EQ(list.GetCellBkColor(0, 1), window);
    EXPECT_GT(PixelsOfColor(list, 2, 1, yellow), half);
    EXPECT_EQ(PixelsOfColor(list, 0, 1, yellow), 0);
}

TEST_F(EditListCtrlTest, AnEditOrANewRowMakesTheNextClickSortAscending)
{
    Fill(1, {"3", "1", "2"});
    ClickHeader(list, 1);
    ASSERT_TRUE(list.IsSortAscending());
    // The edit is in another column than the sorted one and still clears the sort column to -1.
    // Without that, the next click would reverse the order to 3, 2, 1.
    list.SetCellText(0, 2, "edited");
    EXPECT_EQ(list.GetSortColumn(), -1);
    ClickHeader(list, 1);
    EXPECT_EQ(ColumnTexts(list, 1), (std::vector<std::string>{"1", "2", "3"}));
    // A typed edit resets the sort too.
    ClickCell(list, 0, 2);
    // The first click selects the row and the second one opens the editor.
    ClickCell(list, 0, 2);
    ASSERT_NE(ShownEditor(list), nullptr);
    QTest::keyClicks(ShownEditor(list), "x");
    QTest::keyClick(ShownEditor(list), Qt::Key_Return);
    EXPECT_EQ(list.GetSortColumn(), -1);
    ClickHeader(list, 1);
    EXPECT_TRUE(list.IsSortAscending());
}

// "B" < "10" as hexadecimal, "10" < "10.5" as decimals, "10.5" < "B" as text:
// the comparison runs in a circle, and the sort must still end with every row once.
TEST_F(EditListCtrlTest, ACircularComparisonStillSortsEveryRowOnce)
{
    const CListCellKey b("B"), ten("10"), tenHalf("10.5");
    ASSERT_LT(b.Compare(ten), 0);
    ASSERT_LT(ten.Compare(tenHalf), 0);
    ASSERT_LT(tenHalf.Compare(b), 0);
    const char* const kTexts[] = {"B", "10.5", "10"};
    list.DeleteRows(kRowsAny);
    for (int row = 0; row < 10000; ++row) {
        // The formula shifts the pattern by one every three rows: rows 0 to 2 take texts 0, 1, 2
        // and rows 3 to 5 take 1, 2, 0. The contradicting pairs therefore meet in changing order.
        list.InsertRow(row, kTexts[(row * 7 + row / 3) % 3]);
        // Each row carries its own number, so a row that is lost or doubled by the sort shows up
        // even though many rows have the same text.
        list.SetListItemObject(row, row);
    }
    for (const bool ascending : {true, false}) {
        ASSERT_TRUE(list.Sort(0, ascending));
        std::vector<intptr_t> values;
        for (int row = 0; row < list.GetItemCount(); ++row)
            values.push_back(list.GetListItemObject(row));
        // The order of the rows is not predictable here. Sorting the collected numbers leaves one
        // check: that 0 to 9999 are each there once.
        std::sort(values.begin(), values.end());
        ASSERT_EQ(values.size(), 10000u);
        for (int row = 0; row < 10000; ++row)
            ASSERT_EQ(values[size_t(row)], row);
    }
}

// Stable for a sound order; for answers that change from call to call every
// position still comes out once.
TEST(MergeSortOrderTest, OrdersStablyWithinBoundsForAnyComparison)
{
    const std::vector<int> values = {3, 1, 3, 2, 1};
    const std::vector<int> order =
        MergeSortOrder(int(values.size()), [&](int a, int b) { return values[size_t(a)] < values[size_t(b)]; });
    // The result lists source positions, not values: the 1s stand at 1 and 4, the 2 at 3, the 3s
    // at 0 and 2. Equal values keep their original order.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 3, 0, 2}));
    int calls = 0;
    // The answer alternates between false and true whatever the two positions are, so no
    // consistent order exists.
    const std::vector<int> noisy = MergeSortOrder(1000, [&](int, int) { return ++calls % 2 == 0; });
    std::vector<int> sorted = noisy;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(sorted[size_t(i)], i);
}

TEST(ListCellKeyTest, ReadingsOfCellTexts)
{
    struct Case {
        const char* text;
        bool hex, decimal, date;
    };
    // One text can have several readings: "10" and "1e308" are both hexadecimal and decimal.
    // "1e999" is too large for a double and keeps only the hexadecimal one. Dates are accepted
    // with the day or the month first, but 29 February needs a leap year and the hour 25 is
    // refused.
    const Case cases[] = {
        {"1F", true, false, false},     {"10", true, true, false},      {"-2.5", false, true, false},
        {"12%", false, true, false},    {"%", false, false, false},     {"1e308", true, true, false},
        {"1e999", true, false, false}, {"nan", false, false, false},   {"inf", false, false, false},
        {"--5", false, false, false},   {"", false, false, false},      {"2023-02-29", false, false, false},
        {"2024-02-29", false, false, true}, {"31/12/2023 10:05:09", false, false, true},
        {"12/31/2023", false, false, true}, {"1/1/2000 25:00", false, false, false},
        {"FFFFFFFFFFFFFFFFF", true, false, false},
    };
    for (const Case& c : cases) {
        const CListCellKey key(c.text);
        EXPECT_EQ(key.IsDecimal(), c.decimal) << c.text;
        EXPECT_EQ(key.IsDate(), c.date) << c.text;
        if (std::string(c.text) == "FFFFFFFFFFFFFFFFF")
            EXPECT_FALSE(key.IsHex()) << "more than 64 bits is no number";
        else
            EXPECT_EQ(key.IsHex(), c.hex) << c.text;
    }
}

TEST_F(EditListCtrlTest, AFirstClickSelectsASecondEdits)
{
    ClickCell(list, 1, 1);
    EXPECT_EQ(ShownEditor(list), nullptr);
    EXPECT_EQ(list.FindNextRow(kRowSelected, -1), 1);
    ClickCell(list, 1, 1);
    QLineEdit* editor = ShownEditor(list);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString("10"));
    // The whole text is selected when the editor opens, so typing replaces it instead of adding to
    // it.
    EXPECT_EQ(editor->selectedText(), QString("10"));
    EXPECT_EQ(list.GetEditRow(), 1);
    EXPECT_EQ(list.GetEditColumn(), 1);
    // A click while editing only ends the edit.
    ClickCell(list, 1, 0);
    EXPECT_EQ(ShownEditor(list), nullptr);
    EXPECT_FALSE(list.IsEditing());
}

TEST_F(EditListCtrlTest, TypedTextIsCommittedAndTold)
{
    ClickCell(list, 2, 0);
    ClickCell(list, 2, 0);
    ASSERT_NE(ShownEditor(list), nullptr);
    QTest::keyClicks(ShownEditor(list), "renamed");
    QTest::keyClick(ShownEditor(list), Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(2, 0), CString("renamed"));
    // The message carries the row and the column of the cell, and a commit sends exactly one.
    EXPECT_EQ(parent.messages, (std::vector<Message>{{kListEditCommitted, 2, 0}}));
    EXPECT_EQ(ShownEditor(list), nullptr);
}

TEST_F(EditListCtrlTest, EscapeAndUnchangedEnterSendNothing)
{
    ClickCell(list, 0, 0);
    ClickCell(list, 0, 0);
    ASSERT_NE(ShownEditor(list), nullptr);
    QTest::keyClicks(ShownEditor(list), "gone");
    QTest::keyClick(ShownEditor(list), Qt::Key_Escape);
    EXPECT_EQ(list.GetItemText(0, 0), CString("row 0"));
    EXPECT_EQ(ShownEditor(list), nullptr);
    // One click is enough here, because the row is still selected after Escape.
    ClickCell(list, 0, 0);
    ASSERT_NE(ShownEditor(list), nullptr);
    QTest::keyClick(ShownEditor(list), Qt::Key_Return);
    EXPECT_TRUE(parent.messages.empty());
}

TEST_F(EditListCtrlTest, KeysMoveTheEditor)
{
    ClickCell(list, 1, 2);
    ClickCell(list, 1, 2);
    ASSERT_TRUE(list.IsEditing());
    QTest::keyClick(ShownEditor(list), Qt::Key_Tab);
    EXPECT_EQ(list.GetEditRow(), 1);
    // Tab stays in the row when it wraps; only the column goes back to 0.
    EXPECT_EQ(list.GetEditColumn(), 0);   // after the last column, the first
    QTest::keyClick(ShownEditor(list), Qt::Key_Tab);
    EXPECT_EQ(list.GetEditColumn(), 1);
    QTest::keyClick(ShownEditor(list), Qt::Key_Up);
    EXPECT_EQ(list.GetEditRow(), 0);
    QTest::keyClick(ShownEditor(list), Qt::Key_Up);
    EXPECT_EQ(list.GetEditRow(), 0);      // nothing above the first row
    QTest::keyClick(ShownEditor(list), Qt::Key_Down);
    QTest::keyClick(ShownEditor(list), Qt::Key_Down);
    // From row 0 the first two presses reach row 2 and this third one has nowhere to go.
    QTest::keyClick(ShownEditor(list), Qt::Key_Down);
    EXPECT_EQ(list.GetEditRow(), 2);      // nothing below the last
    EXPECT_EQ(ShownEditor(list)->text(), QString("20"));
    // Moving the editor ends an edit each time, but no text was changed, so the parent hears
    // nothing.
    EXPECT_TRUE(parent.messages.empty());
}

TEST_F(EditListCtrlTest, DeletingTheEditedRowDropsTheEdit)
{
    ClickCell(list, 1, 0);
    ClickCell(list, 1, 0);
    QTest::keyClicks(ShownEditor(list), "lost");
    EXPECT_TRUE(list.DeleteRow(1, true));
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"row 0", "row 2"}));
    // The selection passes to the row that moves up into index 1, and the typed "lost" is neither
    // stored nor reported.
    EXPECT_EQ(list.FindNextRow(kRowSelected, -1), 1);
    EXPECT_TRUE(parent.messages.empty());
}

TEST_F(EditListCtrlTest, RowStateMasks)
{
    list.SetRowState(0, kRowSelected | kRowChecked);
    list.SetRowState(2, kRowSelected);
    EXPECT_EQ(list.CountRows(kRowsAny), 3);
    EXPECT_EQ(list.CountRows(kRowSelected), 2);
    // The masks combine as "and": rows 0 and 2 are selected, but row 0 is also checked, which
    // leaves one.
    EXPECT_EQ(list.CountRows(kRowSelected | kRowNotChecked), 1);
    // The search begins after the given row, so -1 starts at the top and a start at row 2 finds
    // nothing more.
    EXPECT_EQ(list.FindNextRow(kRowSelected, 0), 2);
    EXPECT_EQ(list.FindNextRow(kRowSelected, 2), -1);
    // The first mask picks the rows and the second gives their new state. Row 0 loses both marks,
    // so the deletion below removes only row 2.
    list.SetAllRowsState(kRowChecked, kRowNotSelected | kRowNotChecked);
    EXPECT_EQ(list.CountRows(kRowChecked), 0);
    EXPECT_EQ(list.DeleteRows(kRowSelected), 1);
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"row 0", "row 1"}));
}

TEST_F(EditListCtrlTest, SpaceIsSwallowedOutsideAnEdit)
{
    ClickCell(list, 0, 0);
    // In a Qt item view Ctrl+Space can toggle the selection of the current row; row 0 staying
    // selected shows that the key had no such effect.
    QTest::keyClick(list.GetWidget(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(list.FindNextRow(kRowSelected, -1), 0);
}

}  // namespace
