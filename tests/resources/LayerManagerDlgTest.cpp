/*
 * Drives the layer manager dialog through simulated mouse and keyboard input, then checks its
 * working copy and the drawing behind it. A fixture builds a small drawing and a set of input
 * pointers; a test adjusts these, constructs a dialog and passes a lambda of steps to Run, which
 * plays them while the dialog is modal and closes it with a chosen button. Edits land in the
 * dialog's own table and categories, and reach the drawing only when Commit is called after the
 * dialog has closed. Steps for a nested dialog, such as a file chooser or a picker, have to be
 * queued before the click that opens it. Unchanged state is proved by serialising tables to bytes
 * and comparing them whole.
 */
#include "resources/LayerManagerDlg.h"
#include "resources/LayerManagerDlgIds.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/document/UndoManager.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/ColorPalette.h"
#include "drawing/styles/LineWeightTable.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"
#include "platform/MemFile.h"

#include "support/TestFolder.h"
#include "ui/ControlsFixture.h"

#include <QFileDialog>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace LayerManagerDlgIds;

// Serialises the table into memory, so that one comparison covers everything Write stores,
// including slots of deleted records that the dialog does not list.
std::vector<uint8_t> Written(const CTLXLayers& layers)
{
    CMemFile file;
    layers.Write(file);
    return file.Data();
}

// Builds a 10 by 10 square with straight edges as the outline that a reference needs. The box is
// updated last because it depends on the vertices written in the loop.
GK_CURVE* Square()
{
    GK_CURVE* record = gk_pline_new(5, 4);
    auto* pline = static_cast<GK_PLINE*>(record->data);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 4; ++i) {
        pline->vertices[i].x = xy[i][0];
        pline->vertices[i].y = xy[i][1];
        pline->vertices[i].bulge = 0.0;
    }
    gk_curve_update_box(record);
    return record;
}

// A loaded reference to path whose drawing holds the layers named.
CTLXCurves& AddReference(CTLXCurves& curves, const char* path, std::initializer_list<const char*> layers)
{
    CTLXCurve& reference = *curves.AddNew();
    reference.SetGeometry(Square(), false, CTLXCurve::kXRef);
    auto data = std::make_unique<CCurveXRefData>();
    data->m_path = path;
    data->m_curves = std::make_unique<CTLXCurves>();
    for (const char* name : layers)
        data->m_curves->GetLayers().AddLayer(CTLXLayer(name));
    data->m_loaded = 1;
    // Taken before data is moved away, because data is null afterwards. The curves themselves stay
    // at the same heap address when their owner changes, so the returned reference remains good
    // for as long as the curve keeps its kind data.
    CTLXCurves& referenced = *data->m_curves;
    reference.SetKindData(std::move(data));
    return referenced;
}

// Relies on the window holding a list; the test that opens the dialog without resources looks for
// the view itself, as there is none to dereference there.
QTableView& ListOf(QWidget& window) { return *window.findChild<QTableView*>(); }

// Looks the row up by its shown name, since the list is sorted and a row number says nothing about
// the layer's index in the table. Gives -1 for a name that is not listed, for example one hidden
// by the chosen category.
int RowOf(QWidget& window, const char* name)
{
    QTableView& view = ListOf(window);
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        if (view.model()->index(row, CLayerListCtrl::kName).data().toString() == name)
            return row;
    }
    return -1;
}

// Ctrl-clicks the rows' element-count cells, which edit nothing.
void SelectRows(QWidget& window, std::initializer_list<const char*> names)
{
    QTableView& view = ListOf(window);
    bool first = true;
    for (const char* name : names) {
        const int row = RowOf(window, name);
        // A failed assertion leaves only this helper, not the calling test, so later steps still
        // run.
        ASSERT_GE(row, 0) << name;
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the view itself.
        const QPoint at = view.visualRect(view.model()->index(row, CLayerListCtrl::kCount)).center();
        // The first click has no modifier and so replaces any earlier selection; the following
        // ones extend it. The wait before each click exceeds the double-click interval, otherwise
        // two quick clicks could be taken for one double click.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier, at,
                          QApplication::doubleClickInterval() + 50);
        first = false;
    }
}

// Returns the names in the order shown, so comparing the result checks sorting and filtering as
// well as content.
std::vector<std::string> Names(QWidget& window)
{
    QTableView& view = ListOf(window);
    std::vector<std::string> names;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        names.push_back(view.model()->index(row, CLayerListCtrl::kName).data().toString().toStdString());
    return names;
}

// Gives a null string when no label has the id, so a missing label fails the caller's comparison
// with its expected text.
QString LabelText(QWidget& window, UINT id)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (WidgetControlId(label) == id)
            return label->text();
    }
    return {};
}

