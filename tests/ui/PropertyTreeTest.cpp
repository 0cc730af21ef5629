/*
 * Drives the property grid with real mouse and key events and checks what it tells its owner. The
 * fixture puts the grid in an Owner window, which records the notifications and can refuse them,
 * so a test sets up items, clears the recorded codes, acts, and then looks at codes, focus and
 * text. Layout and painting follow from queued events, so ProcessEvents or Shot has to run before
 * positions, label extents or pixels are read. The editor tests build on the same fixture and
 * follow a value from activation through typing to commit.
 */
#include "ui/PropertyButtonItem.h"
#include "ui/PropertyComboBoxItem.h"
#include "ui/PropertyEditItem.h"
#include "ui/PropertyGrid.h"
#include "ui/PropertyImageComboItem.h"
#include "ui/PropertyListItem.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/gui/QtFont.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// The window that hears the tree: records every code, refuses those asked.
class Owner : public CWnd, public CPropertyTreeOwner {
public:
    // A result of 1 refuses the action and 0 lets it go on. The code is recorded before the
    // answer, so Heard is also true for a refused notification.
    intptr_t OnPropertyTreeNotify(const PropertyTreeNotify& notify) override
    {
        codes.push_back(notify.code);
        return refused.count(notify.code) ? 1 : 0;
    }
    bool Heard(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

    std::vector<int> codes;
    std::set<int> refused;
};

// A command target that records the ids it ran.
class Target : public CWnd {
public:
    // Answers false although the id was recorded; a button item hands this answer on through
    // GetLastAnswer.
    bool OnCmdMsg(UINT id) override
    {
        ran.push_back(id);
        return false;
    }
    std::vector<UINT> ran;
};

class PropertyTreeTest : public WidgetTest {
protected:
    void SetUp() override
    {
        owner.CreateChild(nullptr, 0, CRect{0, 0, 320, 240});
        // The owner is both the grid's parent and the window it notifies. The events are processed
        // so that a test starts with a finished layout.
        grid.Create(&owner, 1046, CRect{0, 0, 320, 240}, 0x18);
        grid.SetNotifyWindow(true, &owner);
        ProcessEvents();
    }

    QWidget& List() const { return *grid.GetListWindow()->GetWidget(); }
    // The point of the item's row, x from the list's left.
    QPoint RowPoint(const CPropertyItem& item, int x) const
    {
        // Item positions count from the top of the whole tree, mouse points from the top of the
        // visible list. An item at 400 with a height of 20 in a list scrolled by 380 is clicked at
        // 400 - 380 + 10 = 30.
        return QPoint(x, item.GetPosition().y - grid.GetScrollOrigin() + item.GetHeight() / 2);
    }
    // Pending layout is finished before the picture is taken. Grabbing also makes the rows paint,
    // which is what fills in their label extents.
    QImage Shot() const
    {
        ProcessEvents();
        return List().grab().toImage();
    }
    // Adds an item without a key, so it can be reached only by the returned pointer. The grid owns
    // the item, and the pointer ends with it.
    CPropertyItem* AddPlain(CPropertyItem* parent, const char* label)
    {
        return grid.AddItem(std::make_unique<CPropertyItem>(), parent, nullptr, label, nullptr);
    }

