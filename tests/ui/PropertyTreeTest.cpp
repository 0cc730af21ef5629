#include "ui/PropertyButtonItem.h"
#include "ui/PropertyComboBoxItem.h"
#include "ui/PropertyEditItem.h"
#include "ui/PropertyGrid.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <set>
#include <vector>

namespace {

// The window that hears the tree: records every code, refuses those asked.
class Owner : public CWnd, public CPropertyTreeOwner {
public:
    intptr_t OnPropertyTreeNotify(const PropertyTreeNotify& notify) override
    {
        codes.push_back(notify.code);
        return refused.count(notify.code) ? 1 : 0;
    }
    bool Heard(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

    std::vector<int> codes;
    std::set<int> refused;
};

class PropertyTreeTest : public WidgetTest {
protected:
    void SetUp() override
    {
        owner.CreateChild(nullptr, 0, CRect{0, 0, 320, 240});
        grid.Create(&owner, 1046, CRect{0, 0, 320, 240}, 0x18);
        grid.SetNotifyWindow(true, &owner);
        ProcessEvents();
    }

    QWidget& List() const { return *grid.GetListWindow()->GetWidget(); }
    // The point of the item's row, x from the list's left.
    QPoint RowPoint(const CPropertyItem& item, int x) const
    {
        return QPoint(x, item.GetPosition().y - grid.GetScrollOrigin() + item.GetHeight() / 2);
    }
    QImage Shot() const
    {
        ProcessEvents();
        return List().grab().toImage();
    }
    CPropertyItem* AddPlain(CPropertyItem* parent, const char* label)
    {
        return grid.AddItem(std::make_unique<CPropertyItem>(), parent, nullptr, label, nullptr);
    }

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

    QTest::mousePress(&List(), Qt::LeftButton, {}, RowPoint(*item, grid.GetColumnWidth()));
    QTest::mouseMove(&List(), RowPoint(*item, 10));
    QTest::mouseRelease(&List(), Qt::LeftButton, {}, RowPoint(*item, 10));
    EXPECT_EQ(grid.GetColumnWidth(), 41);

    QTest::mousePress(&List(), Qt::LeftButton, {}, RowPoint(*item, 41));
    QTest::mouseMove(&List(), RowPoint(*item, client.right - 2));
    QTest::mouseRelease(&List(), Qt::LeftButton, {}, RowPoint(*item, client.right - 2));
    EXPECT_EQ(grid.GetColumnWidth(), client.Width() - 25);
    EXPECT_TRUE(owner.Heard(kPropertyDividerDrag));

    // A refused drag leaves the column.
    owner.refused = {kPropertyDividerDrag};
    const int before = grid.GetColumnWidth();
    QTest::mousePress(&List(), Qt::LeftButton, {}, RowPoint(*item, before));
    QTest::mouseRelease(&List(), Qt::LeftButton, {}, RowPoint(*item, 60));
    EXPECT_EQ(grid.GetColumnWidth(), before);
}

TEST_F(PropertyTreeTest, IdsCountFromOneInANewTreeAndFromTwoAfterRemovingAll)
{
    EXPECT_EQ(grid.AddCategory("First")->GetId(), 1);
    AddPlain(grid.FindItem("x"), "Second");
    grid.RemoveAllItems();
    EXPECT_TRUE(owner.Heard(kPropertyDeleting));
    EXPECT_TRUE(grid.GetLaidOutItems().empty());
    EXPECT_EQ(grid.AddCategory("Again")->GetId(), 2);
}

TEST_F(PropertyTreeTest, ARefusedExpandChangesTheItemNeitherByBoxNorByArrows)
{
    CPropertyItem* category = grid.AddCategory("Pen");
    CPropertyItem* parent = AddPlain(category, "Colour");
    AddPlain(parent, "Red");
    category->Expand(true);
    grid.UpdateAndRedraw();
    ProcessEvents();
    owner.refused = {kPropertyExpanding};

    const QPoint box(8, parent->GetExpandBox().top + 4);
    QTest::mouseClick(&List(), Qt::LeftButton, {}, box);
    EXPECT_FALSE(parent->IsExpanded());

    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*parent, 60));
    ASSERT_EQ(grid.GetFocusedItem(), parent);
    QTest::keyClick(&List(), Qt::Key_Right);
    EXPECT_FALSE(parent->IsExpanded());
    // Right then only moves the focus: below the colour there is nothing shown.
    EXPECT_EQ(grid.GetFocusedItem(), parent);
    QTest::keyClick(&List(), Qt::Key_Left);
    EXPECT_FALSE(parent->IsExpanded());
    EXPECT_EQ(grid.GetFocusedItem(), category);

    owner.refused.clear();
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
    owner.codes.clear();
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
    EXPECT_EQ(last->GetPosition().y, 201 * CPropertyItem::kDefaultHeight - CPropertyItem::kDefaultHeight);
    EXPECT_EQ(grid.FindItemAt(last->GetPosition().y + 3), last);
    // Out of view: placed, but its label was never drawn.
    EXPECT_TRUE(last->GetLabelExtent().IsRectEmpty());
    EXPECT_FALSE(items.front()->GetLabelExtent().IsRectEmpty());

    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*items.front(), 40));
    QTest::keyClick(&List(), Qt::Key_End);
    EXPECT_EQ(grid.GetFocusedItem(), last);
    EXPECT_GT(grid.GetScrollOrigin(), 0);
    Shot();
    EXPECT_FALSE(last->GetLabelExtent().IsRectEmpty());
}

