/*
 * Runs the line weight manager dialog through scripts and checks the table it hands back. Each
 * script is queued with OnNextModal and runs while DoModal is blocking; a button that opens a
 * further dialog needs that dialog's answer queued before it is clicked. Results are copied to
 * locals inside the script and checked after the dialog has closed. The dialog edits its own copy
 * of the table, so the one passed in must stay as it was, whether the dialog ends with OK or
 * Cancel. One test fills the weight combo box without the dialog.
 */
#include "ui/ComboBoxSuper.h"
#include "ui/LineWeightCombo.h"
#include "ui/LineWeightManagerDlg.h"
#include "ui/LineWeightManagerDlgIds.h"
#include "drawing/styles/ColorPalette.h"

#include "ControlsFixture.h"
#include "support/TestFolder.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

namespace {

using LineWeightManagerTest = ControlsTest;
using namespace LineWeightManagerDlgIds;

// Weights of the table in list order.
std::vector<int> Weights(const CLineWeightTable& table)
{
    std::vector<int> weights;
    for (int i = 0; i < table.GetWeightCount(); ++i)
        weights.push_back(table.GetWeightAt(i));
    return weights;
}

// Clicks the weight list's row that holds the weight's name.
void ClickWeightRow(QWidget& window, const CLineWeightTable& table, int weight)
{
    // Takes the first item view found in the window, which is the weight list; the colour list is
    // looked up by its control id instead.
    auto* view = window.findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    // List rows follow the table's order, so the table index is the row. The weight must be in the
    // table given, since FindWeight returns -1 for a missing one and there is no such row to
    // click.
    const QModelIndex index = view->model()->index(table.FindWeight(weight), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Answers the next value dialog with the text.
void AnswerValue(const char* text)
{
    // The text is captured by value because the script runs after this function has returned. Only
    // the pointer is copied, so the characters must live until then, as string literals do.
    OnNextModal([text](QWidget& ask) {
        ask.findChild<QLineEdit*>()->setText(text);
        ClickControl(ask, IDOK);
    });
}

// Picks the file in the next file dialog.
void AnswerFile(const std::string& path)
{
    OnNextModal([path](QWidget& window) {
        // The cast throws if the next modal window is not a file dialog.
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectFile(QString::fromStdString(path));
        // accept is not public in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
}

int ListedRows(QWidget& window) { return window.findChild<QAbstractItemView*>()->model()->rowCount(); }

// Finds a control by widget type and control id. A missing one records a failure and returns null.
template <typename Widget>
Widget* ControlOf(QWidget& window, UINT id)
{
    for (Widget* widget : window.findChildren<Widget*>()) {
        if (WidgetControlId(widget) == id)
            return widget;
    }
    ADD_FAILURE() << "no control " << id;
    return nullptr;
}

// The colour list's texts of a row: name and weight.
std::pair<std::string, std::string> ColorRow(QAbstractItemView& colors, int row)
{
    const QAbstractItemModel& model = *colors.model();
    return {model.index(row, 0).data().toString().toStdString(), model.index(row, 1).data().toString().toStdString()};
}

void ClickColorRow(QAbstractItemView& colors, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QModelIndex index = colors.model()->index(row, 0);
    // A row outside the visible part has a rectangle outside the viewport, and a click there would
    // miss it.
    colors.scrollTo(index);
    // The wait is longer than the double-click interval, so two clicks in a row are not taken for
    // a double click.
    QTest::mouseClick(colors.viewport(), Qt::LeftButton, modifiers, colors.visualRect(index).center(),
                      QApplication::doubleClickInterval() + 50);
}

bool ApplyEnabled(QWidget& window) { return ControlOf<QAbstractButton>(window, kApplyToSelected)->isEnabled(); }

TEST_F(LineWeightManagerTest, LoadedWeightsAreShownAndCancelRestoresTheTable)
{
    const TestFolder folder;
    CLineWeightTable other;
    // The file holds the default weights plus this one, which is why one more row is expected
    // after loading.
    other.InsertWeight(45);
    other.SetUnit(kWeightInches);
    ASSERT_EQ(other.WriteWeightsFile((folder / "other.lwe").c_str()), 1);

    const CLineWeightTable original;
    CLineWeightManagerDlg dialog(original);
    int rows = 0;
    bool inches = false;
    OnNextModal([&](QWidget& window) {
        AnswerFile(folder / "other.lwe");
        ClickControl(window, kLoad);
        rows = ListedRows(window);
        // The unit travels with the file, so loading must also check the inches button.
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            inches = inches || (WidgetControlId(button) == kInches && button->isChecked());
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, original.GetWeightCount() + 1);
    EXPECT_TRUE(inches);
    EXPECT_EQ(Weights(original), Weights(CLineWeightTable()));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LineWeightManagerTest, DamagedFileIsRefusedWithOneMessageAndChangesNothing)
{
    const TestFolder folder;
    // The length is passed explicitly because the bytes contain zeros, and a plain C string would
    // end at the first of them.
    WriteBytes(folder / "damaged.lwe", std::string("\x05\0\0\0v1.00\xff\xff\xff\x7f", 13));
    const CLineWeightTable original;
    CLineWeightManagerDlg dialog(original);
    int rows = 0;
    OnNextModal([&](QWidget& window) {
        AnswerFile(folder / "damaged.lwe");
        ClickControl(window, kLoad);
        rows = ListedRows(window);
        // The dialog goes on working after the refused file, and OK hands back the weights it
        // started with.
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rows, original.GetWeightCount());
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(Weights(dialog.GetTable()), Weights(original));
}

TEST_F(LineWeightManagerTest, SavedFileHoldsTheEditedWeights)
{
    const TestFolder folder;
    // The inner parentheses keep this from being read as the declaration of a function named
    // dialog.
    CLineWeightManagerDlg dialog((CLineWeightTable()));
    OnNextModal([&](QWidget& window) {
        AnswerValue("0.45");
        ClickControl(window, kNewWeight);
        AnswerFile(folder / "saved.lwe");
        ClickControl(window, kSave);
        // Cancel drops the edited table, but the file written before it must still hold the new
        // weight.
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    CLineWeightTable reread;
    ASSERT_EQ(reread.ReadWeightsFile((folder / "saved.lwe").c_str()), 1);
    EXPECT_GE(reread.FindWeight(45), 0);
}

TEST_F(LineWeightManagerTest, RealWeightsComboStartsAtZeroAndTheFullOneEndsWithTheManager)
{
    const CLineWeightTable table;
    CComboBoxSuper real;
    ASSERT_TRUE(real.Create(&main, 1846, CRect{0, 0, 200, 200}));
    FillWeightCombo(real, table, true, 64, 16, 25, 25, 25);
    // Five entries of the table are not real widths and are left out here, so item 0 is the weight
    // 0 and uses picture 5. The image list is still complete, which keeps picture numbers equal to
    // table positions.
    ASSERT_EQ(real.GetCount(), table.GetWeightCount() - 5);
    EXPECT_EQ(real.GetItemValue(0), 0);
    EXPECT_EQ(real.GetItemRecord(0)->image, 5);
    EXPECT_EQ(real.GetLBText(0), "  0.00 mm");
    EXPECT_EQ(real.GetImageList().GetImageCount(), table.GetWeightCount());

    CComboBoxSuper full;
    ASSERT_TRUE(full.Create(&main, 1847, CRect{0, 0, 200, 200}));
    FillWeightCombo(full, table, false, 64, 16, 25, 25, 25);
    // All table entries plus one at the end that opens the manager.
    ASSERT_EQ(full.GetCount(), table.GetWeightCount() + 1);
    EXPECT_EQ(full.GetItemValue(0), kWeightByLayer);
    EXPECT_EQ(full.GetLBText(full.GetCount() - 1), "  Lineweight manager.....");
    EXPECT_EQ(full.GetItemValue(full.GetCount() - 1), kOpenLineWeightManager);
}

TEST_F(LineWeightManagerTest, ChosenWeightIsAppliedToTheSelectedColours)
{
    CLineWeightTable original;
    // Colours count from 1 and rows from 0, so colour 3 is row 2. Its weight of 100 has to show
    // there as 1.00 mm.
    original.SetColorWeight(3, 100);
    CLineWeightManagerDlg dialog(original);
    std::vector<std::pair<std::string, std::string>> before, after;
    int rows = 0;
    // Both flags start opposite to what is expected, so the checks fail if the script never runs.
    bool enabledBeforeSelection = true;
    bool enabledAfterSelection = false;
    OnNextModal([&](QWidget& window) {
        auto* colors = ControlOf<QAbstractItemView>(window, kColors);
        rows = colors->model()->rowCount();
        before = {ColorRow(*colors, 0), ColorRow(*colors, 2)};
        enabledBeforeSelection = ApplyEnabled(window);
        ClickColorRow(*colors, 0);
        // Control adds this row to the selection, leaving row 0 selected and the rows between them
        // not.
        ClickColorRow(*colors, 29, Qt::ControlModifier);
        enabledAfterSelection = ApplyEnabled(window);
        // The real weights from 0 on: 50 is the tenth.
        auto* weights = ControlOf<QComboBox>(window, kApplyWeight);
        weights->setFocus();
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(weights, Qt::Key_Down);
        ClickControl(window, kApplyToSelected);
        // Row 1 was not selected and serves as the control case: it must keep 0.25 mm while rows 0
        // and 29 change to 0.50 mm.
        after = {ColorRow(*colors, 0), ColorRow(*colors, 1), ColorRow(*colors, 29)};
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rows, 255);
    using Row = std::pair<std::string, std::string>;
    EXPECT_EQ(before, (std::vector<Row>{{"  " + std::string(CColorPalette::GetColorName(1).c_str()), "0.25 mm"},
                                        {"  " + std::string(CColorPalette::GetColorName(3).c_str()), "1.00 mm"}}));
    EXPECT_FALSE(enabledBeforeSelection);
    EXPECT_TRUE(enabledAfterSelection);
    EXPECT_EQ(after[0].second, "0.50 mm");
    EXPECT_EQ(after[1].second, "0.25 mm");
    EXPECT_EQ(after[2].second, "0.50 mm");
    EXPECT_EQ(dialog.GetTable().GetColorWeight(1), 50);
    EXPECT_EQ(dialog.GetTable().GetColorWeight(30), 50);
    EXPECT_EQ(dialog.GetTable().GetColorWeight(2), 25);
    EXPECT_EQ(original.GetColorWeight(1), 25);
}

TEST_F(LineWeightManagerTest, ColourRowsShowTheSwatchesOfTheGivenPalette)
{
    // Navy is the image lists' usual mask colour: it must still show.
    CColorPalette palette;
    palette.SetColor(30, RgbColor(0, 0, 128));
    palette.SetColor(31, RgbColor(10, 200, 30));
    CLineWeightManagerDlg dialog(CLineWeightTable(), nullptr, &palette);
    QRgb navy = 0;
    QRgb green = 0;
    OnNextModal([&](QWidget& window) {
        auto* colors = ControlOf<QAbstractItemView>(window, kColors);
        // Reads the middle pixel of a row's swatch, away from its edges.
        const auto swatchMiddle = [&](int row) {
            const QImage swatch = colors->model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
            return swatch.pixel(swatch.width() / 2, swatch.height() / 2);
        };
        // Row 29 is colour 30 and row 30 is colour 31, the two set in the palette above.
        navy = swatchMiddle(29);
        green = swatchMiddle(30);
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(navy, qRgb(0, 0, 128));
    EXPECT_EQ(green, qRgb(10, 200, 30));
}

TEST_F(LineWeightManagerTest, SelectAllAndUnselectAllSwitchTheApplyButton)
{
    CLineWeightManagerDlg dialog((CLineWeightTable()));
    bool all = false;
    bool none = true;
    bool byKeys = false;
    int selected = 0;
    std::string inches;
    OnNextModal([&](QWidget& window) {
        auto* colors = ControlOf<QAbstractItemView>(window, kColors);
        ClickControl(window, kSelectAll);
        all = ApplyEnabled(window);
        selected = int(colors->selectionModel()->selectedRows().size());
        ClickControl(window, kInches);
        // Changing the unit rewrites the colour list too: 0.25 mm / 25.4 is 0.0098, shown as
        // 0.010''.
        inches = ColorRow(*colors, 0).second;
        ClickControl(window, kUnselectAll);
        none = ApplyEnabled(window);
        colors->setFocus();
        // Selecting with the keyboard has to enable the button just as the Select All button does.
        QTest::keyClick(colors, Qt::Key_A, Qt::ControlModifier);
        byKeys = ApplyEnabled(window);
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(all);
    EXPECT_EQ(selected, 255);
    EXPECT_EQ(inches, "0.010''");
    EXPECT_FALSE(none);
    EXPECT_TRUE(byKeys);
}

TEST_F(LineWeightManagerTest, ARemovedWeightLeavesTheApplyCombo)
{
    CLineWeightManagerDlg dialog((CLineWeightTable()));
    std::vector<int> offered;
    OnNextModal([&](QWidget& window) {
        ClickWeightRow(window, dialog.GetTable(), 30);
        ClickControl(window, kRemoveWeight);
        auto* weights = ControlOf<QComboBox>(window, kApplyWeight);
        for (int row = 0; row < weights->count(); ++row)
            offered.push_back(int(weights->itemText(row).trimmed().left(4).toDouble() * 100 + 0.5));
        ClickControl(window, IDCANCEL);
    });
    dialog.DoModal();
    // Five entries that are not real widths are never offered, and the removed weight makes the
    // sixth.
    ASSERT_EQ(int(offered.size()), CLineWeightTable().GetWeightCount() - 6);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 30), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 35), 1);
}

TEST_F(LineWeightManagerTest, NewWeightIsInsertedInOrderAndHandedBackOnOk)
{
    const CLineWeightTable original;
    CLineWeightManagerDlg dialog(original);
    OnNextModal([](QWidget& window) {
        AnswerValue("0.45");
        ClickControl(window, kNewWeight);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const CLineWeightTable& edited = dialog.GetTable();
    ASSERT_GE(edited.FindWeight(45), 1);
    // 45 must land between its neighbours 40 and 50, not at the end of the list.
    EXPECT_EQ(edited.GetWeightAt(edited.FindWeight(45) - 1), 40);
    EXPECT_EQ(edited.GetWeightAt(edited.FindWeight(45) + 1), 50);
    EXPECT_EQ(original.FindWeight(45), -1);
}

TEST_F(LineWeightManagerTest, CancelDropsEveryChange)
{
    const CLineWeightTable original;
    CLineWeightManagerDlg dialog(original);
    OnNextModal([&](QWidget& window) {
        AnswerValue("1.5");
        ClickControl(window, kNewWeight);
        // The row comes from the dialog's own table as it stands now, because a weight inserted
        // before can shift the rows.
        ClickWeightRow(window, dialog.GetTable(), 30);
        ClickControl(window, kRemoveWeight);
        ClickControl(window, kInches);
        ClickControl(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Weights(original), Weights(CLineWeightTable()));
    EXPECT_EQ(original.GetUnit(), kWeightMillimetres);
}

TEST_F(LineWeightManagerTest, ModifyToAWeightListedAlreadyKeepsTheOldEntry)
{
    const CLineWeightTable original;
    CLineWeightManagerDlg dialog(original);
    int chosen = 0;
    OnNextModal([&](QWidget& window) {
        ClickWeightRow(window, dialog.GetTable(), 30);
        // 40 is in the table already, so changing 30 to it would list it twice. The table has to
        // stay as it was, with 30 still the chosen weight.
        AnswerValue("0.40");
        ClickControl(window, kModifyWeight);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    chosen = dialog.GetChosenWeight();
    EXPECT_EQ(Weights(dialog.GetTable()), Weights(original));
    EXPECT_EQ(chosen, 30);
}

TEST_F(LineWeightManagerTest, ModifyToANewWeightReplacesTheEntry)
{
    const CLineWeightTable original;
    CLineWeightManagerDlg dialog(original);
    OnNextModal([&](QWidget& window) {
        ClickWeightRow(window, dialog.GetTable(), 30);
        AnswerValue("0.33");
        ClickControl(window, kModifyWeight);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetTable().FindWeight(30), -1);
    // 33 sorts between the neighbours of the old 30, so it takes over the same position.
    EXPECT_EQ(dialog.GetTable().FindWeight(33), original.FindWeight(30));
}

}  // namespace