    // Declared before the grid, so the grid is destroyed while its parent and listener still
    // exists.
    Owner owner;
    CPropertyGrid grid;
};

TEST_F(PropertyTreeTest, DividerDragStopsAt41AndAtTheClientWidthLess25)
{
    CPropertyItem* category = grid.AddCategory("Geometry");
    CPropertyItem* item = AddPlain(category, "Length");
    grid.ExpandAll();
    ProcessEvents();
    CRect client;
    grid.GetListWindow()->GetClientRect(client);

    // The drag has to begin exactly on the column's edge to take hold of the divider. Moving to 10
    // asks for less than the least width and ends at 41.
    QTest::mousePress(&List(), Qt::LeftButton, {}, RowPoint(*item, grid.GetColumnWidth()));
    QTest::mouseMove(&List(), RowPoint(*item, 10));
    QTest::mouseRelease(&List(), Qt::LeftButton, {}, RowPoint(*item, 10));
    EXPECT_EQ(grid.GetColumnWidth(), 41);

    QTest::mousePress(&List(), Qt::LeftButton, {}, RowPoint(*item, 41));
    // Asks for nearly the full width. The limit leaves 25 pixels for the values: a client 300 wide
    // would stop the divider at 275.
    QTest::mouseMove(&List(), RowPoint(*item, client.right - 2));
    QTest::mouseRelease(&List(), Qt::LeftButton, {}, RowPoint(*item, client.right - 2));
    EXPECT_EQ(grid.GetColumnWidth(), client.Width() - 25);
    EXPECT_TRUE(owner.Heard(kPropertyDividerDrag));

    // A refused drag leaves the column.
    owner.refused = {kPropertyDividerDrag};
    // The owner now refuses the divider's notification, so pressing on the edge and letting go at
    // 60 must leave the width as it was.
    const int before = grid.GetColumnWidth();
    QTest::mousePress(&List(), Qt::LeftButton, {}, RowPoint(*item, before));
    QTest::mouseRelease(&List(), Qt::LeftButton, {}, RowPoint(*item, 60));
    EXPECT_EQ(grid.GetColumnWidth(), before);
}

TEST_F(PropertyTreeTest, IdsCountFromOneInANewTreeAndFromTwoAfterRemovingAll)
{
    EXPECT_EQ(grid.AddCategory("First")->GetId(), 1);
    // No item has the key "x", so FindItem answers null and the item is added without a parent.
    AddPlain(grid.FindItem("x"), "Second");
    grid.RemoveAllItems();
    EXPECT_TRUE(owner.Heard(kPropertyDeleting));
    EXPECT_TRUE(grid.GetLaidOutItems().empty());
    // The count starts again after the removal, but at 2: the new category does not get the 3 that
    // would follow two items, nor the 1 of a fresh tree.
    EXPECT_EQ(grid.AddCategory("Again")->GetId(), 2);
}

TEST_F(PropertyTreeTest, ARefusedExpandChangesTheItemNeitherByBoxNorByArrows)
{
    CPropertyItem* category = grid.AddCategory("Pen");
    CPropertyItem* parent = AddPlain(category, "Colour");
    AddPlain(parent, "Red");
    // Opened by call before the refusal is in force, so that the Colour row is in view for the
    // clicks.
    category->Expand(true);
    grid.UpdateAndRedraw();
    ProcessEvents();
    owner.refused = {kPropertyExpanding};

    // A point inside the expand box. The list is not scrolled here, so the item's own coordinates
    // serve as mouse coordinates.
    const QPoint box(8, parent->GetExpandBox().top + 4);
    QTest::mouseClick(&List(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(parent->IsExpanded());

    // At x 60 the click misses the box and only gives the row the focus, which the arrow keys
    // need.
    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*parent, 60));
    ASSERT_EQ(grid.GetFocusedItem(), parent);
    QTest::keyClick(&List(), Qt::Key_Right);
    EXPECT_FALSE(parent->IsExpanded());
    // Right then only moves the focus: below the colour there is nothing shown.
    EXPECT_EQ(grid.GetFocusedItem(), parent);
    // The item is closed already, so Left has nothing to collapse and moves the focus up to the
    // category.
    QTest::keyClick(&List(), Qt::Key_Left);
    EXPECT_FALSE(parent->IsExpanded());
    EXPECT_EQ(grid.GetFocusedItem(), category);

    owner.refused.clear();
    // The same click as before, now allowed: it shows that the refusal, and not a missed box, kept
    // the item closed.
    QTest::mouseClick(&List(), Qt::LeftButton, {}, box);
    EXPECT_TRUE(parent->IsExpanded());
}

TEST_F(PropertyTreeTest, CollapsingTheFocusedItemsCategoryClearsTheFocus)
{
    CPropertyItem* category = grid.AddCategory("Pen");
    CPropertyItem* item = AddPlain(category, "Width");
    grid.ExpandAll();
    ProcessEvents();
    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*item, 40));
    ASSERT_EQ(grid.GetFocusedItem(), item);
    // Cleared after the click that set the focus, as that click reports a focus change too and
    // would hide a missing one below.
    owner.codes.clear();
    // Closing the category hides the focused row. The focus must not stay on an item out of view,
    // and the owner has to hear of the change.
    QTest::mouseClick(&List(), Qt::LeftButton, {}, QPoint(8, category->GetExpandBox().top + 4));
    EXPECT_EQ(grid.GetFocusedItem(), nullptr);
    EXPECT_TRUE(owner.Heard(kPropertyFocusChanged));
}

TEST_F(PropertyTreeTest, EveryRowIsLaidOutAndOnlyTheRowsInViewArePainted)
{
    CPropertyItem* category = grid.AddCategory("Many");
    std::vector<CPropertyItem*> items;
    for (int i = 0; i < 200; ++i)
        items.push_back(AddPlain(category, CString::Formatted("Row %d", i)));
    grid.ExpandAll();
    ProcessEvents();
    Shot();
    CPropertyItem* last = items.back();
    // The category and 200 items make 201 rows, so the last one starts 200 row heights down. Its
    // position is known although it is far below the view.
    EXPECT_EQ(last->GetPosition().y, 201 * CPropertyItem::kDefaultHeight - CPropertyItem::kDefaultHeight);
    EXPECT_EQ(grid.FindItemAt(last->GetPosition().y + 3), last);
    // Out of view: placed, but its label was never drawn.
    EXPECT_TRUE(last->GetLabelExtent().IsRectEmpty());
    EXPECT_FALSE(items.front()->GetLabelExtent().IsRectEmpty());

    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*items.front(), 40));
    // End puts the focus on the last row and scrolls it into view; only the painting in the next
    // Shot gives its label an extent.
    QTest::keyClick(&List(), Qt::Key_End);
    EXPECT_EQ(grid.GetFocusedItem(), last);
    EXPECT_GT(grid.GetScrollOrigin(), 0);
    Shot();
    EXPECT_FALSE(last->GetLabelExtent().IsRectEmpty());
}

