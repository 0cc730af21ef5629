// The object properties dialog on a line and circles: the groups and their
// list, "** VARIES **" where the entities differ, Apply of what was changed
// only, locked layers, and the circle's linked size rows; the grouping and
// apply without the window too.

#include "resources/ObjectPropertiesDlg.h"
#include "resources/ObjectPropertiesDlgIds.h"
#include "resources/ObjectPropertyRows.h"

#include "ui/ComboBoxSuper.h"
#include "ui/PropertyEditItem.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurvePointData.h"
#include "drawing/entities/DimParams.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/styles/TextStyle.h"
#include "drawing/styles/TextStyleArray.h"
#include "ui/PropertyListItem.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"
#include "platform/Reporter.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QComboBox>
#include <QImage>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <numbers>

namespace {

// Colour numbers as SetColor takes them. The tests need them to differ, so that a varying colour
// and an overwritten one can be told from the original.
constexpr int16_t kRed = 1;
constexpr int16_t kGreen = 3;
constexpr int16_t kBlue = 5;

// Fills a drawing with selected entities for the dialog and the grouping functions to work on. The
// Add functions return references that tests keep while adding further curves and after the dialog
// has closed, to check what Apply wrote into the entities themselves.
class ObjectPropertiesTest : public WidgetTest {
protected:
    CTLXCurve& AddLine(double length)
    {
        CTLXCurve& line = *Curves().AddNew();
        // The line runs along the x axis from the origin, so the argument is also the total length
        // that the tests expect.
        line.SetLine(CPoint2D(0, 0), CPoint2D(length, 0), CTLXCurve::kLine);
        line.SetSelected(true, 1);
        return line;
    }
    CTLXCurve& AddCircle(double radius, int16_t colour)
    {
        CTLXCurve& circle = *Curves().AddNew();
        // Every circle has the same centre, so circles differ only in radius and colour, and the X
        // row of a single one reads 10.0000.
        circle.SetCircle(10, 20, radius);
        circle.SetColor(colour);
        circle.SetSelected(true, 1);
        return circle;
    }
    CTLXCurve& AddPoint(double x, double y, double size)
    {
        CTLXCurve& point = *Curves().AddNew();
        // Only position and size are set. The other fields keep the record's defaults, and the
        // type row is expected to read "Default" for them.
        CTLXCurve::PointRecord record;
        record.x = x;
        record.y = y;
        record.size = size;
        point.SetPoint(record);
        point.SetSelected(true, 1);
        return point;
    }
    // A square region, hatched by the table's first pattern or filled.
    CTLXCurve& AddRegion(double side, bool hatched)
    {
        // The outline is a free-standing curve, closed by repeating the first vertex. It serves
        // only as input for the region. A side of 10 gives a circumference of 40 and an area of
        // 100.
        CTLXCurve outline(-1);
        outline.AppendVertex(0, 0);
        outline.AppendVertex(side, 0);
        outline.AppendVertex(side, side);
        outline.AppendVertex(0, side);
        outline.AppendVertex(0, 0);
        CTLXCurve& region = *Curves().AddNew();
        EXPECT_EQ(region.MakeRegionFromCurve(outline), 1);
        // Style -1 stands for no hatch and makes the region a filled one. Any other value is an
        // index into the drawing's hatch table.
        region.SetHatchStyle(int16_t(hatched ? HatchIndex() : -1));
        region.SetSelected(true, 1);
        return region;
    }
    // Adds the pattern on the first call and finds it by name on later ones, so repeated calls
    // give the same index and no duplicate. Tests also call it after the dialog to check that a
    // region kept its hatch.
    int HatchIndex()
    {
        CHatchPatternTable& table = Curves().GetHatchStyles();
        if (table.Lookup("STRIPES") < 0) {
            CHatchPattern stripes;
            stripes.m_name = "STRIPES";
            table.Add(stripes);
        }
        return table.Lookup("STRIPES");
    }
    CTLXCurve& AddText(const char* content, const char* styleName)
    {
        CTextStyle style;
        // Only the name is set, because the tests tell the text styles apart by name. The style is
        // not added to the drawing's table here; a test that wants to choose it from the list adds
        // it itself.
        style.m_name = styleName;
        CTLXCurve& text = *Curves().AddNew();
        text.SetText(content, CPoint2D(0, 0, 1), 0.0, 0.0, 5.0, 0, style);
        text.SetSelected(true, 1);
        return text;
    }
    CTLXCurve& AddRichText(double margin)
    {
        CCurveMetafileTextData data;
        data.m_margin = margin;
        // A scale other than 1 lets a test see that the row shows the stored value and that Apply
        // leaves it alone when only other rows were edited.
        data.m_textScale = 2.0;
        CTLXCurve& text = *Curves().AddNew();
        text.SetMetafileText(data);
        text.SetSelected(true, 1);
        return text;
    }
    // Measures from x = 0 to x = 30, so the measurement row reads 30.0000. The named style is
    // handed over with the dimension and is not put in the drawing's style table.
    CTLXCurve& AddDimension(const char* styleName)
    {
        CDimStyle style;
        style.m_name = styleName;
        CDimLinearParams linear;
        linear.first = CPoint2D(0, 0);
        linear.second = CPoint2D(30, 0);
        linear.location = CPoint2D(15, -10);
        linear.mode = 1;
        // The parameters hold just a pointer to the local style, which therefore has to live until
        // SetLinearDim has returned.
        linear.style = &style;
        CTLXCurve& dimension = *Curves().AddNew();
        dimension.SetLinearDim(linear);
        dimension.SetSelected(true, 1);
        return dimension;
    }
    CTLXCurves& Curves() { return *drawing.GetCurves(); }

