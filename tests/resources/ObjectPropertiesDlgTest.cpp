// The object properties dialog on a line and circles: the groups and their
// list, "** VARIES **" where the entities differ, Apply of what was changed
// only, locked layers, and the circle's linked size rows; the grouping and
// apply without the window too.

#include "resources/ObjectPropertiesDlg.h"
#include "resources/ObjectPropertiesDlgIds.h"

#include "ui/ComboBoxSuper.h"
#include "ui/PropertyEditItem.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"
#include "platform/Reporter.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int16_t kRed = 1;
constexpr int16_t kGreen = 3;
constexpr int16_t kBlue = 5;

class ObjectPropertiesTest : public WidgetTest {
protected:
    CTLXCurve& AddLine(double length)
    {
        CTLXCurve& line = *Curves().AddNew();
        line.SetLine(CPoint2D(0, 0), CPoint2D(length, 0), CTLXCurve::kLine);
        line.SetSelected(true, 1);
        return line;
    }
    CTLXCurve& AddCircle(double radius, int16_t colour)
    {
        CTLXCurve& circle = *Curves().AddNew();
        circle.SetCircle(10, 20, radius);
        circle.SetColor(colour);
        circle.SetSelected(true, 1);
        return circle;
    }
    CTLXCurves& Curves() { return *drawing.GetCurves(); }

    CCadDrawing drawing;
    CRecordingReporter reporter;
    CScopedReporter scoped{reporter};
};

TEST_F(ObjectPropertiesTest, TheSelectionIsGroupedByTypeWithAllSelectedFirst)
{
    AddLine(100);
    AddCircle(3, kGreen);
    AddCircle(3, kBlue);
    CTLXCurve& unselected = AddCircle(9, kRed);
    unselected.SetSelected(false, 0);
    const std::vector<CObjectTypeGroup> groups = GatherObjectGroups(Curves());
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0].IsAll());
    EXPECT_EQ(groups[0].count, 3);
    EXPECT_EQ(groups[1].key, CTLXCurve::kLine);
    EXPECT_EQ(groups[2].key, CTLXCurve::kCircle);
    EXPECT_EQ(groups[2].count, 2);
    EXPECT_FALSE(groups[2].common[kPropColor]);
    EXPECT_TRUE(groups[2].common[kPropRadius]);
    EXPECT_TRUE(groups[2].common[kPropLayer]);
    EXPECT_FALSE(groups[0].common[kPropColor]);
    EXPECT_NEAR(groups[1].totalLength, 100.0, 1e-9);
    EXPECT_NEAR(groups[2].totalLength, 2 * 2 * 3.14159265358979 * 3, 1e-9);
    EXPECT_TRUE(groups[0].applicable[kPropColor]);
    EXPECT_FALSE(groups[0].applicable[kPropRadius]);
    EXPECT_TRUE(groups[2].applicable[kPropRadius]);

    // Text kinds share a key, dimensions other than the framed one too.
    EXPECT_EQ(ObjectTypeKey(CTLXCurve::kTextPath), CTLXCurve::kText);
    EXPECT_EQ(ObjectTypeKey(CTLXCurve::kDimRadial), CTLXCurve::kDimLinear);
    EXPECT_EQ(ObjectTypeKey(CTLXCurve::kDimFrame), CTLXCurve::kDimFrame);
}

TEST_F(ObjectPropertiesTest, ALargeSelectionIsStillCompared)
{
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
    kept.SetLayer(int16_t(lockedLayer));
    std::vector<CObjectTypeGroup> groups = GatherObjectGroups(Curves());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_FALSE(ApplyObjectGroup(Curves(), groups, 0));  // nothing modified

    groups[0].model->SetColor(kRed);
    groups[0].modified.set(kPropColor);
    EXPECT_TRUE(ApplyObjectGroup(Curves(), groups, 0));
    EXPECT_EQ(first.GetColor(), kRed);
    EXPECT_EQ(second.GetColor(), kRed);
    EXPECT_EQ(kept.GetColor(), kGreen);
    EXPECT_NEAR(CircleRadius(second), 4.0, 1e-9);  // the radius was not changed
    EXPECT_TRUE(groups[0].common[kPropColor]);
    EXPECT_TRUE(groups[0].modified.none());
    // The totals are those of the entities written.
    EXPECT_NEAR(groups[0].totalLength, 2 * 3.14159265358979 * 7, 1e-9);
}