TEST_F(PropertyTreeTest, EllipsisTextsAreEachTheirOwn)
{
    // The bitmap only gives the device context something to draw on; the text is measured and
    // never painted, so 10 x 10 is enough.
    CBitmap bitmap(10, 10);
    CMemoryDC dc(bitmap);
    dc.SelectObject(CPropertyTree::GetNormalFont());
    const CString first = MakeEllipsisText(dc, "A label far too long for its row", 60, 0);
    // Made while the first text is still held. If both shared one buffer, the first would now read
    // "Another".
    const CString second = MakeEllipsisText(dc, "Another label too long as well", 60, 0);
    EXPECT_TRUE(first.view().starts_with("A label"));
    EXPECT_TRUE(first.view().ends_with("..."));
    EXPECT_TRUE(second.view().starts_with("Another"));
    // The limit of 60 pixels includes the three dots. A text that fits comes back unchanged,
    // without dots.
    EXPECT_LE(dc.GetTextExtent(first).cx, 60);
    EXPECT_EQ(MakeEllipsisText(dc, "Short", 60, 0), CString("Short"));
}

TEST_F(PropertyTreeTest, CategoriesArePaintedInTheGridsColoursEnabledOrNot)
{
    CPropertyItem* category = grid.AddCategory("Geometry");
    // Well to the right of the label and 5 pixels above the row's middle, so that the pixel read
    // is the band and not a letter or a line.
    const QPoint inBand = RowPoint(*category, 200) + QPoint(0, -5);
    QImage image = Shot();
    EXPECT_EQ(image.pixelColor(inBand), QColor(0, 90, 132));
    grid.EnableWindow(false);
    image = Shot();
    EXPECT_EQ(image.pixelColor(inBand), QColor(0, 90, 132));
}

class PropertyEditorTest : public PropertyTreeTest {
protected:
    // Adds one edit item with the key "v" to a category of its own, opens the tree so that the row
    // is in view, and only then creates the editor window with the given flags.
    CPropertyEditItem* AddEdit(UINT flags)
    {
        CPropertyItem* category = grid.AddCategory("Values");
        auto* edit = grid.AddItem(std::make_unique<CPropertyEditItem>(), category, "v", "Value", "A value");
        grid.ExpandAll();
        edit->CreateEditor(flags);
        ProcessEvents();
        return edit;
    }
    // For single-line editors only. A multi-line one has a QPlainTextEdit, for which this cast
    // gives null.
    QLineEdit& Box(CPropertyEditItem& edit) const { return *qobject_cast<QLineEdit*>(edit.GetWidget()); }
    // x 250 lies in the value column of the 320 pixel grid. A click there activates the item's
    // editor, while one at about 40 only selects the row.
    void ClickValue(CPropertyItem& item) { QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(item, 250)); }
};

TEST_F(PropertyEditorTest, ARealNumberBoxTakesOneMinusAtTheStartAndOnePoint)
{
    CPropertyEditItem* edit = AddEdit(CPropertyEditItem::kRealNumber);
    ClickValue(*edit);
    ASSERT_TRUE(Box(*edit).isVisible());
    // The cases build on each other: each text is what the box holds after all the keys so far.
    // The second minus, the second point and the letter leave it unchanged, and the result is
    // "-1.5".
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {{"-", "-"}, {"-", "-"}, {"1", "-1"}, {".", "-1."}, {".", "-1."}, {"5", "-1.5"}, {"x", "-1.5"}};
    for (const auto& c : cases) {
        QTest::keyClicks(&Box(*edit), c.typed);
        EXPECT_EQ(Box(*edit).text().toStdString(), c.text) << "after " << c.typed;
    }
    // A minus after the first character is refused even without one in the text.
    Box(*edit).setText("12");
    // Between the 1 and the 2, where a minus could only make "1-2".
    Box(*edit).setCursorPosition(1);
    QTest::keyClicks(&Box(*edit), "-");
    EXPECT_EQ(Box(*edit).text().toStdString(), "12");
}

TEST_F(PropertyEditorTest, EscapeRestoresTheActivationTextAndStillCommits)
{
    CPropertyEditItem* edit = AddEdit(CPropertyEditItem::kRealNumber);
    edit->SetDoubleText(12.0, 0);
    ClickValue(*edit);
    // Activation selects the whole text, so typing replaces it: the box holds "34" and not "1234".
    QTest::keyClicks(&Box(*edit), "34");
    EXPECT_EQ(Box(*edit).text().toStdString(), "34");
    owner.codes.clear();
    // Escape puts back the 12 the box held when it was activated, hides the box and still sends
    // the commit. An owner therefore hears a commit even when the value is unchanged.
    QTest::keyClick(&Box(*edit), Qt::Key_Escape);
    EXPECT_EQ(edit->GetWindowText(), CString("12"));
    EXPECT_TRUE(owner.Heard(kPropertyCommitted));
    EXPECT_FALSE(Box(*edit).isVisible());
    double value = -1;
    EXPECT_TRUE(edit->GetDoubleValue(value));
    EXPECT_EQ(value, 12.0);
}