    CCadDrawing drawing;
    CRecordingReporter reporter;
    // Declared after the reporter it refers to: members are built in order of declaration and
    // destroyed in reverse, so the reporter outlives it.
    CScopedReporter scoped{reporter};
};

TEST_F(ObjectPropertiesTest, TheSelectionIsGroupedByTypeWithAllSelectedFirst)
{
    AddLine(100);
    AddCircle(3, kGreen);
    AddCircle(3, kBlue);
    CTLXCurve& unselected = AddCircle(9, kRed);
    // Had this circle been counted, the totals below would be 4 and 3 instead of 3 and 2, and the
    // radius would no longer be common to the circles.
    unselected.SetSelected(false, 0);
    const std::vector<CObjectTypeGroup> groups = GatherObjectGroups(Curves());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0].IsAll());
    EXPECT_EQ(groups[0].count, 3);
    EXPECT_EQ(groups[1].key, CTLXCurve::kLine);
    EXPECT_EQ(groups[2].key, CTLXCurve::kCircle);
    EXPECT_EQ(groups[2].count, 2);
    // Green and blue differ, while both radii are 3. The flag is kept per property, so one
    // differing value does not spoil the others.
    EXPECT_FALSE(groups[2].common[kPropColor]);
    EXPECT_TRUE(groups[2].common[kPropRadius]);
    EXPECT_TRUE(groups[2].common[kPropLayer]);
    EXPECT_FALSE(groups[0].common[kPropColor]);
    EXPECT_NEAR(groups[1].totalLength, 100.0, 1e-9);
    // Two circles of radius 3 give 2 * 2 * pi * 3, about 37.7. The unselected one of radius 9
    // would raise that to about 94.2.
    EXPECT_NEAR(groups[2].totalLength, 2 * 2 * 3.14159265358979 * 3, 1e-9);
    EXPECT_TRUE(groups[0].applicable[kPropColor]);
    // Applicable is a separate question from common: a line has no radius, so the group of all
    // objects has no radius property, although the circles in it do.
    EXPECT_FALSE(groups[0].applicable[kPropRadius]);
    EXPECT_TRUE(groups[2].applicable[kPropRadius]);

    // Text kinds share a key, dimensions other than the framed one too.
    EXPECT_EQ(ObjectTypeKey(CTLXCurve::kTextPath), CTLXCurve::kText);
    EXPECT_EQ(ObjectTypeKey(CTLXCurve::kDimRadial), CTLXCurve::kDimLinear);
    EXPECT_EQ(ObjectTypeKey(CTLXCurve::kDimFrame), CTLXCurve::kDimFrame);
}

TEST_F(ObjectPropertiesTest, ALargeSelectionIsStillCompared)
{
    // Colours cycle through 1 to 7 and radii run from 1 to 600, so both have to come out as
    // differing. A comparison that was given up for large selections would show here.
    for (int i = 0; i < 600; ++i)
        AddCircle(1 + i, int16_t(1 + i % 7));
    const std::vector<CObjectTypeGroup> groups = GatherObjectGroups(Curves());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(groups[0].common[kPropColor]);
    EXPECT_FALSE(groups[0].common[kPropRadius]);
}

