/*
 * Runs the layer category dialog modally and checks how its rules choose the layers in the preview
 * and how OK judges the name. The fixture fills a drawing and a layer list, hands the dialog
 * pointers to them in one inputs object, and Run plays the steps from inside the dialog's event
 * loop. Tests take snapshots of the preview during the steps and compare them after the dialog has
 * closed.
 */
#include "resources/LayerCategoryDlg.h"
#include "resources/LayerCategoryDlgIds.h"

#include "drawing/entities/LayerCategory.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"

#include "ui/ControlsFixture.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace {

using namespace LayerCategoryDlgIds;

// Returns a reference and so has no way to say "none"; a missing list throws instead.
QTableView& ListWithId(QWidget& window, UINT id)
{
    for (QTableView* view : window.findChildren<QTableView*>()) {
        if (WidgetControlId(view) == id)
            return *view;
    }
    throw std::runtime_error("no list");
}

std::vector<std::string> PreviewNames(QWidget& window)
{
    QTableView& view = ListWithId(window, kPreview);
    std::vector<std::string> names;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        names.push_back(view.model()->index(row, CLayerListCtrl::kName).data().toString().toStdString());
    return names;
}

// The delay before each click exceeds the double-click interval, so repeated clicks on one cell
// stay single clicks and each moves its value on.
void ClickCell(QTableView& view, int row, int column)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(view.model()->index(row, column)).center(),
                      QApplication::doubleClickInterval() + 50);
}

QLineEdit& NameEdit(QWidget& window)
{
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (WidgetControlId(edit) == kName)
            return *edit;
    }
    throw std::runtime_error("no name edit");
}

class LayerCategoryDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        for (const char* name : {"Walls", "Doors", "Roof"})
            drawing.AddLayer(CTLXLayer(name));
        // The only layer that is off, so a rule on the On column splits the layers.
        drawing.FindLayerByName("Doors")->m_on = 0;
        // The drawing has layer "0" besides the three added here, which is why it leads the
        // expected previews.
        for (int i = 0; i < drawing.GetCount(); ++i)
            layers.Add(*drawing.GetItem(i), 0);
        // A referenced layer: its row shows a locked copy, the rules judge the layer.
        CTLXLayer shown("XRef|Plan|Walls");
        // Only the shown copy is locked. A lock rule that looked at this copy and not at the
        // judged layer would give a different preview.
        shown.m_externalFile = "Plan.kv1";
        shown.m_lock = 1;
        CTLXLayer judged("Walls");
        judged.m_externalFile = "Plan.kv1";
        layers.Add(shown, judged, 1);
        weights.BuildWeightNames();
        inputs.takenNames = {"Walls Only"};
        // These are pointers to fixture members, which live longer than the dialog made in Run.
        inputs.layers = &layers;
        inputs.drawingLayers = &drawing;
        inputs.palette = &palette;
        inputs.lineTypes = &lineTypes;
        inputs.lineWeights = &weights;
        category.m_name = "Mine";
    }

    void TearDown() override
    {
        // Steps whose dialog never appeared must not run on a window of the next test.
        DropModalActions();
        ControlsTest::TearDown();
    }

    // Runs the steps on the dialog, then ends it with the button if it still shows.
    int Run(std::function<void(QWidget&)> steps, UINT end)
    {
        CLayerCategoryDlg dialog(category, inputs);
        // Queued before DoModal, which blocks until the dialog ends; the steps may therefore write
        // to the caller's locals.
        OnNextModal([steps, end](QWidget& window) {
            steps(window);
            if (window.isVisible())
                ClickControl(window, end);
        });
        return dialog.DoModal();
    }

    CTLXLayers drawing;
    CLayerCategoryFilter layers;
    CColorPalette palette;
    CLineTypeTable lineTypes;
    CLineWeightTable weights;
    CLayerCategoryInputs inputs;
    CLayerCategory category;
};

