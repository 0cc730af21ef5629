#include "ui/ComboBoxSuper.h"
#include "ui/LineWeightCombo.h"
#include "ui/LineWeightManagerDlg.h"
#include "ui/LineWeightManagerDlgIds.h"

#include "ControlsFixture.h"
#include "support/TestFolder.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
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
    auto* view = window.findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex index = view->model()->index(table.FindWeight(weight), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Answers the next value dialog with the text.
void AnswerValue(const char* text)
{
    OnNextModal([text](QWidget& ask) {
        ask.findChild<QLineEdit*>()->setText(text);
        ClickControl(ask, IDOK);
    });
}

// Picks the file in the next file dialog.
void AnswerFile(const std::string& path)
{
    OnNextModal([path](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
}

int ListedRows(QWidget& window) { return window.findChild<QAbstractItemView*>()->model()->rowCount(); }

TEST_F(LineWeightManagerTest, LoadedWeightsAreShownAndCancelRestoresTheTable)
{
    const TestFolder folder;
    CLineWeightTable other;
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
    WriteBytes(folder / "damaged.lwe", std::string("\x05\0\0\0v1.00\xff\xff\xff\x7f", 13));
    const CLineWeightTable original;
    CLineWeightManagerDlg dialog(original);
    int rows = 0;
    OnNextModal([&](QWidget& window) {
        AnswerFile(folder / "damaged.lwe");
        ClickControl(window, kLoad);
        rows = ListedRows(window);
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
    CLineWeightManagerDlg dialog((CLineWeightTable()));
    OnNextModal([&](QWidget& window) {
        AnswerValue("0.45");
        ClickControl(window, kNewWeight);
        AnswerFile(folder / "saved.lwe");
        ClickControl(window, kSave);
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
    ASSERT_EQ(real.GetCount(), table.GetWeightCount() - 5);
    EXPECT_EQ(real.GetItemValue(0), 0);
    EXPECT_EQ(real.GetItemRecord(0)->image, 5);
    EXPECT_EQ(real.GetLBText(0), "  0.00 mm");
    EXPECT_EQ(real.GetImageList().GetImageCount(), table.GetWeightCount());

    CComboBoxSuper full;
    ASSERT_TRUE(full.Create(&main, 1847, CRect{0, 0, 200, 200}));
    FillWeightCombo(full, table, false, 64, 16, 25, 25, 25);
    ASSERT_EQ(full.GetCount(), table.GetWeightCount() + 1);
    EXPECT_EQ(full.GetItemValue(0), kWeightByLayer);
    EXPECT_EQ(full.GetLBText(full.GetCount() - 1), "  Lineweight manager.....");
    EXPECT_EQ(full.GetItemValue(full.GetCount() - 1), kOpenLineWeightManager);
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
    EXPECT_EQ(dialog.GetTable().FindWeight(33), original.FindWeight(30));
}

}  // namespace
