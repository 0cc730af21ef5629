/*
 * Drives the layer list control with real clicks and key presses and checks what reaches the two
 * layer tables behind it, the working copy and the drawing. The fixture fills both tables, hands
 * the list pointers to them, to the style tables, to a scripted picker and to two change lists,
 * and then builds columns and rows. A test acts on a cell and reads back the cell, the tables, the
 * messages sent to the parent and the errors reported. The last test compares rendered pixels
 * instead of stored values.
 */
#include "ui/LayerChangeList.h"
#include "ui/LayerListCtrl.h"
#include "ui/LayerListPickers.h"

#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"
#include "platform/Reporter.h"

#include "ListTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>

namespace {

using Message = RecordingListParent::Message;

// Answers the picks at once, so no dialog opens during a click. Setting ok to false plays a
// cancelled pick, and asked keeps the current value passed in for a colour or line weight; line
// type picks leave no trace there.
class ScriptedPickers : public ILayerListPickers {
public:
    bool PickColor(int current, int& chosen) override
    {
        asked.push_back(current);
        chosen = 30;
        return ok;
    }
    bool PickLineType(int& chosen) override
    {
        chosen = 0;
        return ok;
    }
    bool PickLineWeight(int current, int& chosen) override
    {
        asked.push_back(current);
        chosen = 50;
        return ok;
    }
    CBitmap DrawLineTypeSample(int) override { return CBitmap(48, 16); }
    CBitmap DrawLineWeightSample(int) override { return CBitmap(48, 16); }

    bool ok = true;
    std::vector<int> asked;
};

class LayerListCtrlTest : public WidgetTest {
protected:
    // The columns are set up before the rows are filled, and both come after SetInputs, since the
    // rows are drawn from those inputs.
    void SetUp() override
    {
        for (const char* name : {"Wing", "Ribs", "Layer1"})
            drawing.AddLayer(CTLXLayer(name));
        working.CopyFrom(drawing);
        working.RebuildNameMap();
        // Added after the copy, so this layer is in the working table only. The list therefore has
        // a fifth row for which the drawing has no layer of its own.
        CTLXLayer xref("XRef|Spar");
        xref.m_externalFile = "spar.kv1";
        working.AddLayer(xref);
        // The first line type added gets index 0, which is the index the scripted picker hands
        // back.
        lineTypes.Add(CLineType("Dashed"));
        weights.BuildWeightNames();
        CLayerListInputs inputs;
        inputs.working = &working;
        inputs.drawing = &drawing;
        inputs.palette = &palette;
        inputs.lineTypes = &lineTypes;
        inputs.lineWeights = &weights;
        inputs.pickers = &pickers;
        inputs.changes[0] = &changes[0];
        inputs.changes[1] = &changes[1];
        list.Create(&parent, 1848, CRect{0, 0, 640, 400});
        list.SetInputs(inputs);
        list.SetupColumns();
        list.RefreshRows(false);
    }

    // A click on a cell of the current row.
    void Act(int row, int column)
    {
        // Every row is deselected first, so the clicked row is the only one selected when the
        // click arrives.
        list.SetAllRowsState(kRowsAny, kRowNotSelected);
        list.SetRowState(row, kRowSelected | kRowFocused);
        ClickCell(list, row, column);
    }

    // Opens the editor with a click on the name cell, replaces its text and ends with the given
    // key: Return commits, Escape cancels.
    void Rename(int row, const QString& typed, Qt::Key end = Qt::Key_Return)
    {
        Act(row, CLayerListCtrl::kName);
        QLineEdit* editor = ShownEditor(list);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Deleting explicitly matters when typed is empty: no key would then replace the selected
        // text, and the old name would stay in the editor.
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, end);
    }

    // The name has to be in the working table, because the found pointer is dereferenced directly.
    CTLXLayer& Working(const char* name) { return *working.FindLayerByName(name); }

    CRecordingReporter reporter;
    // Takes a reference to reporter, so it has to be declared after it. While it lives, reported
    // messages are collected in reporter.messages.
    CScopedReporter scoped{reporter};
    CTLXLayers drawing;
    CTLXLayers working;
    CColorPalette palette;
    CLineTypeTable lineTypes;
    CLineWeightTable weights;
    ScriptedPickers pickers;
    CLayerChangeList changes[2];
    RecordingListParent parent;
    // Declared last and so destroyed first, while the tables, pickers and parent it was given
    // still exist.
    CLayerListCtrl list;
};