// The dialog's rows, on the shown group.
CPropertyItem* Row(CObjectPropertiesDlg& dialog, int row)
{
    return dialog.GetTree().FindItemIntKey(row);
}

QString RowText(CObjectPropertiesDlg& dialog, int row)
{
    auto* edit = dynamic_cast<CPropertyEditItem*>(Row(dialog, row));
    return edit ? QString::fromUtf8(edit->GetWindowText().c_str()) : QString();
}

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
    ASSERT_NE(item, nullptr);
    dialog.GetTree().EnsureVisible(item);
    ProcessEvents();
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
    auto* super = dynamic_cast<CComboBoxSuper*>(Row(dialog, row));
    int target = -1;
    for (int i = 0; i < list->count(); ++i)
        if ((super ? super->GetItemValue(i) : list->itemData(i).toInt()) == value)
            target = i;
    ASSERT_GE(target, 0);
    list->setFocus();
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
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    ProcessEvents();
}

bool ApplyEnabled(QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (WidgetControlId(button) == ObjectPropertiesDlgIds::kApply)
            return button->isEnabled();
    return false;
}

TEST_F(ObjectPropertiesTest, TheListNamesEachGroupAndAVaryingColourIsAppliedOnlyWhenChosen)
{
    AddLine(100);
    CTLXCurve& green = AddCircle(3, kGreen);
    CTLXCurve& blue = AddCircle(3, kBlue);
    int redraws = 0;
    CObjectPropertiesDlg dialog(drawing, [&] { ++redraws; });
    reporter.answers = {Answer::Yes, Answer::Yes};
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
        QTest::keyClick(types, Qt::Key_End);
        ProcessEvents();
        ASSERT_NE(RowList(dialog, kPropColor), nullptr);
        EXPECT_EQ(RowList(dialog, kPropColor)->currentText(), "** VARIES **");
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
        EXPECT_FALSE(ApplyEnabled(window));
        EXPECT_EQ(RowList(dialog, kPropColor)->currentText().trimmed().isEmpty(), false);
        EXPECT_NE(RowList(dialog, kPropColor)->currentText(), "** VARIES **");
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(redraws, 1);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, CString("Apply modifications to objects type 'Circle'"));
}

TEST_F(ObjectPropertiesTest, ACirclesDiameterSetsItsRadiusCircumferenceAndAreaThenApplies)
{
    CTLXCurve& circle = AddCircle(3, kGreen);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropDiameter), "6.0000");
        EXPECT_EQ(RowText(dialog, kPropX), "10.0000");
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
    ASSERT_TRUE(circle.GetSegmentCentre(0, centre));
    EXPECT_NEAR(centre.x, 10.0, 1e-9);
    EXPECT_TRUE(circle.IsSelected());
    EXPECT_EQ(dialog.GetResult(), 1);
}

TEST_F(ObjectPropertiesTest, CancelWithPendingChangesAsksAndNoKeepsTheDialog)
{
    CTLXCurve& line = AddLine(50);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::No, Answer::Yes};
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(RowText(dialog, kPropCircumference), "50.0000");
        TypeInto(dialog, kPropLineTypeScale, "0");
        EXPECT_TRUE(ApplyEnabled(window));
        ClickControl(window, IDCANCEL);
        EXPECT_TRUE(window.isVisible());
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_FLOAT_EQ(line.GetLineTypeScale(), 1.0f);
    EXPECT_EQ(dialog.GetResult(), 0);
}

TEST_F(ObjectPropertiesTest, ALineTypeScaleOfNothingAppliesTheLeastScale)
{
    CTLXCurve& line = AddLine(50);
    CObjectPropertiesDlg dialog(drawing, {});
    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& window) {
        TypeInto(dialog, kPropLineTypeScale, "0");
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(line.GetLineTypeScale(), 0.001f);
}

}  // namespace