TEST_F(LayerCategoryDlgTest, ThePreviewFollowsEveryRuleChange)
{
    // One entry for each stage, in order: no rule, new rule, off, on and not locked, current
    // drawing, name pattern, rule removed.
    std::vector<std::vector<std::string>> shown;
    QString previewOn;
    Run([&](QWidget& window) {
        QTableView& rules = ListWithId(window, kRules);
        shown.push_back(PreviewNames(window));
        ClickControl(window, kAddRule);
        shown.push_back(PreviewNames(window));
        ClickCell(rules, 0, CLayerRangeListCtrl::kOn);   // not set -> off
        shown.push_back(PreviewNames(window));
        ClickCell(rules, 0, CLayerRangeListCtrl::kOn);   // off -> on
        ClickCell(rules, 0, CLayerRangeListCtrl::kLock);   // the referenced layer is not locked itself
        shown.push_back(PreviewNames(window));
        ClickCell(rules, 0, CLayerRangeListCtrl::kFileType);   // current drawing
        shown.push_back(PreviewNames(window));
        ClickCell(rules, 0, CLayerRangeListCtrl::kName);
        auto* editor = rules.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Of the layers still listed, "0", "Walls" and "Roof", the pattern leaves only Walls, so
        // case is ignored.
        QTest::keyClicks(editor, "w*");
        QTest::keyClick(editor, Qt::Key_Return);
        shown.push_back(PreviewNames(window));
        // The preview changes nothing.
        QTableView& preview = ListWithId(window, kPreview);
        // Row 0 is Walls by now. Were the preview editable, these clicks could change the layer's
        // state, which is checked in the list here and in the drawing at the end.
        ClickCell(preview, 0, CLayerListCtrl::kOn);
        ClickCell(preview, 0, CLayerListCtrl::kOn);
        previewOn = preview.model()->index(0, CLayerListCtrl::kOn).data().toString();
        ClickControl(window, kRemoveRule);
        shown.push_back(PreviewNames(window));
    }, IDOK);
    using Names = std::vector<std::string>;
    // A failed assertion inside the steps ends them early, so the number is checked before the
    // entries are indexed.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0], Names{}) << "a category without rules takes no layer";
    EXPECT_EQ(shown[1], (Names{"0", "Walls", "Doors", "Roof", "XRef|Plan|Walls"})) << "a new rule takes every layer";
    EXPECT_EQ(shown[2], Names{"Doors"});
    EXPECT_EQ(shown[3], (Names{"0", "Walls", "Roof", "XRef|Plan|Walls"}));
    // The referenced layer is gone because the rule now asks for layers of the current drawing.
    EXPECT_EQ(shown[4], (Names{"0", "Walls", "Roof"}));
    EXPECT_EQ(shown[5], Names{"Walls"});
    EXPECT_EQ(previewOn, QString("On"));
    EXPECT_EQ(shown[6], Names{});
    EXPECT_EQ(drawing.FindLayerByName("Walls")->m_on, 1);
    // The rule was added and removed before OK, so the category ends without any.
    EXPECT_EQ(category.m_rules.GetSize(), 0);
}

TEST_F(LayerCategoryDlgTest, OkRefusesAnEmptyOrTakenNameAndKeepsTheDialogOpen)
{
    struct Case {
        const char* typed;
        const char* message;   // null: taken
        const char* kept;
    };
    // Blanks alone count as no name, a taken name is found whatever its case, and blanks around a
    // name are cut off. The last case keeps the category's own name, which is not refused as
    // taken.
    const Case cases[] = {
        {"", "Category name missing", "Mine"},
        {"   ", "Category name missing", "Mine"},
        {"walls only", "A Category with this name already exists.", "Mine"},
        {"  Entry  ", nullptr, "Entry"},
        {"Mine", nullptr, "Mine"},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        // An accepted case changes the name, so each one starts again from "Mine".
        category.m_name = "Mine";
        bool stillOpen = false;
        const int result = Run([&](QWidget& window) {
            NameEdit(window).selectAll();
            QTest::keyClicks(&NameEdit(window), c.typed);
            // Typing nothing would leave the selected old name in place, so the empty case has to
            // clear the field.
            if (!*c.typed)
                NameEdit(window).clear();
            // OK is pressed within the steps. If it is refused, the dialog still shows and Run
            // closes it with Cancel, so the result is IDCANCEL; if it is accepted, Run finds the
            // window hidden and the result is IDOK.
            ClickControl(window, IDOK);
            stillOpen = window.isVisible();
        }, IDCANCEL);
        if (c.message) {
            EXPECT_EQ(result, IDCANCEL) << c.typed;
            EXPECT_TRUE(stillOpen) << c.typed;
            ASSERT_EQ(reporter.messages.size(), 1u) << c.typed;
            EXPECT_EQ(reporter.messages[0].text, CString(c.message));
        } else {
            EXPECT_EQ(result, IDOK) << c.typed;
            EXPECT_TRUE(reporter.messages.empty()) << c.typed;
        }
        // A refused name must not reach the category, even though the dialog was open with it
        // typed in.
        EXPECT_EQ(category.m_name, CString(c.kept)) << c.typed;
    }
}

}  // namespace