// Supplies a drawing whose layers cover the cases the dialog has to tell apart: the current layer
// "0", Walls with three lines on it, several empty layers, and a deleted record that still
// occupies slot 3.
class LayerManagerDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Seven records, one deleted, one already named Layer7.
        for (const char* name : {"Walls", "Doors", "Gone", "Roof", "Empty", "Layer7"})
            curves.GetLayers().AddLayer(CTLXLayer(name));
        bool found = false;
        // Deleting empties the record but keeps its slot, so the layers after it keep their
        // indices: Roof stays at 4, Empty at 5 and Layer7 at 6.
        curves.GetLayers().DeleteLayer(curves.GetLayers().FindIndexByName("Gone", found));
        walls = curves.GetLayers().FindIndexByName("Walls", found);
        // Gives Walls a colour and a weight that can be recognised when a new layer copies them.
        curves.GetLayers().FindLayerByName("Walls")->m_color = 3;
        curves.GetLayers().FindLayerByName("Walls")->m_lineWeight = 50;
        for (int i = 0; i < 3; ++i) {
            CTLXCurve& line = *curves.AddNew();
            line.SetLine(CPoint2D(0, i, 1), CPoint2D(10, i, 1), CTLXCurve::kLine);
            line.SetLayer(int16_t(walls));
        }
        weights.BuildWeightNames();
        // These are pointers to fixture members, not copies. A test that wants other data
        // redirects them before it constructs its dialog.
        inputs.curves = &curves;
        inputs.palette = &palette;
        inputs.lineTypes = &curves.GetLineTypes();
        inputs.lineWeights = &weights;
        // Taken after the last change to the layers. A test that edits the drawing's layers itself
        // can no longer compare against this snapshot.
        before = Written(curves.GetLayers());
    }

    // Leftover modal steps are dropped before the base class tears down, so that steps queued for
    // a dialog that never opened do not outlive their test.
    void TearDown() override
    {
        DropModalActions();
        ControlsTest::TearDown();
    }

    // Opens the dialog, runs the steps on it and ends it with the button.
    int Run(CLayerManagerDlg& dialog, std::function<void(QWidget&)> steps, UINT end)
    {
        // Has to be queued first, because DoModal does not return until the dialog has ended. A
        // failed ASSERT inside steps returns from steps alone, so the end button is still clicked
        // and the test does not hang. Steps may capture the test's locals by reference, since they
        // run before DoModal returns.
        OnNextModal([steps, end](QWidget& window) {
            steps(window);
            ClickControl(window, end);
        });
        return dialog.DoModal();
    }

    CTLXCurves curves;
    // Index of Walls in the layer table, which is what entities store, not its row in the list.
    int walls = 0;
    CColorPalette palette;
    CLineWeightTable weights;
    CLayerManagerInputs inputs;
    // The drawing's layer table as bytes at the end of SetUp, for tests that expect Cancel to
    // leave it alone.
    std::vector<uint8_t> before;
};

// The table has seven slots, so the number tried first is 7; Layer7 is taken, which makes the new
// layer Layer8. Lower unused numbers such as Layer1 are not considered.
TEST_F(LayerManagerDlgTest, NewLayerTakesTheSelectedLayersValuesUnderTheFirstFreeNumber)
{
    CLayerManagerDlg dialog(inputs);
    std::vector<std::string> shown;
    QString status;
    EXPECT_EQ(Run(dialog, [&](QWidget& window) {
        EXPECT_EQ(LabelText(window, kCurrentName), QString("0"));
        SelectRows(window, {"Walls"});
        ClickControl(window, kNewLayer);
        // Copied out while the window exists, because the checks on it come after the dialog has
        // closed.
        shown = Names(window);
        const QModelIndexList selected = ListOf(window).selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        // The new row is sorted in between Layer7 and Roof, so its position is looked up and not
        // assumed to be the last.
        EXPECT_EQ(selected[0].row(), RowOf(window, "Layer8"));
        status = LabelText(window, kStatus);
    }, IDOK), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "Doors", "Empty", "Layer7", "Layer8", "Roof", "Walls"}));
    // Seven live layers: the six that were left in SetUp plus the new one. The deleted record is
    // not counted.
    EXPECT_EQ(status, QString("Selected 1 Layers of 7."));
    const CTLXLayer* layer = dialog.GetTable().FindLayerByName("Layer8");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->m_color, 3);
    EXPECT_EQ(layer->m_lineWeight, 50);
    // The count belongs to the layer and is not copied with the other values: Walls has three
    // lines, the new layer has none.
    EXPECT_EQ(layer->m_useCount, 0);
    EXPECT_EQ(curves.GetLayers().FindLayerByName("Layer8"), nullptr) << "nothing reaches the drawing before Commit";
    dialog.Commit();
    EXPECT_NE(curves.GetLayers().FindLayerByName("Layer8"), nullptr);
    EXPECT_EQ(curves.GetLayers().FindLayerByName("Layer8")->m_id, 8);
}

// Of the four layers selected, "0" is current and Walls holds three lines, so two are refused;
// Roof and Empty can go. That gives the 2 and 2 of the message.
TEST_F(LayerManagerDlgTest, RemoveDeletesOnlyEmptyLayersThatAreNotCurrent)
{
    CLayerManagerDlg dialog(inputs);
    // Queued before the dialog opens, since the question is asked and answered while Run is still
    // inside DoModal.
    reporter.answers.push_back(Answer::Yes);
    Run(dialog, [&](QWidget& window) {
        SelectRows(window, {"0", "Walls", "Roof", "Empty"});
        ClickControl(window, kRemoveSelected);
    }, IDOK);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
              CString("Deleting request for 4 Layers:\n- 2 Layers can be deleted\n- 2 Layers cannot be deleted as "
                      "current or not empty\n\nDo you confirm this action?"));
    dialog.Commit();
    const CTLXLayers& layers = curves.GetLayers();
    EXPECT_EQ(layers.GetCount(), 7) << "deleted records keep their slots";
    EXPECT_EQ(layers.FindLayerByName("Roof"), nullptr);
    EXPECT_EQ(layers.FindLayerByName("Empty"), nullptr);
    // Entities refer to their layer by index, so removing Roof and Empty must not shift Walls; the
    // loop below confirms that the three lines still point at it.
    EXPECT_EQ(layers.GetLayer(walls).m_name, CString("Walls"));
    for (int i = 0; i < curves.GetCount(); ++i)
        EXPECT_EQ(curves.GetItem(i)->GetLayer(), walls);
}