TEST_F(PropertyEditorTest, EnterCommitsOncePerActivation)
{
    CPropertyEditItem* edit = AddEdit(0);
    ClickValue(*edit);
    QTest::keyClicks(&Box(*edit), "Spar");
    owner.codes.clear();
    QTest::keyClick(&Box(*edit), Qt::Key_Return);
    // The click on the label comes after Return has already committed and must not send a second
    // commit for the same activation.
    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*edit, 40));
    EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), kPropertyCommitted), 1);
    EXPECT_EQ(edit->GetWindowText(), CString("Spar"));
    double value = 5;
    // A text that is no number answers false and also sets the caller's variable to 0, so the 5
    // from before is lost. A caller has to test the answer and not the value.
    EXPECT_FALSE(edit->GetDoubleValue(value));
    EXPECT_EQ(value, 0.0);
}

TEST_F(PropertyEditorTest, DoubleTextWithTwoDecimalsShowsOnePointFifty)
{
    CPropertyEditItem* edit = AddEdit(CPropertyEditItem::kRealNumber);
    edit->SetDoubleText(1.5, 2);
    EXPECT_EQ(edit->GetWindowText(), CString("1.50"));
    // Painted by the row while the box is hidden: dark text in the value column.
    const QImage image = Shot();
    const CRect value = edit->GetValueRect();
    int dark = 0;
    for (int x = value.left; x < value.left + 30; ++x)
        for (int y = value.top; y < value.bottom; ++y)
            dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    // A count of dark pixels and not an exact picture, since the shape and smoothing of the
    // letters vary with the fonts installed.
    EXPECT_GT(dark, 10);
}

TEST_F(PropertyEditorTest, ARefusedActivationLeavesTheBoxHidden)
{
    CPropertyEditItem* edit = AddEdit(0);
    owner.refused = {kPropertyActivating};
    ClickValue(*edit);
    EXPECT_FALSE(Box(*edit).isVisible());
    // The refusal stops only the editor. The row still takes the focus, so the two must not be
    // treated as one state.
    EXPECT_EQ(grid.GetFocusedItem(), edit);
}

TEST_F(PropertyTreeTest, GridKeysFindTheLastItemRegistered)
{
    CPropertyItem* category = grid.AddCategory("Keys");
    CPropertyItem* first = grid.AddItem(std::make_unique<CPropertyItem>(), category, "layer", "Layer", nullptr);
    // The same key again: both items stay in the tree, but the index now leads to the newer one.
    CPropertyItem* second = grid.AddItem(std::make_unique<CPropertyItem>(), category, "layer", "Layer", nullptr);
    CPropertyItem* zero = grid.AddItemIntKey(std::make_unique<CPropertyItem>(), category, 0, "Zero", nullptr);
    CPropertyItem* none = AddPlain(category, "None");
    EXPECT_EQ(grid.FindItem("layer"), second);
    EXPECT_EQ(first->GetTree(), &grid);
    // -1 means that an item has no number key. 0 is a key like the others, so a test for zero
    // would take this item for one without a key.
    EXPECT_EQ(grid.GetItemIntKey(none), -1);
    EXPECT_EQ(grid.GetItemIntKey(zero), 0);
    EXPECT_EQ(grid.FindItemIntKey(0), zero);
    grid.DeleteAllItems();
    EXPECT_EQ(grid.FindItem("layer"), nullptr);
}

TEST_F(PropertyTreeTest, DeletedItemsLeaveTheKeyIndex)
{
    CPropertyItem* category = grid.AddCategory("Keys");
    CPropertyItem* single = grid.AddItem(std::make_unique<CPropertyItem>(), category, "single", "Single", nullptr);
    CPropertyItem* parent = grid.AddItem(std::make_unique<CPropertyItem>(), category, "parent", "Parent", nullptr);
    grid.AddItemIntKey(std::make_unique<CPropertyItem>(), parent, 7, "Child", nullptr);
    CPropertyItem* kept = grid.AddItem(std::make_unique<CPropertyItem>(), category, "kept", "Kept", nullptr);

    // The index holds pointers to items. An entry left behind after the deletion would lead
    // FindItem to a destroyed item.
    grid.DeleteItem(single);
    EXPECT_EQ(grid.FindItem("single"), nullptr);
    // A subtree takes the keys below it along.
    grid.DeleteItem(parent);
    EXPECT_EQ(grid.FindItem("parent"), nullptr);
    EXPECT_EQ(grid.FindItemIntKey(7), nullptr);
    // Deleting its neighbours must not disturb an item's own entry, neither from key to item nor
    // from item to key.
    EXPECT_EQ(grid.FindItem("kept"), kept);
    EXPECT_EQ(grid.GetItemKey(kept), CString("kept"));

    // A key registered again after its item went finds the new one.
    CPropertyItem* again = grid.AddItem(std::make_unique<CPropertyItem>(), category, "single", "Again", nullptr);
    EXPECT_EQ(grid.FindItem("single"), again);
    // Removes the remaining items through their category, including the one registered again under
    // a used key.
    grid.DeleteItem(category);
    EXPECT_EQ(grid.FindItem("kept"), nullptr);
    EXPECT_EQ(grid.FindItem("single"), nullptr);
}