TEST_F(ObjectPropertiesTest, ApplyWritesOnlyTheChangedPropertiesAndSkipsLockedLayers)
{
    CTLXLayer locked;
    locked.m_name = "Locked";
    locked.m_lock = 1;
    const int lockedLayer = Curves().GetLayers().AddLayer(locked);
    ASSERT_GT(lockedLayer, 0);
    CTLXCurve& first = AddCircle(3, kGreen);
    CTLXCurve& second = AddCircle(4, kBlue);
    CTLXCurve& kept = AddCircle(5, kGreen);
    // The circle is moved to the locked layer before the groups are gathered. It still belongs to
    // the circle group, and only Apply leaves it out.
    kept.SetLayer(int16_t(lockedLayer));
    std::vector<CObjectTypeGroup> groups = GatherObjectGroups(Curves());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(ApplyObjectGroup(Curves(), groups, 0));  // nothing modified

    // The model carries the new value and the modified flag tells Apply to write it. If Apply
    // wrote the whole model, the circles of radius 3 and 4 would end up equal, which the radius
    // check on second would catch.
    groups[0].model->SetColor(kRed);
    groups[0].modified.set(kPropColor);
    EXPECT_TRUE(ApplyObjectGroup(Curves(), groups, 0));
    EXPECT_EQ(first.GetColor(), kRed);
    EXPECT_EQ(second.GetColor(), kRed);
    EXPECT_EQ(kept.GetColor(), kGreen);
    EXPECT_NEAR(CircleRadius(second), 4.0, 1e-9);  // the radius was not changed
    // True although the locked circle is still green, so that circle no longer counts against the
    // common colour.
    EXPECT_TRUE(groups[0].common[kPropColor]);
    // Apply clears the flags, so a second Apply without a new edit has nothing to write.
    EXPECT_TRUE(groups[0].modified.none());
    // The totals are those of the entities written.
    EXPECT_NEAR(groups[0].totalLength, 2 * 3.14159265358979 * 7, 1e-9);
}

// The dialog's rows, on the shown group.
CPropertyItem* Row(CObjectPropertiesDlg& dialog, int row)
{
    // Null when the shown group has no such row. Several tests rely on this to check that a row is
    // absent.
    return dialog.GetTree().FindItemIntKey(row);
}

// A missing row, or one that is no edit row, gives an empty string, so a comparison with the
// expected text fails instead of reading through a null pointer.
QString RowText(CObjectPropertiesDlg& dialog, int row)
{
    auto* edit = dynamic_cast<CPropertyEditItem*>(Row(dialog, row));
    return edit ? QString::fromUtf8(edit->GetWindowText().c_str()) : QString();
}

// Null if the row is missing or is not a list. The Qt widget can be read without clicking the row
// first, which the tests do to see the text shown before any edit.
QComboBox* RowList(CObjectPropertiesDlg& dialog, int row)
{
    auto* item = dynamic_cast<CComboBox*>(Row(dialog, row));
    return item ? qobject_cast<QComboBox*>(item->GetWidget()) : nullptr;
}

QWidget& List(CObjectPropertiesDlg& dialog)
{
    return *dialog.GetTree().GetListWindow()->GetWidget();
}

// Clicks the row's value, which starts its editor.
void ClickValue(CObjectPropertiesDlg& dialog, int row)
{
    CPropertyItem* item = Row(dialog, row);
    // An ASSERT returns from this function only and needs it to return void, as in the other
    // helpers that use one.
    ASSERT_NE(item, nullptr);
    // Scrolling comes first, because it changes the scroll origin used below to find the place to
    // click.
    dialog.GetTree().EnsureVisible(item);
    ProcessEvents();
    // Item positions count from the top of the whole tree, while the click needs a position in the
    // list window. An item at y 500 with height 20, scrolled by 300, is clicked at 500 - 300 + 10
    // = 210. The 10 pixels to the right put the click inside the value column.
    const QPoint at(item->GetValueRect().left + 10,
                    item->GetPosition().y - dialog.GetTree().GetScrollOrigin() + item->GetHeight() / 2);
    QTest::mouseClick(&List(dialog), Qt::LeftButton, {}, at);
    ProcessEvents();
}

// Chooses the row of the value in an activated list, by the keyboard.
void ChooseValue(CObjectPropertiesDlg& dialog, int row, int value)
{
    ClickValue(dialog, row);
    QComboBox* list = RowList(dialog, row);
    ASSERT_NE(list, nullptr);
    // Two kinds of list occur: a CComboBoxSuper is asked for the value of each entry, while other
    // lists keep it in the item data.
    auto* super = dynamic_cast<CComboBoxSuper*>(Row(dialog, row));
    int target = -1;
    for (int i = 0; i < list->count(); ++i)
        if ((super ? super->GetItemValue(i) : list->itemData(i).toInt()) == value)
            target = i;
    // A value that the list does not offer leaves target at -1 and stops here, before any key is
    // sent.
    ASSERT_GE(target, 0);
    list->setFocus();
    // Home goes to the first entry and each Down moves one further, so target 2 takes Home, Down,
    // Down. Keys make the list report a user's choice; setting the index in code would not emit
    // Qt's activated signal.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < target; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    ProcessEvents();
}

void TypeInto(CObjectPropertiesDlg& dialog, int row, const char* text)
{
    ClickValue(dialog, row);
    auto* edit = qobject_cast<QLineEdit*>(dynamic_cast<CPropertyEditItem*>(Row(dialog, row))->GetWidget());
    ASSERT_NE(edit, nullptr);
    // The old value is deleted first, so the typed text replaces it. With an empty text only the
    // deletion and Return remain, which enters an empty value.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    // Return ends the entry; the tests read the dependent rows and the Apply button only after the
    // events have been processed.
    QTest::keyClick(edit, Qt::Key_Return);
    ProcessEvents();
}