// Covers two ways of deleting nothing. The first request holds only the current layer and ends in
// a notice; the second holds three empty layers and is turned down at the question. Only the
// second needs an answer, so just one is queued.
TEST_F(LayerManagerDlgTest, RemoveAnsweredNoOrOfTheCurrentLayerAloneChangesNothing)
{
    CLayerManagerDlg dialog(inputs);
    // The baseline comes from the dialog's own copy, because that is the table the buttons work
    // on.
    const std::vector<uint8_t> opened = Written(dialog.GetTable());
    reporter.answers.push_back(Answer::No);
    Run(dialog, [&](QWidget& window) {
        SelectRows(window, {"0"});
        ClickControl(window, kRemoveSelected);
        SelectRows(window, {"Roof", "Empty", "Doors"});
        ClickControl(window, kRemoveSelected);
    }, IDOK);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[0].text,
              CString("No deleted Layers!\nYou can delete only empty and not current Layers."));
    EXPECT_EQ(Written(dialog.GetTable()), opened);
}

// Makes several kinds of change before cancelling, so that a change written straight to the
// drawing would show up in the byte comparison.
TEST_F(LayerManagerDlgTest, CancelAfterNewRemoveAndMakeCurrentLeavesTheTableByteForByte)
{
    CLayerManagerDlg dialog(inputs);
    reporter.answers.push_back(Answer::Yes);
    EXPECT_EQ(Run(dialog, [&](QWidget& window) {
        ClickControl(window, kNewLayer);
        SelectRows(window, {"Roof"});
        ClickControl(window, kRemoveSelected);
        SelectRows(window, {"Doors"});
        ClickControl(window, kMakeCurrent);
        ClickControl(window, kTurnOff);
        // The label lags behind the table: Doors is already current in the dialog's copy, as
        // checked below, while the text still names the old layer until the timer fires.
        EXPECT_EQ(LabelText(window, kCurrentName), QString("0")) << "the timer has not run yet";
    }, IDCANCEL), IDCANCEL);
    // Cancel does not roll the dialog's copy back. The edits stay visible in GetTable, and it is
    // the missing Commit that protects the drawing.
    EXPECT_EQ(dialog.GetTable().GetCurrentLayer()->m_name, CString("Doors"));
    EXPECT_EQ(Written(curves.GetLayers()), before);
}

// Entities whose layer index names no layer: the deleted record's and one past the table.
TEST_F(LayerManagerDlgTest, OpeningAndCancelLeaveEntitiesOnNoLayerWhereTheyWere)
{
    // Layer "0" has index 0, Walls 1, Doors 2, so the deleted record is at 3. The other index
    // used, 12, lies well beyond the seven slots.
    const int gone = 3;
    ASSERT_EQ(curves.GetLayers().GetItem(gone)->m_name, CString()) << "the deleted record";
    for (const int layer : {gone, 12}) {
        CTLXCurve& line = *curves.AddNew();
        line.SetLine(CPoint2D(0, 5, 1), CPoint2D(10, 5, 1), CTLXCurve::kLine);
        line.SetLayer(int16_t(layer));
    }
    CLayerManagerDlg dialog(inputs);
    QString zeroCount;
    Run(dialog, [&](QWidget& window) {
        // Nothing else lies on layer "0", because the fixture's three lines are on Walls, so the
        // count shown for it comes from the two strays alone.
        zeroCount = ListOf(window).model()->index(RowOf(window, "0"), CLayerListCtrl::kCount).data().toString();
        ClickControl(window, kNewLayer);
    }, IDCANCEL);
    EXPECT_EQ(zeroCount, QString("2")) << "they are drawn on layer 0";
    // Items 0 to 2 are the fixture's lines, so the strays are items 3 and 4. Showing them under
    // layer "0" must not rewrite the index they store.
    EXPECT_EQ(curves.GetItem(3)->GetLayer(), gone);
    EXPECT_EQ(curves.GetItem(4)->GetLayer(), 12);
    EXPECT_EQ(Written(curves.GetLayers()), before);
}