TEST_F(LayerListCtrlTest, OneRowPerNamedLayerWithItsStates)
{
    ASSERT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(ColumnTexts(list, CLayerListCtrl::kName),
              (std::vector<std::string>{"0", "Wing", "Ribs", "Layer1", "XRef|Spar"}));
    EXPECT_EQ(list.GetListItemObject(1), working.FindLayerByName("Wing")->m_id);
    EXPECT_EQ(list.GetCellImage(0, CLayerListCtrl::kId), 1);   // the drawing's current layer
    EXPECT_EQ(list.GetCellImage(1, CLayerListCtrl::kId), 0);
    EXPECT_EQ(list.GetCellImage(4, CLayerListCtrl::kId), 2);   // a file layer beginning with X
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kOn), CString("On"));
    EXPECT_EQ(list.GetCellImage(1, CLayerListCtrl::kOn), 5);
    EXPECT_EQ(list.GetCellImage(1, CLayerListCtrl::kLock), 8);
    // Picture 9 is what a locked layer shows, and the file layer gets it although its m_lock is 0.
    EXPECT_EQ(list.GetCellImage(4, CLayerListCtrl::kLock), 9);
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kLineType), CString("Solid line"));
    // Colour pictures start at 15, one per colour number, so 15 + 256 = 271 is the first picture
    // after them and belongs to the solid line.
    EXPECT_EQ(list.GetCellImage(1, CLayerListCtrl::kLineType), 271);
    EXPECT_EQ(list.GetCellImage(1, CLayerListCtrl::kColor), 15 + 7);
    EXPECT_EQ(list.GetItemText(4, CLayerListCtrl::kFile), CString("spar.kv1"));
    // Pictures 0 to 271 come first, then one for the single line type in the table, then one for
    // each line weight.
    EXPECT_EQ(list.GetImageList()->GetImageCount(), 272 + 1 + weights.GetWeightCount());
    EXPECT_TRUE(list.HasGridLines());
}

TEST_F(LayerListCtrlTest, HeadersAndTheSolidLineComeFromTheStringTable)
{
    static const StringRow kItalian[] = {{63231, "Linea continua"}, {63270, "Colore"}, {63271, "Spessore"}};
    const ScopedTranslation italian(kItalian, std::size(kItalian));
    // SetUp built the headers and rows before the translation was in place, so both are built
    // again to pick up the Italian texts.
    list.SetupColumns();
    list.RefreshRows(false);
    EXPECT_EQ(HeaderText(list, CLayerListCtrl::kColor), "Colore");
    EXPECT_EQ(HeaderText(list, CLayerListCtrl::kLineWeight), "Spessore");
    // This header has no row in the translation and keeps its English text.
    EXPECT_EQ(HeaderText(list, CLayerListCtrl::kName), "Layer Name");
    EXPECT_EQ(list.GetColumnWidth(CLayerListCtrl::kColor), 90);
    // Running SetupColumns a second time must replace the columns, not add another 13.
    EXPECT_EQ(list.GetColumnCount(), 13);
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kLineType), CString("Linea continua"));
}

TEST_F(LayerListCtrlTest, ARenameIsMadeAValidLayerNameInBothTables)
{
    Act(1, CLayerListCtrl::kName);
    ASSERT_NE(ShownEditor(list), nullptr);
    EXPECT_EQ(ShownEditor(list)->selectedText(), QString("Wing"));   // typing replaces the name
    QTest::keyClick(ShownEditor(list), Qt::Key_Escape);
    // The outer blanks are trimmed, and the inner blank and the slash each become an underscore: "
    // my layer/a " ends as my_layer_a.
    Rename(1, "  my layer/a ");
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kName), CString("my_layer_a"));
    EXPECT_NE(working.FindLayerByName("my_layer_a"), nullptr);
    EXPECT_NE(drawing.FindLayerByName("my_layer_a"), nullptr);
    EXPECT_EQ(drawing.FindLayerByName("Wing"), nullptr);
    // One message only: the edit left with Escape before it does not notify the parent.
    EXPECT_EQ(parent.messages, (std::vector<Message>{{kListEditCommitted, 1, 1}}));
    // The star and the bar turn into dashes, while the angle brackets and the backslash turn into
    // underscores.
    EXPECT_EQ(MakeValidLayerName("a*b|c<d>e\\f"), CString("a-b-c_d_e_f"));
}

TEST_F(LayerListCtrlTest, ANameAnotherRowHasInAnyCaseIsRefused)
{
    // Row 3 holds "Layer1", so this clashes only because the comparison ignores case.
    Rename(1, "LAYER1");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, CString("A Layer with this name already exists!"));
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kName), CString("Wing"));
    EXPECT_NE(drawing.FindLayerByName("Wing"), nullptr);
    // Blanks are trimmed to nothing, so this counts as a missing name and not as a duplicate.
    Rename(1, "   ");
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[1].text, CString("Layer name required!"));
    EXPECT_TRUE(parent.messages.empty());
}

// Both texts would be refused on commit, one as empty and one as the name of row 3, so an empty
// message list shows that the checks wait for the commit.
TEST_F(LayerListCtrlTest, ACancelledRenameRunsNoChecks)
{
    Rename(1, "", Qt::Key_Escape);
    Rename(2, "layer1", Qt::Key_Escape);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kName), CString("Wing"));
}