TEST_F(PropertyEditorTest, AMultiLineBoxIs75HighPaintsItsLinesFromTheTopAndEnterCommitsWithoutABreak)
{
    CPropertyEditItem* note = AddEdit(CPropertyEditItem::kMultiLine);
    EXPECT_EQ(note->GetHeight(), CPropertyEditItem::kMultiLineHeight);
    ASSERT_TRUE(note->IsMultiLine());
    auto& box = *qobject_cast<QPlainTextEdit*>(note->GetWidget());
    note->SetWindowText("Rib\nSpar");
    grid.UpdateAndRedraw();
    const CRect value = note->GetValueRect();
    const QImage image = Shot();
    // Dark text in the first two line bands, nothing in the bottom half.
    const auto darkIn = [&](int top, int bottom) {
        // Counts the dark pixels between two heights in the first 40 columns of the value, where
        // short lines begin.
        int dark = 0;
        for (int x = value.left; x < value.left + 40; ++x)
            for (int y = top; y < bottom; ++y)
                dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        return dark;
    };
    // Bands of 14 pixels suit the 11 pixel font. Two lines end 28 below the top, so everything
    // from 40 down to the bottom of the 75 pixel row must be empty. Text centred in the row would
    // fail here.
    const int line = value.top + 14;
    EXPECT_GT(darkIn(value.top, line), 5);
    EXPECT_GT(darkIn(line, line + 14), 5);
    EXPECT_EQ(darkIn(value.top + 40, value.bottom), 0);

    ClickValue(*note);
    ASSERT_TRUE(box.isVisible());
    // Takes the caret to the very end and drops any selection, so that the typing adds to the last
    // line instead of replacing text.
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&box, " 3");
    owner.codes.clear();
    // Return commits as in a single-line box. The text compared below still has just the one break
    // it was given.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_TRUE(owner.Heard(kPropertyCommitted));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(note->GetWindowText(), CString("Rib\nSpar 3"));
}

TEST_F(PropertyEditorTest, EveryEditorWindowTakesTheTreesNormalFont)
{
    CPropertyItem* category = grid.AddCategory("All");
    auto* edit = grid.AddItem(std::make_unique<CPropertyEditItem>(), category, "e", "Edit", nullptr);
    auto* lines = grid.AddItem(std::make_unique<CPropertyEditItem>(), category, "m", "Lines", nullptr);
    auto* combo = grid.AddItem(std::make_unique<CPropertyComboBoxItem>(), category, "c", "Combo", nullptr);
    auto* image = grid.AddItem(std::make_unique<CPropertyImageComboItem>(), category, "i", "Image", nullptr);
    auto* button = grid.AddItem(std::make_unique<CPropertyButtonItem>(), category, "b", "Button", nullptr);
    auto* list = grid.AddItem(std::make_unique<CPropertyListItem>(), category, "l", "List", nullptr);
    grid.ExpandAll();
    ASSERT_TRUE(edit->CreateEditor(0));
    ASSERT_TRUE(lines->CreateEditor(CPropertyEditItem::kMultiLine));
    ASSERT_TRUE(combo->CreateEditor());
    ASSERT_TRUE(image->CreateEditor());
    ASSERT_TRUE(button->CreateButton(0));
    ASSERT_TRUE(list->CreateList(0));
    // The expected font is taken from the tree itself, with its size in pixels. pixelSize answers
    // -1 for a font sized in points, so an editor left with such a default font fails the check.
    const QFont normal = ToQFont(CPropertyTree::GetNormalFont());
    ASSERT_EQ(normal.pixelSize(), 11);
    // The items are windows of different classes, seen here through their common base. The
    // widget's class name in the message tells which of them failed.
    for (const CWnd* window : std::initializer_list<const CWnd*>{edit, lines, combo, image, button, list}) {
        const QFont font = window->GetWidget()->font();
        EXPECT_EQ(font.pixelSize(), 11) << window->GetWidget()->metaObject()->className();
        EXPECT_EQ(font.family(), normal.family()) << window->GetWidget()->metaObject()->className();
        EXPECT_EQ(font.weight(), QFont::Normal);
    }
}