// OK moves them to layer 0 in one undo step before a new layer can take a stale index.
TEST_F(LayerManagerDlgTest, OkMovesEntitiesOnNoLayerToLayerZeroInOneUndoStep)
{
    // Uses a full drawing in place of the fixture's curves, because the undo manager belongs to
    // the drawing. Its layers are "0" and Walls, so index 1 is valid and index 2 names no layer.
    CCadDrawing drawing;
    auto owned = std::make_unique<CTLXCurves>();
    owned->GetLayers().AddLayer(CTLXLayer("Walls"));
    for (const int layer : {1, 2}) {
        CTLXCurve& line = *owned->AddNew();
        line.SetLine(CPoint2D(0, layer, 1), CPoint2D(10, layer, 1), CTLXCurve::kLine);
        line.SetLayer(int16_t(layer));
    }
    drawing.SetCurves("", std::move(owned));
    CTLXCurves& drawn = *drawing.GetCurves();
    // SetCurves has taken the curves over by now, so the inputs are pointed at the object the
    // drawing holds, before any dialog is constructed.
    inputs.curves = &drawn;
    inputs.lineTypes = &drawn.GetLineTypes();
    // The later counts are compared with this baseline, so the test does not depend on whether
    // SetCurves itself records a step.
    const int steps = drawing.GetUndoManager().GetUndoCount();

    CLayerManagerDlg cancelled(inputs);
    Run(cancelled, [](QWidget&) {}, IDCANCEL);
    EXPECT_EQ(drawing.GetUndoManager().GetUndoCount(), steps);

    CLayerManagerDlg dialog(inputs);
    Run(dialog, [](QWidget& window) { ClickControl(window, kNewLayer); }, IDOK);
    dialog.Commit(drawing);
    // The two existing layers hold slots 0 and 1, so the new one lands in slot 2, the index the
    // second line still carried. Without the move beforehand that line would silently appear on
    // Layer2.
    ASSERT_EQ(drawn.GetLayerName(2), CString("Layer2")) << "the new layer has the stale index";
    EXPECT_EQ(drawn.GetItem(0)->GetLayer(), 1);
    EXPECT_EQ(drawn.GetItem(1)->GetLayer(), 0);
    // The use counts have to follow the move: the line is counted on layer "0" and not on the
    // layer that took its former index.
    EXPECT_EQ(drawn.GetLayers().GetItem(2)->m_useCount, 0);
    EXPECT_EQ(drawn.GetLayers().GetItem(0)->m_useCount, 1);
    EXPECT_EQ(drawing.GetUndoManager().GetUndoCount(), steps + 1);
    EXPECT_EQ(drawing.GetUndoManager().GetUndoDescription(), CString("Moving 1 objects on no layer to layer 0"));
    drawing.Undo();
    // Undo restores the stored index 2. That index now belongs to Layer2, so the line is no longer
    // a stray and the last dialog finds nothing to move.
    EXPECT_EQ(drawing.GetCurves()->GetItem(1)->GetLayer(), 2);

    CLayerManagerDlg clean(inputs);
    Run(clean, [](QWidget&) {}, IDOK);
    clean.Commit(drawing);
    EXPECT_EQ(drawing.GetUndoManager().GetUndoCount(), steps) << "nothing to move makes no step";
}

// Turning selection on for a layer that is off also turns the layer on. The reverse has no such
// side effect: after Select Off, m_select is 0 while m_on keeps its 1.
TEST_F(LayerManagerDlgTest, SelectOnTurnsAnOffLayerOnAndSelectOffLeavesOn)
{
    // Set before the dialog is constructed, so that its working copy starts with these states.
    curves.GetLayers().FindLayerByName("Roof")->m_on = 0;
    curves.GetLayers().FindLayerByName("Roof")->m_select = 0;
    CLayerManagerDlg dialog(inputs);
    Run(dialog, [&](QWidget& window) {
        SelectRows(window, {"Roof"});
        ClickControl(window, kSelectOn);
        EXPECT_EQ(ListOf(window).model()->index(RowOf(window, "Roof"), CLayerListCtrl::kOn).data().toString(),
                  QString("On"));
        ClickControl(window, kSelectOff);
    }, IDOK);
    const CTLXLayer& roof = *dialog.GetTable().FindLayerByName("Roof");
    EXPECT_EQ(roof.m_on, 1);
    EXPECT_EQ(roof.m_select, 0);
}

// Two references to the same file share one row, and what is set on that row has to reach both
// loaded copies on Commit.
TEST_F(LayerManagerDlgTest, ReferencedLayersSwitchInEveryCopyOnlyOnOkAndOnlyOnSnapPrint)
{
    CTLXCurves& first = AddReference(curves, "C:\\plans\\House.kv1", {"Walls"});
    CTLXCurves& second = AddReference(curves, "C:\\plans\\House.kv1", {"Walls"});
    const auto pressAll = [](QWidget& window) {
        // The row name is built from the file name without folder and extension, followed by the
        // layer: C:\plans\House.kv1 with Walls gives XRef|House|Walls.
        SelectRows(window, {"XRef|House|Walls"});
        for (const UINT button : {kTurnOff, kAddOff, kLockOff, kSelectOff, kPrintOff})
            ClickControl(window, button);
    };
    CLayerManagerDlg cancelled(inputs);
    std::vector<std::string> shown;
    Run(cancelled, [&](QWidget& window) {
        shown = Names(window);
        pressAll(window);
        // The row already shows the new state although the referenced drawings are untouched,
        // which the check after Cancel confirms.
        EXPECT_EQ(ListOf(window).model()->index(RowOf(window, "XRef|House|Walls"), CLayerListCtrl::kOn)
                      .data().toString(), QString("Off"));
    }, IDCANCEL);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "XRef|House|Walls"), 1);
    EXPECT_EQ(first.GetLayers().FindLayerByName("Walls")->m_on, 1) << "Cancel keeps the referenced drawings";

    CLayerManagerDlg dialog(inputs);
    Run(dialog, pressAll, IDOK);
    dialog.Commit();
    for (CTLXCurves* copy : {&first, &second}) {
        const CTLXLayer& layer = *copy->GetLayers().FindLayerByName("Walls");
        EXPECT_EQ(layer.m_on, 0);
        EXPECT_EQ(layer.m_print, 0);
        // The buttons for adding and selecting were pressed as well, yet both flags keep their 1,
        // because those states are not changed in a referenced drawing.
        EXPECT_EQ(layer.m_add, 1);
        EXPECT_EQ(layer.m_lock, 0);
        EXPECT_EQ(layer.m_select, 1);
    }
    // The references were added after the three lines, so the last curve is the second reference.
    // It stores the states itself, apart from the layers of the drawing it has loaded.
    const auto* kept = curves.GetItem(curves.GetCount() - 1)->GetKindDataAs<CCurveXRefData>();
    EXPECT_EQ(kept->m_layerStates->FindLayerByName("Walls")->m_on, 0) << "the reference keeps the new states";
}