// After the sort, row 1 shows Layer1 while position 1 of the table still holds Wing. The rename
// has to find its layer through the id kept with the row; using the row number as a table index
// would rename Wing.
TEST_F(LayerListCtrlTest, AfterSortingARenameReachesTheLayerOfItsRow)
{
    ClickHeader(list, CLayerListCtrl::kName);
    ASSERT_EQ(ColumnTexts(list, CLayerListCtrl::kName),
              (std::vector<std::string>{"0", "Layer1", "Ribs", "Wing", "XRef|Spar"}));
    Rename(1, "Fuselage");
    EXPECT_EQ(working.FindLayerByName("Layer1"), nullptr);
    EXPECT_EQ(drawing.FindLayerByName("Layer1"), nullptr);
    EXPECT_NE(working.FindLayerByName("Fuselage"), nullptr);
    EXPECT_NE(drawing.FindLayerByName("Wing"), nullptr);   // the layer at position 1 keeps its name
    EXPECT_EQ(working.FindLayerByName("Fuselage")->m_id, list.GetListItemObject(1));
}

TEST_F(LayerListCtrlTest, StateClicksToggleInBothTables)
{
    Act(1, CLayerListCtrl::kLock);
    EXPECT_EQ(Working("Wing").m_lock, 1);
    EXPECT_EQ(drawing.FindLayerByName("Wing")->m_lock, 1);
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kLock), CString("On"));
    EXPECT_EQ(list.GetCellImage(1, CLayerListCtrl::kLock), 9);
    // Setting Select on a layer that is off switches it on; clearing leaves it.
    Working("Ribs").m_on = drawing.FindLayerByName("Ribs")->m_on = 0;
    // Select is cleared in both tables so that the first click below sets it and the second clears
    // it.
    Working("Ribs").m_select = drawing.FindLayerByName("Ribs")->m_select = 0;
    Act(2, CLayerListCtrl::kSelect);
    EXPECT_EQ(Working("Ribs").m_on, 1);
    EXPECT_EQ(drawing.FindLayerByName("Ribs")->m_select, 1);
    Act(2, CLayerListCtrl::kSelect);
    EXPECT_EQ(Working("Ribs").m_select, 0);
    EXPECT_EQ(Working("Ribs").m_on, 1);
    EXPECT_FALSE(list.IsEditing());
}

TEST_F(LayerListCtrlTest, AFileLayerBeepsForItsFixedStatesAndRecordsTheOthers)
{
    const CTLXLayer& spar = Working("XRef|Spar");
    // None of these clicks may change the layer, open an editor or ask a picker.
    for (const int column : {CLayerListCtrl::kAdd, CLayerListCtrl::kLock, CLayerListCtrl::kSelect,
                             CLayerListCtrl::kName, CLayerListCtrl::kColor})
        Act(4, column);
    EXPECT_EQ(spar.m_add, 1);
    EXPECT_EQ(spar.m_lock, 0);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_TRUE(pickers.asked.empty());
    Act(4, CLayerListCtrl::kOn);
    EXPECT_EQ(spar.m_on, 0);
    // Inside this loop, list is a change list and hides the fixture's control of the same name.
    for (const CLayerChangeList& list : changes) {
        // A change is found by layer name, file name and column together.
        const CLayerChangeList::Change* change = list.Find("XRef|Spar", "spar.kv1", CLayerListCtrl::kOn);
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->value, 0);
    }
    // The refused clicks above were not recorded; only the On click was.
    EXPECT_EQ(changes[0].GetCount(), 1);
}

TEST_F(LayerListCtrlTest, TheFirstColumnMakesTheLayerCurrentAndOn)
{
    // Switched off first, so that the click can be seen to switch the layer on as well as make it
    // current.
    Working("Ribs").m_on = drawing.FindLayerByName("Ribs")->m_on = 0;
    Act(2, CLayerListCtrl::kId);
    EXPECT_EQ(drawing.GetCurrentLayer()->m_name, CString("Ribs"));
    EXPECT_EQ(working.GetCurrentLayer()->m_name, CString("Ribs"));
    EXPECT_EQ(drawing.FindLayerByName("Ribs")->m_on, 1);
    EXPECT_EQ(list.GetCellImage(2, CLayerListCtrl::kId), 1);
    EXPECT_EQ(list.GetCellImage(0, CLayerListCtrl::kId), 0);
}

