/*
 * Drives the list of layer category rules, one row per rule, and checks that clicks and typed text
 * change the rule objects directly. The fixture makes two rules, one with only a name pattern and
 * one with an id, a state and a file type, and gives the list pointers to them and to a fixed
 * picker. State cells cycle on a click, ids and patterns open an editor, colours and weights use
 * the picker, and line types and file names come from a drop-down shown as a modal window.
 */
#include "ui/LayerListPickers.h"
#include "ui/LayerRangeListCtrl.h"

#include "drawing/entities/LayerCategoryRules.h"
#include "drawing/styles/ColorPalette.h"

#include "ListTestSupport.h"

#include <QComboBox>

namespace {

using Message = RecordingListParent::Message;

// Gives fixed answers for colour and weight. Line types are refused here because this list takes
// them from its drop-down, not from the picker.
class ColorPicker : public ILayerListPickers {
public:
    bool PickColor(int, int& chosen) override
    {
        chosen = 30;
        return true;
    }
    bool PickLineType(int&) override { return false; }
    bool PickLineWeight(int, int& chosen) override
    {
        chosen = 35;
        return true;
    }
    CBitmap DrawLineTypeSample(int) override { return CBitmap(); }
    CBitmap DrawLineWeightSample(int) override { return CBitmap(); }
};

class LayerRangeListCtrlTest : public WidgetTest {
protected:
    void SetUp() override
    {
        // Everything but the name pattern stays unset in this rule: -1 for a state or colour, "*"
        // for a pattern, and a blank cell for the states, colour and first id.
        rules.AddNew()->m_namePattern = "Rib*";
        CLayerCategoryRule& second = *rules.AddNew();
        second.m_firstId = 5;
        second.m_on = 1;
        second.m_fileType = 1;
        CLayerRangeListInputs inputs;
        inputs.rules = &rules;
        inputs.palette = &palette;
        inputs.pickers = &pickers;
        inputs.lineTypeNames = {"Continuous", "Dashed"};
        inputs.fileNames = {"spar.kv1", "rib.kv1"};
        list.Create(&parent, 1849, CRect{0, 0, 640, 300});
        list.SetInputs(inputs);
        list.SetupColumns();
        list.RefreshRows();
    }

    void Act(int row, int column)
    {
        list.SetAllRowsState(kRowsAny, kRowNotSelected);
        list.SetRowState(row, kRowSelected | kRowFocused);
        ClickCell(list, row, column);
    }

    CLayerCategoryRules rules;
    CColorPalette palette;
    ColorPicker pickers;
    RecordingListParent parent;
    // Declared after the rules, palette, pickers and parent it points to, so it is destroyed
    // before them.
    CLayerRangeListCtrl list;
};

TEST_F(LayerRangeListCtrlTest, OneRowPerRule)
{
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetColumnCount(), 15);
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kFirstId), CString(""));
    EXPECT_EQ(list.GetItemText(1, CLayerRangeListCtrl::kFirstId), CString("5"));
    EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kName), CString("Rib*"));
    EXPECT_EQ(list.GetItemText(1, CLayerRangeListCtrl::kOn), CString("On"));
    EXPECT_EQ(list.GetCellImage(1, CLayerRangeListCtrl::kOn), 2);
    // An unset condition has no picture at all, which the list reports as -1.
    EXPECT_EQ(list.GetCellImage(0, CLayerRangeListCtrl::kOn), -1);
    EXPECT_EQ(list.GetItemText(1, CLayerRangeListCtrl::kFileType), CString("XRef"));
}

TEST_F(LayerRangeListCtrlTest, HeadersAndTheCurrentDrawingComeFromTheStringTable)
{
    static const StringRow kItalian[] = {{63270, "Colore"}, {63271, "Spessore"}, {63841, "Disegno corrente"}};
    const ScopedTranslation italian(kItalian, std::size(kItalian));
    // File type 0 is the current drawing, whose text is in the translation; rule 1 has type 1 and
    // keeps the untranslated "XRef".
    rules.GetAt(0)->m_fileType = 0;
    list.SetupColumns();
    list.RefreshRows();
    EXPECT_EQ(list.GetColumnCount(), 15);
    EXPECT_EQ(HeaderText(list, CLayerRangeListCtrl::kColor), "Colore");
    EXPECT_EQ(HeaderText(list, CLayerRangeListCtrl::kLineWeight), "Spessore");
    EXPECT_EQ(HeaderText(list, CLayerRangeListCtrl::kName), "Layer Name");
    EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kFileType), CString("Disegno corrente"));
    EXPECT_EQ(list.GetItemText(1, CLayerRangeListCtrl::kFileType), CString("XRef"));
}