TEST_F(LayerManagerDlgTest, SortByIdListsReferencedLayersByZeroPaddedId)
{
    CTLXCurves& referenced = AddReference(curves, "F.kv1", {});
    // Clears out the default layer too, so that the reference lists nothing but the two layers
    // added below with ids of their own.
    referenced.GetLayers().RemoveAll();
    CTLXLayer ten("Ten");
    ten.m_id = 10;
    CTLXLayer nine("Nine");
    nine.m_id = 9;
    // Ten goes in before Nine, and as plain text "10" also sorts before "9". Nine can therefore
    // come first only if the ids are padded to equal width before they are compared.
    referenced.GetLayers().AddLayer(ten, true);
    referenced.GetLayers().AddLayer(nine, true);
    CLayerManagerDlg dialog(inputs);
    std::vector<std::string> byId;
    Run(dialog, [&](QWidget& window) {
        ClickControl(window, kSortById);
        byId = Names(window);
    }, IDOK);
    EXPECT_EQ(byId, (std::vector<std::string>{"0", "Walls", "Doors", "Roof", "Empty", "Layer7", "XRef|F|Nine",
                                              "XRef|F|Ten"}));
}

TEST_F(LayerManagerDlgTest, ALoadedFileMergesOnYesAndANewerOneMergesNothing)
{
    const TestFolder folder;
    CTLXLayers file;
    file.AddLayer(CTLXLayer("Walls"));
    file.AddLayer(CTLXLayer("Stairs"));
    file.AddLayer(CTLXLayer("Garden"));
    // Leaves the file with just the three names added next and no default layer. That matters for
    // the summary: Walls is the one existing layer, Stairs and Garden are the two new ones.
    file.RemoveAll();
    for (const char* name : {"Walls", "Stairs", "Garden"})
        file.AddLayer(CTLXLayer(name));
    const std::string path = folder / "plan.lay";
    ASSERT_TRUE(file.SaveToFile(path.c_str()));
    const auto load = [path](QWidget& window) {
        // The chooser opens inside the click on the load button, so its steps are queued before
        // that click. The cast to a reference throws if some other kind of dialog appears.
        OnNextModal([path](QWidget& chooser) {
            auto& dialog = dynamic_cast<QFileDialog&>(chooser);
            dialog.selectFile(QString::fromStdString(path));
            // QFileDialog::accept is protected, so it is called by name through the meta object.
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        ClickControl(window, kLoadLayers);
    };
    CLayerManagerDlg refused(inputs);
    const std::vector<uint8_t> opened = Written(refused.GetTable());
    reporter.answers.push_back(Answer::No);
    Run(refused, load, IDOK);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.Find("- 2 new Layers added\n- 1 existing Layers updated"), -1);
    EXPECT_EQ(Written(refused.GetTable()), opened);

    std::vector<uint8_t> newer = Written(file);
    // The version text begins at byte 4, so byte 8 is its fifth character, the last digit.
    newer[4 + 4] = '9';   // "v1.00" -> "v1.09"
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the dialog reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(newer.data()),
                                                                   std::streamsize(newer.size()));
    CLayerManagerDlg newerFile(inputs);
    Run(newerFile, load, IDOK);
    // Messages accumulate over both runs, so the refusal of the newer file is the second one. No
    // answer is queued for it, as such a file is rejected without asking whether to merge.
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_NE(reporter.messages[1].text.Find("invalid format version"), -1);
    // Comparing with the first dialog's bytes works because nothing was committed in between, so
    // both dialogs started from the same drawing.
    EXPECT_EQ(Written(newerFile.GetTable()), opened);
}

TEST_F(LayerManagerDlgTest, WithoutResourcesTheDialogOpensEmpty)
{
    inputs.lineWeights = nullptr;
    CLayerManagerDlg dialog(inputs);
    // Starts at -1 so that a final 0 proves the steps really ran and found no list; it is a yes or
    // no marker, not a count of rows.
    int rows = -1;
    Run(dialog, [&](QWidget& window) { rows = window.findChild<QTableView*>() ? 1 : 0; }, IDCANCEL);
    EXPECT_EQ(rows, 0);
}

}  // namespace