bool ApplyEnabled(QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (WidgetControlId(button) == ObjectPropertiesDlgIds::kApply)
            return button->isEnabled();
    // Also false when the window has no such button.
    return false;
}

TEST_F(ObjectPropertiesTest, TheListNamesEachGroupAndAVaryingColourIsAppliedOnlyWhenChosen)
{
    AddLine(100);
    CTLXCurve& green = AddCircle(3, kGreen);
    CTLXCurve& blue = AddCircle(3, kBlue);
    int redraws = 0;
    CObjectPropertiesDlg dialog(drawing, [&] { ++redraws; });
    // Two answers are ready, but only one question is expected: for the Apply that follows the
    // colour choice. Neither the untouched Apply nor the closing Cancel may ask, as the count of
    // messages checks at the end.
    reporter.answers = {Answer::Yes, Answer::Yes};
    // The action runs inside DoModal, so it has to be registered beforehand. It may capture by
    // reference because the test's locals are still alive then.
    OnNextModal([&](QWidget& window) {
        QComboBox* types = nullptr;
        for (QComboBox* box : window.findChildren<QComboBox*>())
            if (WidgetControlId(box) == ObjectPropertiesDlgIds::kTypeList)
                types = box;
        ASSERT_NE(types, nullptr);
        ASSERT_EQ(types->count(), 3);
        EXPECT_EQ(types->itemText(0), "All selected objects (3)");
        EXPECT_EQ(types->itemText(1), "Line (1)");
        EXPECT_EQ(types->itemText(2), "Circle (2)");
        EXPECT_EQ(types->currentIndex(), 0);
        EXPECT_TRUE(types->isEnabled());
        EXPECT_EQ(Row(dialog, kPropRadius), nullptr);  // General rows only

        types->setFocus();
        // End selects the last entry, the circles, and the tree then shows that group's rows. Rows
        // have to be looked up again after such a change rather than kept from before.
        QTest::keyClick(types, Qt::Key_End);
        ProcessEvents();
        ASSERT_NE(RowList(dialog, kPropColor), nullptr);
        EXPECT_EQ(RowList(dialog, kPropColor)->currentText(), "** VARIES **");
        // Two entities have different ids, so this row varies for any group of more than one,
        // whereas the equal radii still show their value.
        EXPECT_EQ(RowText(dialog, kPropId), "** VARIES **");
        EXPECT_EQ(RowText(dialog, kPropRadius), "3.0000");
        EXPECT_FALSE(ApplyEnabled(window));

        // Untouched, Apply changes nothing.
        ClickControl(window, ObjectPropertiesDlgIds::kApply);
        EXPECT_EQ(green.GetColor(), kGreen);
        EXPECT_EQ(blue.GetColor(), kBlue);

        ChooseValue(dialog, kPropColor, kRed);
        EXPECT_TRUE(ApplyEnabled(window));
        ClickControl(window, ObjectPropertiesDlgIds::kApply);
        ProcessEvents();
        EXPECT_EQ(green.GetColor(), kRed);
        EXPECT_EQ(blue.GetColor(), kRed);
        // Once applied, the red is the common value of both circles: nothing is pending and the
        // row shows the colour instead of the varying mark.
        EXPECT_FALSE(ApplyEnabled(window));
        EXPECT_EQ(RowList(dialog, kPropColor)->currentText().trimmed().isEmpty(), false);
        EXPECT_NE(RowList(dialog, kPropColor)->currentText(), "** VARIES **");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The result records that something was applied, even though the dialog was closed by Cancel
    // afterwards. The redraw callback ran once, for the one effective Apply.
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, CString("Apply modifications to objects type 'Circle'"));
}

TEST_F(ObjectPropertiesTest, ACirclesDiameterSetsItsRadiusCircumferenceAndAreaThenApplies)
{
    CTLXCurve& circle = AddCircle(3, kGreen);
    // The redraw callback is empty here, and Apply has to work without it.
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropDiameter), "6.0000");
        EXPECT_EQ(RowText(dialog, kPropX), "10.0000");
        // The four size rows follow one another: diameter 10 gives radius 5, circumference 2 * pi
        // * 5 = 31.4159 and area pi * 25 = 78.5398. None of them waits for Apply.
        TypeInto(dialog, kPropDiameter, "10");
        EXPECT_EQ(RowText(dialog, kPropRadius), "5.0000");
        EXPECT_EQ(RowText(dialog, kPropCircumference), "31.4159");
        EXPECT_EQ(RowText(dialog, kPropArea), "78.5398");
        EXPECT_TRUE(ApplyEnabled(window));
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(CircleRadius(circle), 5.0, 1e-9);
    CPoint2D centre;
    // A new size must leave the centre where it was, so the position is read back from the entity
    // as well.
    ASSERT_TRUE(circle.GetSegmentCentre(0, centre));
    EXPECT_NEAR(centre.x, 10.0, 1e-9);
    EXPECT_TRUE(circle.IsSelected());
    EXPECT_EQ(dialog.GetResult(), 1);
}