TEST_F(PropertyEditorTest, OpeningAComboListNeitherCommitsNorHidesTheCombo)
{
    CPropertyItem* category = grid.AddCategory("Layers");
    auto* layer = grid.AddItem(std::make_unique<CPropertyComboBoxItem>(), category, "layer", "Layer", nullptr);
    grid.ExpandAll();
    ASSERT_TRUE(layer->CreateEditor());
    for (const char* text : {"0", "Ribs", "Spars"})
        layer->AddString(text);
    ClickValue(*layer);
    ProcessEvents();
    QComboBox& box = *qobject_cast<QComboBox*>(layer->GetWidget());
    ASSERT_TRUE(box.hasFocus());
    owner.codes.clear();
    // The open list is a window of its own and takes the focus from the combo. That must not count
    // as leaving the row, or the combo would be hidden under its own list.
    box.showPopup();
    ProcessEvents();
    EXPECT_TRUE(box.view()->window()->isVisible());
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(owner.Heard(kPropertyCommitted));

    // Choosing a row commits once and hides the combo.
    QTest::keyClick(box.view(), Qt::Key_Down);
    QTest::keyClick(box.view(), Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(layer->GetCurSel(), 1);
    // Choosing closes the list and ends the editing; the two together may send only one commit.
    EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), kPropertyCommitted), 1);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(PropertyEditorTest, AnActivatedComboOpensAListAsHighAsItsDropHeight)
{
    CPropertyItem* category = grid.AddCategory("Layers");
    auto* layer = grid.AddItem(std::make_unique<CPropertyImageComboItem>(), category, "layer", "Layer", nullptr);
    grid.ExpandAll();
    ASSERT_TRUE(layer->CreateEditor());
    for (int i = 0; i < 12; ++i)
        layer->AddString(CString::Formatted("Layer %d", i));
    QComboBox& box = *qobject_cast<QComboBox*>(layer->GetWidget());
    const int allRows = 12 * CComboBoxSuper::kRowHeight;
    // The default, a smaller and a larger height than the rows need.
    for (const int dropHeight : {0, 60, 1000}) {
        if (dropHeight)
            layer->SetDropHeight(dropHeight);
        const int wanted = dropHeight ? dropHeight : 100;
        ClickValue(*layer);
        ProcessEvents();
        ASSERT_TRUE(box.isVisible());
        box.showPopup();
        QWidget& open = *box.view()->window();
        // The style may slide the list open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return open.isVisible(); }, 2000)) << "drop height " << wanted;
        // An upper limit only, as a list with few rows may be lower than the height allowed.
        EXPECT_LE(open.height(), wanted) << "drop height " << wanted;
        // Both sides are yes or no: all twelve rows fit in the view exactly when the height
        // allowed is greater than they need. At 1000 the list must not need scrolling, at 60 it
        // must.
        EXPECT_EQ(box.view()->viewport()->height() >= allRows, wanted > allRows) << "drop height " << wanted;
        box.hidePopup();
        // Moves the focus to the category, which ends the activation, so that the next round opens
        // the combo anew with its new height.
        QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*category, 40));
    }
}

TEST_F(PropertyEditorTest, AnImageComboPaintsItsChosenRowAsTheListDrawsItInTheValueColour)
{
    CPropertyItem* category = grid.AddCategory("Pen");
    auto loose = std::make_unique<CPropertyImageComboItem>();
    // An item that is in no tree yet cannot make its editor; it has to be added first. Once it has
    // an editor, a second call is refused as well.
    EXPECT_FALSE(loose->CreateEditor());
    auto* pen = grid.AddItem(std::move(loose), category, "pen", "Pen", nullptr);
    EXPECT_EQ(pen->GetKind(), kPropertyImageCombo);
    grid.ExpandAll();
    ASSERT_TRUE(pen->CreateEditor());
    EXPECT_FALSE(pen->CreateEditor());
    pen->SetRowHeight(24);
    for (const char* text : {"Thin", "Thick"})
        pen->AddString(text);
    pen->SetColumnCount(2);
    pen->SetColumnWidth(0, 40);
    pen->GetItemRecord(1)->columnTexts[1] = "0.50";
    // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red. It colours the row in the
    // open list, but the value painted in the grid must not show it.
    pen->SetItemTextColor(1, COLORREF(0x0000FF));
    const CRect value = pen->GetValueRect();
    // Counts the pixels of the value rectangle that meet a condition, so one picture can be tested
    // for several colours.
    const auto count = [&](const QImage& image, auto&& wanted) {
        int found = 0;
        for (int x = value.left; x < value.right; ++x)
            for (int y = value.top; y < value.bottom; ++y)
                found += wanted(image.pixelColor(x, y)) ? 1 : 0;
        return found;
    };
    const auto columnLine = [](const QColor& c) { return c == QColor(0xC0, 0xC0, 0xC0); };
    const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; };
    const auto dark = [](const QColor& c) { return c.lightness() < 100; };

    // No row chosen: the plain text, no columns.
    pen->SetCurSel(-1);
    grid.UpdateAndRedraw();
    EXPECT_EQ(count(Shot(), columnLine), 0);

    pen->SetCurSel(1);
    grid.UpdateAndRedraw();
    const QImage chosen = Shot();
    // The line between the columns is one pixel wide and runs down the value, so it gives about as
    // many pixels as the value is high. This is how the picture shows that the row was painted in
    // columns.
    EXPECT_GE(count(chosen, columnLine), value.Height() - 1);
    EXPECT_GT(count(chosen, dark), 10);
    EXPECT_EQ(count(chosen, red), 0);
    EXPECT_EQ(pen->GetItemRecord(1)->textColor, COLORREF(0x0000FF));

    // Choosing a row in the open list commits it.
    ClickValue(*pen);
    ASSERT_TRUE(pen->IsWindowVisible());
    owner.codes.clear();
    QComboBox& box = *qobject_cast<QComboBox*>(pen->GetWidget());
    // Up moves the choice from row 1 to row 0 with the list still closed. Return in the open list
    // then takes row 0 and commits.
    QTest::keyClick(&box, Qt::Key_Up);
    box.showPopup();
    QTest::keyClick(box.view(), Qt::Key_Return);
    EXPECT_EQ(pen->GetCurSel(), 0);
    EXPECT_TRUE(owner.Heard(kPropertyCommitted));
    EXPECT_FALSE(pen->IsWindowVisible());
}