TEST_F(PropertyTreeTest, EllipsisTextsAreEachTheirOwn)
{
    CBitmap bitmap(10, 10);
    CMemoryDC dc(bitmap);
    dc.SelectObject(CPropertyTree::GetNormalFont());
    const CString first = MakeEllipsisText(dc, "A label far too long for its row", 60, 0);
    const CString second = MakeEllipsisText(dc, "Another label too long as well", 60, 0);
    EXPECT_TRUE(first.view().starts_with("A label"));
    EXPECT_TRUE(first.view().ends_with("..."));
    EXPECT_TRUE(second.view().starts_with("Another"));
    EXPECT_LE(dc.GetTextExtent(first).cx, 60);
    EXPECT_EQ(MakeEllipsisText(dc, "Short", 60, 0), CString("Short"));
}

TEST_F(PropertyTreeTest, CategoriesArePaintedInTheGridsColoursEnabledOrNot)
{
    CPropertyItem* category = grid.AddCategory("Geometry");
    const QPoint inBand = RowPoint(*category, 200) + QPoint(0, -5);
    QImage image = Shot();
    EXPECT_EQ(image.pixelColor(inBand), QColor(0, 90, 132));
    grid.EnableWindow(false);
    image = Shot();
    EXPECT_EQ(image.pixelColor(inBand), QColor(0, 90, 132));
}

class PropertyEditorTest : public PropertyTreeTest {
protected:
    CPropertyEditItem* AddEdit(UINT flags)
    {
        CPropertyItem* category = grid.AddCategory("Values");
        auto* edit = grid.AddItem(std::make_unique<CPropertyEditItem>(), category, "v", "Value", "A value");
        grid.ExpandAll();
        edit->CreateEditor(flags);
        ProcessEvents();
        return edit;
    }
    QLineEdit& Box(CPropertyEditItem& edit) const { return *qobject_cast<QLineEdit*>(edit.GetWidget()); }
    void ClickValue(CPropertyItem& item) { QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(item, 250)); }
};

TEST_F(PropertyEditorTest, ARealNumberBoxTakesOneMinusAtTheStartAndOnePoint)
{
    CPropertyEditItem* edit = AddEdit(CPropertyEditItem::kRealNumber);
    ClickValue(*edit);
    ASSERT_TRUE(Box(*edit).isVisible());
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
    Box(*edit).setCursorPosition(1);
    QTest::keyClicks(&Box(*edit), "-");
    EXPECT_EQ(Box(*edit).text().toStdString(), "12");
}

TEST_F(PropertyEditorTest, EscapeRestoresTheActivationTextAndStillCommits)
{
    CPropertyEditItem* edit = AddEdit(CPropertyEditItem::kRealNumber);
    edit->SetDoubleText(12.0, 0);
    ClickValue(*edit);
    QTest::keyClicks(&Box(*edit), "34");
    EXPECT_EQ(Box(*edit).text().toStdString(), "34");
    owner.codes.clear();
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
    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*edit, 40));
    EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), kPropertyCommitted), 1);
    EXPECT_EQ(edit->GetWindowText(), CString("Spar"));
    double value = 5;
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
    EXPECT_GT(dark, 10);
}

TEST_F(PropertyEditorTest, ARefusedActivationLeavesTheBoxHidden)
{
    CPropertyEditItem* edit = AddEdit(0);
    owner.refused = {kPropertyActivating};
    ClickValue(*edit);
    EXPECT_FALSE(Box(*edit).isVisible());
    EXPECT_EQ(grid.GetFocusedItem(), edit);
}

TEST_F(PropertyTreeTest, GridKeysFindTheLastItemRegistered)
{
    CPropertyItem* category = grid.AddCategory("Keys");
    CPropertyItem* first = grid.AddItem(std::make_unique<CPropertyItem>(), category, "layer", "Layer", nullptr);
    CPropertyItem* second = grid.AddItem(std::make_unique<CPropertyItem>(), category, "layer", "Layer", nullptr);
    CPropertyItem* zero = grid.AddItemIntKey(std::make_unique<CPropertyItem>(), category, 0, "Zero", nullptr);
    CPropertyItem* none = AddPlain(category, "None");
    EXPECT_EQ(grid.FindItem("layer"), second);
    EXPECT_EQ(first->GetTree(), &grid);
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

    grid.DeleteItem(single);
    EXPECT_EQ(grid.FindItem("single"), nullptr);
    // A subtree takes the keys below it along.
    grid.DeleteItem(parent);
    EXPECT_EQ(grid.FindItem("parent"), nullptr);
    EXPECT_EQ(grid.FindItemIntKey(7), nullptr);
    EXPECT_EQ(grid.FindItem("kept"), kept);
    EXPECT_EQ(grid.GetItemKey(kept), CString("kept"));

    // A key registered again after its item went finds the new one.
    CPropertyItem* again = grid.AddItem(std::make_unique<CPropertyItem>(), category, "single", "Again", nullptr);
    EXPECT_EQ(grid.FindItem("single"), again);
    grid.DeleteItem(category);
    EXPECT_EQ(grid.FindItem("kept"), nullptr);
    EXPECT_EQ(grid.FindItem("single"), nullptr);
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
    layer->CommitChanges();
    QTest::mouseClick(&List(), Qt::LeftButton, {}, RowPoint(*angle, 40));
    double value = 0;
    EXPECT_TRUE(length->GetDoubleValue(value));
    EXPECT_EQ(value, -42.5);
    EXPECT_EQ(name->GetWindowText(), CString("Rib 3"));
    // Three values, and the button, which commits when first deselected.
    EXPECT_EQ(std::count(owner.codes.begin(), owner.codes.end(), kPropertyCommitted), 4);
    ProcessEvents();
    const QImage shot = owner.GetWidget()->grab().toImage();
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/34-property-grid.png"));
    }
}

}  // namespace