namespace {

// Guards against unbounded descent into references. Each level has a file name of its own, so its
// rows are not merged with another's, and contributes one Deep layer; the number of such rows
// therefore equals the number of levels followed.
TEST_F(LayerManagerDlgTest, ReferencesNestedAThousandDeepAreFollowedOnlySoFar)
{
    CTLXCurves* inner = &curves;
    // Each new reference is placed inside the drawing returned for the previous one, so this
    // builds a chain and not a thousand siblings.
    for (int depth = 0; depth < 1000; ++depth)
        inner = &AddReference(*inner, CString::Formatted("D%i.kv1", depth), {"Deep"});
    CLayerManagerDlg dialog(inputs);
    std::vector<std::string> shown;
    Run(dialog, [&](QWidget& window) { shown = Names(window); }, IDCANCEL);
    const auto deep = std::count_if(shown.begin(), shown.end(),
                                    [](const std::string& name) { return name.find("|Deep") != std::string::npos; });
    EXPECT_EQ(deep, kLayerManagerReferenceDepth);
}

}  // namespace

#include "resources/LayerListPickers.h"
#include "resources/LineTypeManagerDlgIds.h"

namespace {

TEST_F(LayerManagerDlgTest, TheLineTypeCellOpensTheLineTypeManagerAndTakesItsChoice)
{
    const TestFolder folder;
    curves.GetLineTypes().Add(CLineType("Centre"));
    // Starts from a line type other than the expected one, so that the -3 found at the end can
    // only come from the choice made in the manager.
    curves.GetLayers().FindLayerByName("Roof")->m_lineType = 0;
    CLayerListDialogPickers pickers(curves, palette, folder.path().c_str(), nullptr);
    inputs.pickers = &pickers;
    CLayerManagerDlg dialog(inputs);
    bool managerShown = false;
    Run(dialog, [&](QWidget& window) {
        SelectRows(window, {"Roof"});
        // Queued from within the outer dialog's steps, and before the cell is clicked, because the
        // manager runs modally inside that click.
        OnNextModal([&](QWidget& manager) {
            managerShown = WidgetControlId(manager.findChild<QTableView*>()) != 0;
            QTableView* drawingList = nullptr;
            // The manager may hold more than one table, so the drawing's list is picked by its
            // control id.
            for (QTableView* view : manager.findChildren<QTableView*>()) {
                if (WidgetControlId(view) == LineTypeManagerDlgIds::kDrawing)
                    drawingList = view;
            }
            ASSERT_NE(drawingList, nullptr);
            QTest::mouseClick(drawingList->viewport(), Qt::LeftButton, {},
                              drawingList->visualRect(drawingList->model()->index(0, 1)).center());
            ClickControl(manager, IDOK);
        });
        QTableView& view = ListOf(window);
        const QPoint at = view.visualRect(view.model()->index(RowOf(window, "Roof"), CLayerListCtrl::kLineType)).center();
        // SelectRows has just clicked this same row, so the wait keeps this click from being
        // joined to that one as a double click.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    }, IDOK);
    EXPECT_TRUE(managerShown);
    EXPECT_EQ(dialog.GetTable().FindLayerByName("Roof")->m_lineType, -3) << "the Solid line row";
}

}  // namespace

#include "ui/LineWeightManagerDlgIds.h"

namespace {

TEST_F(LayerManagerDlgTest, TheWeightCellOpensTheWeightPickerAndTakesItsChoice)
{
    const TestFolder folder;
    CLayerListDialogPickers pickers(curves, palette, folder.path().c_str(), nullptr);
    pickers.SetLineWeights(weights);
    inputs.pickers = &pickers;
    // A weight of hundredths of a millimetre, not one of the special negative values.
    int pick = 0;
    // Special values are zero or negative, so this stops at the first real weight. Two further
    // rows are then added, and the assertion keeps that position inside the table.
    while (pick < weights.GetWeightCount() && weights.GetWeightAt(pick) <= 0)
        ++pick;
    ASSERT_LT(pick + 2, weights.GetWeightCount());
    pick += 2;
    const int wanted = weights.GetWeightAt(pick);
    CLayerManagerDlg dialog(inputs);
    bool pickerShown = false;
    Run(dialog, [&](QWidget& window) {
        SelectRows(window, {"Roof"});
        OnNextModal([&](QWidget& picker) {
            QTableView* list = nullptr;
            for (QTableView* view : picker.findChildren<QTableView*>()) {
                if (WidgetControlId(view) == LineWeightManagerDlgIds::kWeights)
                    list = view;
            }
            ASSERT_NE(list, nullptr);
            pickerShown = true;
            // The index into the weight table is used directly as the row, so this relies on the
            // picker listing the weights in table order.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(pick, 0)).center());
            ClickControl(picker, IDOK);
        });
        QTableView& view = ListOf(window);
        const QPoint at =
            view.visualRect(view.model()->index(RowOf(window, "Roof"), CLayerListCtrl::kLineWeight)).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
    }, IDOK);
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(dialog.GetTable().FindLayerByName("Roof")->m_lineWeight, wanted);
    // The expected value is what a freshly made layer has, since SetUp gives Roof no weight of its
    // own.
    EXPECT_EQ(curves.GetLayers().FindLayerByName("Roof")->m_lineWeight, CTLXLayer("Roof").m_lineWeight)
        << "nothing reaches the drawing before Commit";
}

}  // namespace

#include "drawing/entities/LayerCategories.h"
#include "resources/LayerCategoryDlgIds.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Counterpart of the overload for layers; the argument's type selects between them.
std::vector<uint8_t> Written(const CLayerCategories& categories)
{
    CMemFile file;
    categories.Write(file);
    return file.Data();
}

// The iterator visits parents before their children, whether branches are expanded or not, so the
// texts come out in tree order.
std::vector<std::string> TreeTexts(QWidget& window)
{
    std::vector<std::string> texts;
    auto* tree = window.findChild<QTreeWidget*>();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts.push_back((*it)->text(0).toStdString());
    return texts;
}

// Searches below the top level as well, and insists on exactly one match, so it cannot be used on
// a tree where two categories share a name, as happens after a file is loaded on top of its own
// source.
void ClickTreeItem(QWidget& window, const char* text)
{
    auto* tree = window.findChild<QTreeWidget*>();
    const QList<QTreeWidgetItem*> items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1) << text;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(items[0]).center(),
                      QApplication::doubleClickInterval() + 50);
}