TEST_F(ObjectPropertiesTest, CancelWithPendingChangesAsksAndNoKeepsTheDialog)
{
    CTLXCurve& line = AddLine(50);
    CObjectPropertiesDlg dialog(drawing, {});
    // The first Cancel is answered No and leaves the window open with the edit still pending; the
    // second is answered Yes and closes it. Both ask, which makes two messages.
    reporter.answers = {Answer::No, Answer::Yes};
    OnNextModal([&](QWidget& window) {
        // For a line the circumference row holds its length.
        EXPECT_EQ(RowText(dialog, kPropCircumference), "50.0000");
        TypeInto(dialog, kPropLineTypeScale, "0");
        EXPECT_TRUE(ApplyEnabled(window));
        ClickControl(window, IDCANCEL);
        EXPECT_TRUE(window.isVisible());
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(reporter.messages.size(), 2u);
    // The edit was discarded, so the line still has the scale it was created with and the result
    // stays 0.
    EXPECT_FLOAT_EQ(line.GetLineTypeScale(), 1.0f);
    EXPECT_EQ(dialog.GetResult(), 0);
}

TEST_F(ObjectPropertiesTest, ALineTypeScaleOfNothingAppliesTheLeastScale)
{
    CTLXCurve& line = AddLine(50);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        // Zero is not refused. It counts as a change and is raised to the smallest scale, 0.001,
        // before it reaches the line.
        TypeInto(dialog, kPropLineTypeScale, "0");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(line.GetLineTypeScale(), 0.001f);
}

bool RowReadOnly(CObjectPropertiesDlg& dialog, int row)
{
    CPropertyItem* item = Row(dialog, row);
    // A missing row reads as not read-only, so a false result alone does not show that the row
    // exists.
    return item && item->IsReadOnly();
}

// The vertices table's cells, row by row.
std::vector<std::vector<std::string>> VertexCells(CObjectPropertiesDlg& dialog)
{
    std::vector<std::vector<std::string>> cells;
    auto* list = dynamic_cast<CPropertyListItem*>(Row(dialog, kPropVertices));
    // No table for the shown group gives an empty result, which is different from a table whose
    // rows have empty cells.
    if (!list)
        return cells;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        cells.emplace_back();
        for (int column = 0; column < list->GetColumnCount(); ++column)
            cells.back().push_back(list->GetItemText(row, column).c_str());
    }
    return cells;
}

TEST_F(ObjectPropertiesTest, APointsTypedRotationSizeAndPositionRows)
{
    CTLXCurve& point = AddPoint(12.5, -3, 2);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropX), "12.5000");
        EXPECT_EQ(RowText(dialog, kPropY), "-3.0000");
        EXPECT_EQ(RowText(dialog, kPropPointSize), "2.0000");
        ASSERT_NE(RowList(dialog, kPropPointType), nullptr);
        EXPECT_EQ(RowList(dialog, kPropPointType)->currentText(), "Default");
        TypeInto(dialog, kPropPointRotation, "-30");
        // A size of zero is raised to the least size, 0.0001, as the check after the dialog shows.
        TypeInto(dialog, kPropPointSize, "0");
        ChooseValue(dialog, kPropPointSizeType, 1);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Read after the dialog has closed, so the data is what Apply left in the point.
    const auto* data = point.GetKindDataAs<CCurvePointData>();
    ASSERT_NE(data, nullptr);
    // -30 degrees is kept as the same direction, 330 degrees.
    EXPECT_NEAR(data->m_rotation, 330.0 * std::numbers::pi / 180.0, 1e-9);
    EXPECT_NEAR(data->m_size, 0.0001, 1e-12);
    EXPECT_EQ(data->m_sizeMode, 1);
    EXPECT_TRUE(point.IsSelected());
    EXPECT_EQ(dialog.GetResult(), 1);
}

TEST_F(ObjectPropertiesTest, PointsOfDifferentSizesVaryAndKeepTheirSizesUntouched)
{
    CTLXCurve& small = AddPoint(0, 0, 1);
    CTLXCurve& large = AddPoint(5, 5, 3);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropPointSize), "** VARIES **");
        EXPECT_EQ(Row(dialog, kPropX), nullptr);  // positions only for one point
        // Only the rotation is edited. Apply must write it to both points and leave the sizes 1
        // and 3 as they are, rather than give both the same one.
        TypeInto(dialog, kPropPointRotation, "90");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(small.GetPointSize(), 1.0);
    EXPECT_DOUBLE_EQ(large.GetPointSize(), 3.0);
    EXPECT_NEAR(large.GetKindDataAs<CCurvePointData>()->m_rotation, std::numbers::pi / 2, 1e-9);
}