TEST_F(PropertyEditorTest, AnImageCombosSelectionHeightHoldsWhenTheRowMovesIt)
{
    CPropertyItem* category = grid.AddCategory("Pen");
    auto* pen = grid.AddItem(std::make_unique<CPropertyImageComboItem>(), category, "pen", "Pen", nullptr);
    grid.ExpandAll();
    ASSERT_TRUE(pen->CreateEditor());
    pen->AddString("Thin");
    // Set before the activation, because activating and redrawing place the combo over its value
    // again and could put the row's own height back.
    pen->SetSelectionHeight(30);
    ClickValue(*pen);
    grid.UpdateAndRedraw();
    ProcessEvents();
    QComboBox& box = *qobject_cast<QComboBox*>(pen->GetWidget());
    ASSERT_TRUE(box.isVisible());
    EXPECT_GT(box.height(), pen->GetValueRect().Height());
    QStyleOptionComboBox option;
    // The style needs the box's present size and state to work out its parts. The edit field
    // inside the frame must be 30 high, while the whole box is taller.
    option.initFrom(&box);
    EXPECT_EQ(box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box).height(),
              30);
}

TEST_F(PropertyEditorTest, AListStaysOverItsValueWhileShownAndAClickRunsItsCommand)
{
    CPropertyItem* category = grid.AddCategory("Points");
    auto loose = std::make_unique<CPropertyListItem>();
    EXPECT_FALSE(loose->CreateList(5));
    auto* points = grid.AddItem(std::move(loose), category, "points", "Points", nullptr);
    points->SetHeight(90);
    grid.ExpandAll();
    ASSERT_TRUE(points->CreateList(5));
    // A second list is refused, and the item keeps the 5 of the first call as its owner value.
    EXPECT_FALSE(points->CreateList(6));
    EXPECT_EQ(points->GetKind(), kPropertyList);
    EXPECT_EQ(points->GetOwnerValue(), 5);
    points->InsertColumn(0, "x", LVCFMT_LEFT, 40);
    points->InsertColumn(1, "y", LVCFMT_LEFT, 40);
    for (const char* x : {"0", "10", "20"})
        points->InsertItem(points->GetItemCount(), x);
    grid.UpdateAndRedraw();
    ProcessEvents();

    auto& view = *qobject_cast<QTableView*>(points->GetWidget());
    EXPECT_TRUE(view.isVisible());
    // The view lies directly in the list window, so its geometry and the item's value rectangle
    // use the same coordinates and can be compared as they are.
    EXPECT_EQ(view.geometry(), QRect(points->GetValueRect().left, points->GetValueRect().top,
                                     points->GetValueRect().Width(), points->GetValueRect().Height()));
    EXPECT_TRUE(points->HasGridLines());
    EXPECT_FALSE(points->HasButtonHeader());

    Target target;
    target.CreateChild(nullptr, 0, CRect{0, 0, 10, 10}, false);
    points->SetCommand(&target, 777);
    // The middle of a row's first cell, in the coordinates of the view's viewport. The clicks
    // therefore go to the viewport and not to the view.
    const auto cell = [&](int row) { return view.visualRect(view.model()->index(row, 0)).center(); };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell(0));
    // Ctrl would add to the choice in a list with multiple selection. Here row 0 is dropped and
    // only row 2 stays chosen, and the command runs for each of the two clicks.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, cell(2));
    EXPECT_EQ(points->GetItemState(0) & LVIS_SELECTED, 0u);
    EXPECT_EQ(points->GetItemState(2) & LVIS_SELECTED, UINT(LVIS_SELECTED));
    EXPECT_EQ(target.ran, (std::vector<UINT>{777, 777}));

    // Without a target a click answers 1 and runs nothing.
    points->SetCommand(nullptr, 778);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell(1));
    EXPECT_TRUE(points->GetLastAnswer());
    // Still the two runs from before: 778 has reached nobody.
    EXPECT_EQ(target.ran.size(), 2u);

    // Collapsing the category hides it; moving the focus away commits it.
    QTest::mouseClick(&List(), Qt::LeftButton, {}, QPoint(8, category->GetExpandBox().top + 4));
    EXPECT_FALSE(view.isVisible());
}

TEST_F(PropertyEditorTest, AButtonWithoutATargetAnswersOneAndWithOneRunsItsCommand)
{
    CPropertyItem* category = grid.AddCategory("More");
    auto* more = grid.AddItem(std::make_unique<CPropertyButtonItem>(), category, "more", "Points", nullptr);
    grid.ExpandAll();
    ASSERT_TRUE(more->CreateButton(3));
    ProcessEvents();
    QWidget& button = *more->GetWidget();
    // With no target set the click has nothing to run, and the answer is true.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(more->GetLastAnswer());
    Target target;
    target.CreateChild(nullptr, 0, CRect{0, 0, 10, 10}, false);
    more->SetCommand(&target, 901);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(target.ran, std::vector<UINT>{901});
    // The target ran 901 and returned false, and that is now the last answer in place of the
    // earlier true.
    EXPECT_FALSE(more->GetLastAnswer());
}