void TypeCategoryName(QWidget& dialog, const char* name)
{
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        if (WidgetControlId(edit) == LayerCategoryDlgIds::kName) {
            // Selects the present text first so that typing replaces it instead of adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, name);
        }
    }
}

// Extends the drawing with a reference and three categories: one by layer name, one by lock state
// among referenced layers, and one by file.
class LayerCategoriesInManagerTest : public LayerManagerDlgTest {
protected:
    void SetUp() override
    {
        LayerManagerDlgTest::SetUp();
        CLayerCategory& w = *categories.AddNew();
        w.m_name = "W";
        // Lower case on purpose: the tests expect it to match Walls, so the pattern has to ignore
        // case.
        w.m_rules.AddNew()->m_namePattern = "w*";
        CLayerCategory& unlocked = *categories.AddNew();
        unlocked.m_name = "Unlocked references";
        CLayerCategoryRule& rule = *unlocked.m_rules.AddNew();
        rule.m_fileType = 1;
        rule.m_lock = 0;
        // Left without a name, so the tree shows it by its position, as Category 3.
        categories.AddNew()->m_rules.AddNew()->m_filePattern = "current drawing";
        inputs.categories = &categories;
        plan = &AddReference(curves, "C:\\plans\\Plan.kv1", {"Walls", "Stairs"});
        // Snapshot of the categories only; the inherited one covers the layers.
        opened = Written(categories);
    }

    CLayerCategories categories;
    CTLXCurves* plan = nullptr;
    std::vector<uint8_t> opened;
};

// Chooses each category in turn and records the rows listed, then turns off what W lists to see
// that hidden rows are left out.
TEST_F(LayerCategoriesInManagerTest, ACategoryChosenInTheTreeListsOnlyItsLayers)
{
    CLayerManagerDlg dialog(inputs);
    std::vector<std::string> tree;
    std::vector<std::vector<std::string>> shown;
    Run(dialog, [&](QWidget& window) {
        tree = TreeTexts(window);
        for (const char* item : {"W", "Unlocked references", "Category 3", "All layers"}) {
            ClickTreeItem(window, item);
            shown.push_back(Names(window));
        }
        // The state buttons reach the listed rows only.
        ClickTreeItem(window, "W");
        // Select All takes just the rows now listed, which are Walls and XRef|Plan|Walls. Doors
        // and Stairs are hidden, so after Commit they are still on.
        ClickControl(window, kSelectAll);
        ClickControl(window, kTurnOff);
    }, IDOK);
    EXPECT_EQ(tree, (std::vector<std::string>{"All layers", "W", "Unlocked references", "Category 3"}));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"Walls", "XRef|Plan|Walls"}));
    // A reference's rows show locked, but the rule judges the referenced layer itself.
    EXPECT_EQ(shown[1], (std::vector<std::string>{"XRef|Plan|0", "XRef|Plan|Stairs", "XRef|Plan|Walls"}));
    EXPECT_EQ(shown[2], (std::vector<std::string>{"0", "Doors", "Empty", "Layer7", "Roof", "Walls"}));
    // Six live layers of the drawing plus "0", Walls and Stairs of the reference.
    EXPECT_EQ(shown[3].size(), 9u);
    dialog.Commit();
    EXPECT_EQ(curves.GetLayers().FindLayerByName("Walls")->m_on, 0);
    EXPECT_EQ(curves.GetLayers().FindLayerByName("Doors")->m_on, 1);
    EXPECT_EQ(plan->GetLayers().FindLayerByName("Walls")->m_on, 0);
    EXPECT_EQ(plan->GetLayers().FindLayerByName("Stairs")->m_on, 1);
}