TEST_F(ObjectPropertiesTest, AHatchedAndASolidRegionOpenAllFourRowsAndNoStyleFixesScaleAndAngle)
{
    CTLXCurve& hatched = AddRegion(10, true);
    CTLXCurve& solid = AddRegion(20, false);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        ASSERT_NE(RowList(dialog, kPropHatchStyle), nullptr);
        EXPECT_EQ(RowList(dialog, kPropHatchStyle)->currentText(), "** VARIES **");
        // The hatched region needs scale and angle, the solid one fill colour and transparency.
        // With both selected, all four stay open to editing.
        for (int row : {kPropHatchScale, kPropHatchAngle, kPropFillColor, kPropFillTransparency})
            EXPECT_FALSE(RowReadOnly(dialog, row)) << row;
        EXPECT_EQ(Row(dialog, kPropVertices), nullptr);  // only for one region
        // The areas are added up: 10 * 10 + 20 * 20 = 500.
        EXPECT_EQ(RowText(dialog, kPropArea), "500.0000");

        // Choosing no style closes the two hatch rows at once, before Apply, while the fill rows
        // stay open for the edits that follow.
        ChooseValue(dialog, kPropHatchStyle, -1);
        EXPECT_TRUE(RowReadOnly(dialog, kPropHatchScale));
        EXPECT_TRUE(RowReadOnly(dialog, kPropHatchAngle));
        EXPECT_FALSE(RowReadOnly(dialog, kPropFillColor));
        ChooseValue(dialog, kPropFillColor, kRed);
        ChooseValue(dialog, kPropFillTransparency, 50);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Both regions must end up alike: the hatched one loses its pattern, and the fill values reach
    // it as well as the region that was solid before.
    for (const CTLXCurve* region : {&hatched, &solid}) {
        EXPECT_EQ(region->GetHatchStyle(), -1);
        EXPECT_EQ(region->GetFillColor(), kRed);
        EXPECT_EQ(region->GetFillTransparency(), 50);
    }
}

TEST_F(ObjectPropertiesTest, AHatchedRegionTakesScaleAndAngleAndListsItsVertices)
{
    CTLXCurve& region = AddRegion(10, true);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        // With a hatched region alone, the fill colour is fixed and the hatch rows are open, the
        // reverse of a region without a style.
        EXPECT_TRUE(RowReadOnly(dialog, kPropFillColor));
        EXPECT_FALSE(RowReadOnly(dialog, kPropHatchScale));
        EXPECT_EQ(RowText(dialog, kPropCircumference), "40.0000");
        EXPECT_EQ(RowText(dialog, kPropArea), "100.0000");
        const auto cells = VertexCells(dialog);
        // At least four, since a square has four corners; the outline's repeated closing vertex
        // may add a fifth row.
        ASSERT_GE(cells.size(), 4u);
        EXPECT_EQ(cells[0][0], "1 ");
        EXPECT_EQ(cells[0].size(), 3u);  // no angle or length columns
        TypeInto(dialog, kPropHatchScale, "2.5");
        TypeInto(dialog, kPropHatchAngle, "45");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(region.GetHatchScale(), 2.5);
    EXPECT_NEAR(region.GetHatchAngle(), std::numbers::pi / 4, 1e-9);
    // Scale and angle were edited but the style was not, so the region keeps its pattern.
    EXPECT_EQ(region.GetHatchStyle(), HatchIndex());
}

TEST_F(ObjectPropertiesTest, ALineOfThreeVerticesListsAnglesAndLengthsFromTheFirst)
{
    CTLXCurve path(-1);
    path.AppendVertex(0, 0);
    path.AppendVertex(3, 4);
    path.AppendVertex(3, 10);
    // The path is only a source of geometry. AddCurveRecord makes a curve in the drawing from it
    // and returns the index by which the curve is fetched. The kind is checked because the table's
    // columns depend on it.
    CTLXCurve& polyline = *Curves().GetItem(Curves().AddCurveRecord(0, 7, 0, 0, 1.0f, path.GetGeometry(0)));
    ASSERT_EQ(polyline.GetKind(), CTLXCurve::kPolyline);
    polyline.SetSelected(true, 1);
    CObjectPropertiesDlg dialog(drawing, {});
    OnNextModal([&](QWidget& window) {
        // The cells are copied as strings, so they can still be compared after Cancel has closed
        // the window.
        const auto cells = VertexCells(dialog);
        ClickControl(window, IDCANCEL);
        // Each row gives the angle in degrees and the length of the segment that leads to its
        // vertex. From (0,0) to (3,4) that is 53.1301 and 5, from (3,4) to (3,10) it is 90 and 6.
        // The first vertex has no segment before it and shows zeros.
        const std::vector<std::vector<std::string>> expected = {
            {"1 ", "0.0000", "0.0000", "0.0000", "         0.0000"},
            {"2 ", "3.0000", "4.0000", "53.1301", "         5.0000"},
            {"3 ", "3.0000", "10.0000", "90.0000", "         6.0000"},
        };
        EXPECT_EQ(cells, expected);
    });
    dialog.DoModal();
}