// As a user meets it: values typed and chosen, then the window looked at
// (saved under VELMORA_SHOT_DIR when set).
TEST_F(PropertyEditorTest, TheGridAfterChangingValuesAsAUserSeesIt)
{
    grid.SetWindowText("Object properties");
    CPropertyItem* general = grid.AddCategory("General");
    auto* layer = grid.AddItem(std::make_unique<CPropertyComboBoxItem>(), general, "layer", "Layer", "The layer");
    auto* name = grid.AddItem(std::make_unique<CPropertyEditItem>(), general, "name", "Name", "The name");
    CPropertyItem* geometry = grid.AddCategory("Geometry");
    auto* length = grid.AddItem(std::make_unique<CPropertyEditItem>(), geometry, "len", "Length", "Length in mm");
    auto* angle = grid.AddItem(std::make_unique<CPropertyEditItem>(), geometry, "ang", "Angle", "Degrees");
    auto* more = grid.AddItem(std::make_unique<CPropertyButtonItem>(), geometry, "more", "Points", "Edit the points");
    grid.ExpandAll();
    layer->CreateEditor();
    for (const char* text : {"0", "Ribs", "Spars"})
        layer->AddString(text);
    layer->SetCurSel(0);
    name->CreateEditor(0);
    length->CreateEditor(CPropertyEditItem::kRealNumber);
    angle->CreateEditor(CPropertyEditItem::kRealNumber);
    more->CreateButton(1);
    more->SetWindowText("...");
    // Two decimals show this as 120.00. Typing replaces the whole text later, as activation
    // selects it.
    length->SetDoubleText(120, 2);
    angle->SetDoubleText(0, 1);
    ProcessEvents();

    ClickValue(*name);
    QTest::keyClicks(&Box(*name), "Rib 3");
    QTest::keyClick(&Box(*name), Qt::Key_Return);
    ClickValue(*length);
    QTest::keyClicks(&Box(*length), "-42.5");
    QTest::keyClick(&Box(*length), Qt::Key_Return);
    ClickValue(*layer);
    layer->SetCurSel(2);
    // The row was set by a call and not picked in the list, so the commit is asked for by hand.
    layer->CommitChanges();
    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*angle, 40));
    double value = 0;
    EXPECT_TRUE(length->GetDoubleValue(value));
    // An exact comparison is fine here, since -42.5 has an exact binary form.
    EXPECT_EQ(value, -42.5);
    EXPECT_EQ(name->GetWindowText(), CString("Rib 3"));
    // Three values, and the button, which commits when first deselected.
    EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), kPropertyCommitted), 4);
    ProcessEvents();
    // Taken from the owner's window, so the picture shows the whole grid and not only its list.
    const QImage shot = owner.GetWidget()->grab().toImage();
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/34-property-grid.png"));
    }
}

// The image combo, the multi-line box and the list as a user meets them
// (saved under VELMORA_SHOT_DIR when set).
TEST_F(PropertyEditorTest, TheImageComboNoteAndListAsAUserSeesThem)
{
    CPropertyItem* pen = grid.AddCategory("Pen");
    auto* weight = grid.AddItem(std::make_unique<CPropertyImageComboItem>(), pen, "w", "Weight", "Line weight");
    auto* note = grid.AddItem(std::make_unique<CPropertyEditItem>(), pen, "n", "Note", "A note");
    auto* points = grid.AddItem(std::make_unique<CPropertyListItem>(), pen, "p", "Points", "The points");
    // Given before the layout, so that the rows are placed with the list's full height from the
    // start.
    points->SetHeight(80);
    grid.ExpandAll();
    weight->CreateEditor();
    weight->SetColumnCount(2);
    weight->SetColumnWidth(0, 60);
    for (const char* text : {"Thin", "Medium", "Thick"})
        weight->AddString(text);
    weight->GetItemRecord(1)->columnTexts[1] = "0.35 mm";
    weight->SetCurSel(0);
    note->CreateEditor(CPropertyEditItem::kMultiLine);
    note->SetWindowText("Root rib\nbirch ply");
    points->CreateList(0);
    points->InsertColumn(0, "x", LVCFMT_LEFT, 60);
    points->InsertColumn(1, "y", LVCFMT_LEFT, 60);
    // InsertItem answers the new row's index, which SetItemText needs to fill the second column of
    // that same row.
    for (const char* x : {"0.0", "12.5", "25.0"})
        points->SetItemText(points->InsertItem(points->GetItemCount(), x), 1, "1.2");
    grid.UpdateAndRedraw();
    ProcessEvents();

    ClickValue(*weight);
    ProcessEvents();
    auto& box = *qobject_cast<QComboBox*>(weight->GetWidget());
    box.showPopup();
    // The combo starts at row 0, so one step down and Return choose "Medium" and commit it.
    QTest::keyClick(box.view(), Qt::Key_Down);
    QTest::keyClick(box.view(), Qt::Key_Return);
    ClickValue(*note);
    auto& lines = *qobject_cast<QPlainTextEdit*>(note->GetWidget());
    // Goes to the end first, so that ", 3 mm" is added to the second line and the text set above
    // is kept.
    QTest::keyClick(&lines, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&lines, ", 3 mm");
    QTest::keyClick(&lines, Qt::Key_Return);
    EXPECT_EQ(weight->GetCurSel(), 1);
    EXPECT_EQ(note->GetWindowText(), CString("Root rib\nbirch ply, 3 mm"));
    // Two values, and the list, which commits when first deselected.
    EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), kPropertyCommitted), 3);
    ProcessEvents();
    const QImage shot = owner.GetWidget()->grab().toImage();
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/34-property-editors.png"));
    }
}

}  // namespace