TEST_F(LayerCategoriesInManagerTest, CategoriesChangeOnACopyThatOnlyOkKeeps)
{
    // Shared by the cancelled and the accepted run, so the only difference between them is how the
    // manager is closed. It adds Doors with one rule, tries to rename W and cancels, then removes
    // Category 3.
    const auto edit = [](QWidget& window) {
        OnNextModal([](QWidget& dialog) {
            TypeCategoryName(dialog, "Doors");
            ClickControl(dialog, LayerCategoryDlgIds::kAddRule);
            ClickControl(dialog, IDOK);
        });
        ClickControl(window, kNewCategory);
        // A category dialog cancelled after its rules changed changes nothing.
        ClickTreeItem(window, "W");
        OnNextModal([](QWidget& dialog) {
            ClickControl(dialog, LayerCategoryDlgIds::kAddRule);
            TypeCategoryName(dialog, "Renamed");
            ClickControl(dialog, IDCANCEL);
        });
        ClickControl(window, kEditCategory);
        ClickTreeItem(window, "Category 3");
        ClickControl(window, kRemoveCategory);
    };
    std::vector<std::string> tree;
    std::vector<std::string> shownAfterNew;
    CLayerManagerDlg cancelled(inputs);
    Run(cancelled, [&](QWidget& window) {
        edit(window);
        tree = TreeTexts(window);
    }, IDCANCEL);
    EXPECT_EQ(tree, (std::vector<std::string>{"All layers", "W", "Unlocked references", "Doors"}));
    EXPECT_EQ(Written(categories), opened);

    CLayerManagerDlg kept(inputs);
    Run(kept, edit, IDOK);
    kept.Commit();
    // Three at the start, plus Doors, minus Category 3. Doors moves up to index 2, the place the
    // removed one had.
    ASSERT_EQ(categories.GetSize(), 3);
    EXPECT_EQ(categories.GetAt(0)->m_rules.GetSize(), 1) << "the cancelled rule was not kept";
    EXPECT_EQ(categories.GetAt(0)->m_name, CString("W"));
    EXPECT_EQ(categories.GetAt(2)->m_name, CString("Doors"));
    EXPECT_EQ(categories.GetAt(2)->m_rules.GetSize(), 1);
}

// Writes a category file, then feeds the dialog damaged variants of it, and finally loads the good
// one.
TEST_F(LayerCategoriesInManagerTest, CategoryFilesSaveAndLoadAndBadOnesAddNothing)
{
    const TestFolder folder;
    const std::string path = folder / "kept.lca";
    const auto choose = [](const std::string& file) {
        OnNextModal([file](QWidget& chooser) {
            auto& dialog = dynamic_cast<QFileDialog&>(chooser);
            dialog.selectFile(QString::fromStdString(file));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    };
    CLayerManagerDlg saving(inputs);
    Run(saving, [&](QWidget& window) {
        choose(path);
        // The file is written on this click: the manager is then cancelled, and the file still
        // holds the categories.
        ClickControl(window, kSaveCategories);
    }, IDCANCEL);
    CLayerCategories saved;
    ASSERT_TRUE(saved.LoadFile(path.c_str()));
    EXPECT_EQ(Written(saved), opened);

    std::vector<uint8_t> newer = opened;
    newer[4 + 4] = '9';   // "v1.00" -> "v1.09"
    const std::vector<uint8_t> truncated(opened.begin(), opened.begin() + std::ptrdiff_t(opened.size() / 2));
    // Keeps the nine bytes up to the end of the version text, 4 before it and 5 for the text
    // itself, and follows them with a count of 0x7fffffff, low byte first, with no entries behind
    // it. Loading has to fail without trusting that count.
    const std::vector<uint8_t> hugeCount = [&] {
        std::vector<uint8_t> bytes(opened.begin(), opened.begin() + 9);
        bytes.insert(bytes.end(), {0xff, 0xff, 0xff, 0x7f});
        return bytes;
    }();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case bad[] = {
        {"newer.lca", newer, "invalid format version"},
        {"truncated.lca", truncated, ""},
        {"empty.lca", {}, ""},
        {"count.lca", hugeCount, ""},
    };
    for (const Case& c : bad) {
        const std::string file = folder / c.name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                    std::streamsize(c.bytes.size()));
        // Cleared for each case, because exactly one message is expected per bad file.
        reporter.messages.clear();
        CLayerManagerDlg dialog(inputs);
        std::vector<std::string> tree;
        Run(dialog, [&](QWidget& window) {
            choose(file);
            ClickControl(window, kLoadCategories);
            tree = TreeTexts(window);
        }, IDOK);
        // The "All layers" entry plus the three categories already there, so nothing was added,
        // not even from the readable half of the truncated file.
        EXPECT_EQ(tree.size(), 4u) << c.name;
        ASSERT_EQ(reporter.messages.size(), 1u) << c.name;
        EXPECT_NE(reporter.messages[0].text.Find(c.message), -1) << c.name;
        EXPECT_EQ(Written(dialog.GetCategories()), opened) << c.name;
    }

    CLayerManagerDlg loading(inputs);
    std::vector<std::string> tree;
    Run(loading, [&](QWidget& window) {
        choose(path);
        ClickControl(window, kLoadCategories);
        tree = TreeTexts(window);
    }, IDOK);
    // Loading appends instead of merging by name: the three from the file follow the three
    // present, duplicates included, which makes six categories and, with "All layers", seven
    // entries.
    EXPECT_EQ(tree, (std::vector<std::string>{"All layers", "W", "Unlocked references", "Category 3", "W",
                                              "Unlocked references", "Category 3"}));
    EXPECT_EQ(loading.GetCategories().GetSize(), 6);
}

TEST_F(LayerCategoriesInManagerTest, WithoutTheDrawingsCategoriesTheTreeOffersNone)
{
    inputs.categories = nullptr;
    CLayerManagerDlg dialog(inputs);
    std::vector<std::string> tree;
    // Starts as true so that the test also fails if the button is not found at all.
    bool newEnabled = true;
    Run(dialog, [&](QWidget& window) {
        tree = TreeTexts(window);
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (WidgetControlId(button) == kNewCategory)
                newEnabled = button->isEnabled();
        }
    }, IDOK);
    EXPECT_EQ(tree, (std::vector<std::string>{"All layers"}));
    EXPECT_FALSE(newEnabled);
}

}  // namespace