TEST_F(ObjectPropertiesTest, TextsTakeTheirContentAndOnlyEqualStylesOfferTheStyleButton)
{
    // The style list offers what is in the drawing's table, so "Labels" has to be added before it
    // can be chosen below.
    Curves().GetTextStyles().AddStyle([] {
        CTextStyle style;
        style.m_name = "Labels";
        return style;
    }());
    CTLXCurve& first = AddText("Rib 1", "Standard");
    CTLXCurve& second = AddText("Rib 2", "Labels");
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes, Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropTextContent), "** VARIES **");
        EXPECT_EQ(RowList(dialog, kPropTextStyle)->currentText(), "** VARIES **");
        // The button edits one style, so it is missing while the two texts use different ones.
        // Texts have no line type row either.
        EXPECT_EQ(Row(dialog, kPropTextStyleEdit), nullptr);
        EXPECT_EQ(Row(dialog, kPropLineType), nullptr);
        TypeInto(dialog, kPropTextContent, "");  // an empty text changes nothing
        EXPECT_FALSE(ApplyEnabled(window));
        TypeInto(dialog, kPropTextContent, "Spar");
        // The list's values are indices into the text style table, so the style's index is looked
        // up by name.
        ChooseValue(dialog, kPropTextStyle, Curves().GetTextStyles().Lookup("Labels"));
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(first.GetTextContent(), CString("Spar"));
    EXPECT_EQ(second.GetTextContent(), CString("Spar"));
    EXPECT_EQ(first.GetTextStyleName(), CString("Labels"));
}

TEST_F(ObjectPropertiesTest, ASingleTextShowsTheStyleButtonAndItsFrame)
{
    AddText("Rib", "Standard");
    CObjectPropertiesDlg dialog(drawing, {});
    OnNextModal([&](QWidget& window) {
        // With a single text there is just one style, so the button is present. The vertices table
        // is filled too.
        EXPECT_NE(Row(dialog, kPropTextStyleEdit), nullptr);
        EXPECT_EQ(RowText(dialog, kPropTextContent), "Rib");
        EXPECT_FALSE(VertexCells(dialog).empty());
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(ObjectPropertiesTest, ARichTextsMarginOutsideZeroToHundredIsNoChange)
{
    CTLXCurve& text = AddRichText(1.0);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropRtfScale), "2.0000");
        EXPECT_NE(Row(dialog, kPropRtfContent), nullptr);
        EXPECT_EQ(Row(dialog, kPropColor), nullptr);
        // 150 lies outside 0 to 100 and is dropped without a pending change, so Apply stays off.
        // The 20 that follows is taken, which shows that the refused entry does not block the row.
        TypeInto(dialog, kPropRtfMargin, "150");
        EXPECT_FALSE(ApplyEnabled(window));
        TypeInto(dialog, kPropRtfMargin, "20");
        TypeInto(dialog, kPropRtfRotation, "30");
        ChooseValue(dialog, kPropRtfBackground, 0);
        EXPECT_TRUE(ApplyEnabled(window));
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const auto* data = text.GetKindDataAs<CCurveMetafileTextData>();
    ASSERT_NE(data, nullptr);
    EXPECT_DOUBLE_EQ(data->m_margin, 20.0);
    // The row takes degrees and the entity keeps radians: 30 degrees become pi / 6.
    EXPECT_NEAR(data->m_rotation, std::numbers::pi / 6, 1e-9);
    EXPECT_EQ(data->m_opaque, 0);
    EXPECT_DOUBLE_EQ(data->m_textScale, 2.0);
    EXPECT_TRUE(text.IsSelected());
}

TEST_F(ObjectPropertiesTest, ADimensionShowsItsMeasureAndTakesAForcedTextAndAStyle)
{
    // Only "Wide" is in the drawing's table. "Narrow" comes with the dimension alone, and the row
    // still has to show it as the current style.
    CDimStyle wide;
    wide.m_name = "Wide";
    Curves().GetDimensionStyles().Add(wide);
    CTLXCurve& dimension = AddDimension("Narrow");
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropMeasurement), "30.0000");
        EXPECT_EQ(RowList(dialog, kPropDimStyle)->currentText().trimmed(), "Narrow");
        EXPECT_EQ(Row(dialog, kPropDimStyleEdit), nullptr);  // no editor for it
        TypeInto(dialog, kPropForcedText, "<> spar");
        ChooseValue(dialog, kPropDimStyle, Curves().GetDimensionStyles().Lookup("Wide"));
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The forced text is stored as typed, with the "<>" left in place.
    EXPECT_EQ(dimension.GetDimText(), CString("<> spar"));
    EXPECT_EQ(dimension.GetDimStyleName(), CString("Wide"));
}