TEST_F(LayerListCtrlTest, PickedValuesGoToBothTablesAndKeepTheRowShown)
{
    Act(1, CLayerListCtrl::kColor);
    // The picker is given the layer's present colour, 7, as its starting value.
    EXPECT_EQ(pickers.asked, (std::vector<int>{7}));
    EXPECT_EQ(drawing.FindLayerByName("Wing")->m_color, 30);
    EXPECT_EQ(list.GetCellImage(1, CLayerListCtrl::kColor), 15 + 30);
    // The row must still be selected and focused after its cells are refreshed.
    EXPECT_EQ(list.FindNextRow(kRowSelected | kRowFocused, -1), 1);
    Act(1, CLayerListCtrl::kLineType);
    EXPECT_EQ(Working("Wing").m_lineType, 0);
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kLineType), CString("Dashed - "));
    Act(1, CLayerListCtrl::kLineWeight);
    EXPECT_EQ(drawing.FindLayerByName("Wing")->m_lineWeight, 50);
    pickers.ok = false;
    Act(1, CLayerListCtrl::kColor);
    EXPECT_EQ(Working("Wing").m_color, 30);
    CLayerListInputs inputs = list.GetInputs();
    inputs.mayPickLineWeights = false;
    list.SetInputs(inputs);
    // The picker would accept again and its log is emptied, so an empty log afterwards means the
    // flag stopped the click before any picker was asked.
    pickers.ok = true;
    pickers.asked.clear();
    Act(1, CLayerListCtrl::kLineWeight);
    EXPECT_TRUE(pickers.asked.empty());
}

TEST_F(LayerListCtrlTest, TenThousandCharacterNamesStayWhole)
{
    const std::string longName(10000, 'n');
    drawing.AddLayer(CTLXLayer(longName.c_str()));
    working.AddLayer(CTLXLayer(longName.c_str()));
    list.RefreshRows(false);
    const int row = list.FindRowByName(longName.c_str());
    ASSERT_GE(row, 0);
    Act(row, CLayerListCtrl::kName);
    ASSERT_NE(ShownEditor(list), nullptr);
    EXPECT_EQ(ShownEditor(list)->text().size(), 10000);
    QTest::keyClick(ShownEditor(list), Qt::Key_Return);
    // Return on an unchanged name commits nothing, so a name beyond the typing limit survives
    // being opened and closed.
    EXPECT_TRUE(parent.messages.empty());
    EXPECT_NE(working.FindLayerByName(longName.c_str()), nullptr);
    // A typed name stops at 255 characters.
    Act(1, CLayerListCtrl::kName);
    // Pasting puts all 10000 characters in at once; the editor keeps the first 255.
    QApplication::clipboard()->setText(QString(10000, 'p'));
    ShownEditor(list)->selectAll();
    QTest::keyClick(ShownEditor(list), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(ShownEditor(list), Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(1, CLayerListCtrl::kName).GetLength(), 255);
    EXPECT_NE(drawing.FindLayerByName(std::string(255, 'p').c_str()), nullptr);
}

// The first and last columns of dark pixels in the cell, as the list shows
// it; -1, -1 when there are none.
std::pair<int, int> InkColumns(CListCtrl& list, int row, int column)
{
    QAbstractItemView& view = ViewOf(list);
    // The grabbed image and visualRect both use viewport coordinates, so the cell's rectangle
    // indexes the image directly.
    const QImage image = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(view.model()->index(row, column));
    std::pair<int, int> ink{-1, -1};
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                // The first column is kept once found and the last one moves on with x. Both count
                // from the cell's left edge, so cells at different places can be compared: ink
                // from the fifth to the twenty-first column gives 4, 20.
                ink = {ink.first < 0 ? x - cell.left() : ink.first, x - cell.left()};
                break;
            }
        }
    }
    return ink;
}

TEST_F(LayerListCtrlTest, IdsOfEveryLengthShowWholeBesideTheirPicture)
{
    // Two, three and five digits, so the text beside the picture grows from case to case.
    const int ids[] = {10, 123, 99999};
    for (const int id : ids) {
        CTLXLayer layer(CString::Formatted("Id%i", id));
        layer.m_id = id;
        working.AddLayer(layer, true);
    }
    list.RefreshRows(false);
    // The same cells in a list with room to spare.
    CListCtrl roomy;
    roomy.Create(&parent, 1849, CRect{0, 0, 640, 400});
    roomy.InsertColumn(0, "Id", LVCFMT_LEFT, 400);
    roomy.SetImageList(list.GetImageList());
    for (const int id : ids) {
        const int row = list.FindRowByName(CString::Formatted("Id%i", id));
        ASSERT_GE(row, 0);
        const int shown = roomy.InsertItem(roomy.GetItemCount(), list.GetItemText(row, CLayerListCtrl::kId),
                                           list.GetCellImage(row, CLayerListCtrl::kId));
        // If the narrow column cut an id short, its last dark column would lie further left than
        // in the 400 wide column.
        EXPECT_EQ(InkColumns(list, row, CLayerListCtrl::kId), InkColumns(roomy, shown, 0)) << id;
    }
}

}  // namespace