TEST_F(LayerRangeListCtrlTest, ThreeClicksOnAConditionBringItBackToNotSet)
{
    // The stored value runs from -1 to 0, to 1 and back to -1, and the cell shows "Off", "On" and
    // then nothing.
    const char* const expected[] = {"Off", "On", ""};
    for (const char* text : expected) {
        Act(0, CLayerRangeListCtrl::kLock);
        EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kLock), CString(text));
    }
    EXPECT_EQ(rules.GetAt(0)->m_lock, -1);
    EXPECT_EQ(parent.messages.size(), 3u);
    // The message carries -1 in both parameters and names no cell.
    EXPECT_EQ(parent.messages[0], (Message{kListEditCommitted, WPARAM(-1), -1}));
}

TEST_F(LayerRangeListCtrlTest, TypedIdsAreStoredAsTypedAndShownOnlyAboveZero)
{
    struct Case {
        const char* typed;
        int32_t stored;
        const char* shown;
    };
    // The number is kept even when the cell stays blank: "-4" is stored as -4 but shows nothing.
    // Text that does not start as a number, such as "--5" or "abc", is stored as 0.
    const Case cases[] = {{"12", 12, "12"}, {"0", 0, ""}, {"-4", -4, ""}, {"--5", 0, ""}, {"abc", 0, ""}};
    for (const Case& c : cases) {
        Act(1, CLayerRangeListCtrl::kLastId);
        ASSERT_NE(ShownEditor(list), nullptr);
        // The editor opens on the text left by the previous case, so without this "0" would be
        // typed into the "12" already there.
        ShownEditor(list)->selectAll();
        QTest::keyClicks(ShownEditor(list), c.typed);
        QTest::keyClick(ShownEditor(list), Qt::Key_Return);
        EXPECT_EQ(rules.GetAt(1)->m_lastId, c.stored) << c.typed;
        EXPECT_EQ(list.GetItemText(1, CLayerRangeListCtrl::kLastId), CString(c.shown)) << c.typed;
    }
    // A cancelled edit changes nothing.
    Act(1, CLayerRangeListCtrl::kName);
    QTest::keyClicks(ShownEditor(list), "Spar*");
    QTest::keyClick(ShownEditor(list), Qt::Key_Escape);
    EXPECT_EQ(rules.GetAt(1)->m_namePattern, CString("*"));
}

TEST_F(LayerRangeListCtrlTest, ColourAndWeightArePickedWhenNotSetAndClearedWhenSet)
{
    Act(0, CLayerRangeListCtrl::kColor);
    EXPECT_EQ(rules.GetAt(0)->m_color, 30);
    // The colour pictures of this list start at 12, so colour 30 uses picture 42.
    EXPECT_EQ(list.GetCellImage(0, CLayerRangeListCtrl::kColor), 12 + 30);
    // The second click clears the colour; had the picker been asked again, it would have given 30
    // once more.
    Act(0, CLayerRangeListCtrl::kColor);
    EXPECT_EQ(rules.GetAt(0)->m_color, -1);
    EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kColor), CString(""));
    Act(0, CLayerRangeListCtrl::kLineWeight);
    // Weights are in hundredths of a millimetre, so the picked 35 reads as 0.35 mm.
    EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kLineWeight), CString("0.35 mm"));
    // Two clicks take the file type from unset to the current drawing and then to XRef.
    Act(0, CLayerRangeListCtrl::kFileType);
    Act(0, CLayerRangeListCtrl::kFileType);
    EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kFileType), CString("XRef"));
}

TEST_F(LayerRangeListCtrlTest, ALineTypeIsPickedFromADropDownOverTheCell)
{
    const CRect cell = list.GetCellScreenRect(0, CLayerRangeListCtrl::kLineType);
    QRect shownAt;
    // Has to be queued before the click, because Act does not return until the modal drop-down has
    // closed.
    OnNextModal([&](QWidget& picker) {
        shownAt = picker.geometry();
        auto* combo = picker.findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        QAbstractItemView* popup = combo->view();
        // Row 1 is the second of the two names given in SetUp, "Dashed".
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier,
                          popup->visualRect(popup->model()->index(1, 0)).center());
    });
    Act(0, CLayerRangeListCtrl::kLineType);
    EXPECT_EQ(rules.GetAt(0)->m_lineTypePattern, CString("Dashed"));
    EXPECT_EQ(list.GetItemText(0, CLayerRangeListCtrl::kLineType), CString("Dashed"));
    // The drop-down reaches two pixels past the cell on either side, hence 2 to the left and 4 in
    // width.
    EXPECT_EQ(shownAt.left(), cell.left - 2);
    EXPECT_EQ(shownAt.width(), cell.Width() + 4);
    // Closing the list without a pick keeps the name.
    OnNextModal([](QWidget& picker) { picker.findChild<QComboBox*>()->hidePopup(); });
    Act(0, CLayerRangeListCtrl::kFileName);
    EXPECT_EQ(rules.GetAt(0)->m_filePattern, CString("*"));
    DropModalActions();
}

}  // namespace