// The point type, text style and hatch lists show each entry's picture in
// front of its name: the chosen entry, painted, carries its picture; "Default"
// and "No Style" have none.
TEST_F(ObjectPropertiesTest, PointTypesTextStylesAndHatchesShowTheirPicturesInTheirRows)
{
    // Two crossing diagonals give the point type list an entry with dark pixels to look for.
    CSymbol cross;
    cross.m_name = "Cross";
    cross.GetCurves().AddNew()->SetLine(CPoint2D(-5, -5), CPoint2D(5, 5), CTLXCurve::kLine);
    cross.GetCurves().AddNew()->SetLine(CPoint2D(-5, 5), CPoint2D(5, -5), CTLXCurve::kLine);
    // The library is a global shared by all tests in the process, so it is emptied again at the
    // end.
    g_SymbolLibrary.Add(cross);
    // Marks a case that has no entry without a picture. It must not equal a real value such as 0
    // or -1, which the other two cases use.
    constexpr int kNone = -1000;
    CTextStyle standard;
    standard.m_name = "Standard";
    Curves().GetTextStyles().AddStyle(standard);
    const struct {
        const char* label;
        int row;
        int bare;  // the entry without a picture, or none
        // The entity is added when its case runs, not when the table is built; otherwise all three
        // would be selected together and the dialog would open on a mixed selection without these
        // rows.
        std::function<void()> add;
    } cases[] = {
        {"point", kPropPointType, 0, [&] { AddPoint(0, 0, 1); }},
        {"text", kPropTextStyle, kNone, [&] { AddText("Rib", "Standard"); }},
        {"region", kPropHatchStyle, -1, [&] { AddRegion(10, true); }},
    };
    for (const auto& c : cases) {
        c.add();
        CObjectPropertiesDlg dialog(drawing, {});
        OnNextModal([&](QWidget& window) {
            auto* pictures = dynamic_cast<CComboBoxSuper*>(Row(dialog, c.row));
            ASSERT_NE(pictures, nullptr) << c.label;
            int pictured = -1;
            // Finds the first entry with a picture; an image index below 0 means that it has none.
            for (int i = 0; i < pictures->GetCount() && pictured < 0; ++i)
                if (pictures->GetItemRecord(i)->image >= 0)
                    pictured = i;
            ASSERT_GE(pictured, 0) << c.label;
            ChooseValue(dialog, c.row, pictures->GetItemValue(pictured));
            QComboBox* box = RowList(dialog, c.row);
            ASSERT_NE(box, nullptr);
            // Confirms that the keyboard reached the intended entry, since the pixels below are
            // compared with that entry's picture.
            ASSERT_EQ(box->currentIndex(), pictured) << c.label;
            const QImage picture =
                pictures->GetImageList().GetPixmap(pictures->GetItemRecord(pictured)->image).toImage();
            // The style needs the widget's size and state to work out where the edit field lies,
            // so both are copied from the box.
            QStyleOptionComboBox option;
            option.initFrom(box);
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            const QImage shown = box->grab().toImage();
            // The picture's dark pixels are dark where the row shows it.
            int dark = 0, matched = 0;
            // The picture is expected to be centred in the field's height: 16 pixels in a field of
            // 20 start 2 below its top. A picture taller than the field starts at the top.
            const int top = field.top() + std::max(0, (field.height() - picture.height()) / 2);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    // Only opaque dark pixels are compared; transparent and light ones could not
                    // be told from the row's background.
                    if (qAlpha(picture.pixel(x, y)) < 128 || qGray(picture.pixel(x, y)) > 100)
                        continue;
                    ++dark;
                    const QPoint at(field.left() + 1 + x, top + y);
                    // The limit of 160 is looser than the 100 used for the picture, so slight
                    // blending in the row still counts. The bounds test comes first because a
                    // pixel outside the image must not be read.
                    matched += shown.rect().contains(at) && qGray(shown.pixel(at)) < 160 ? 1 : 0;
                }
            // The picture needs enough dark pixels for the share below to mean anything. More than
            // eight tenths must match: of 50 dark pixels, at least 41.
            EXPECT_GT(dark, 10) << c.label;
            EXPECT_GT(matched, dark * 8 / 10) << c.label << " " << matched << " of " << dark;
            if (c.bare != kNone) {
                // The entry is found by its value, 0 for the point type and -1 for the hatch, and
                // not by its place in the list.
                const int bare = objectrows::FindValue(*pictures, c.bare);
                ASSERT_GE(bare, 0) << c.label;
                EXPECT_EQ(pictures->GetItemRecord(bare)->image, -1) << c.label;
            }
            ClickControl(window, IDCANCEL);
        });
        // The chosen entry can be a pending change, so Cancel may ask before closing. The answers
        // are set anew for each case.
        reporter.answers = {Answer::Yes};
        dialog.DoModal();
        // The entities of earlier cases stay in the drawing but are deselected, so the next dialog
        // sees only the one it adds.
        for (int i = 0; i < Curves().GetCount(); ++i)
            Curves().GetItem(i)->SetSelected(false, 1);
    }
    g_SymbolLibrary.RemoveAll();
}

}  // namespace
