/*
 * Drives the number fields, colour combo boxes and colour picker through real key and mouse events
 * on an X display, then compares their text or selection with what a user should get. Controls are
 * created on a NumberFieldHost window, which also hands spin button steps back to the test. Settle
 * runs between input and any check or picture that depends on the window being up to date.
 * Pictures are a by-product and are written only when VELMORA_SHOT_DIR is set.
 */
#include "ui/ColorPickerDlg.h"
#include "ui/ColorPickerDlgIds.h"
#include "ui/ComboBoxColor.h"
#include "ui/ComboBoxSuper.h"
#include "ui/EditDouble.h"
#include "ui/EditDoubleUM.h"
#include "ui/EditInt.h"
#include "ui/ProgramResources.h"

#include "NumberFieldHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QScreen>
#include <QLabel>

#include <cstdlib>

namespace {

class FieldsScreenTest : public WidgetTest {
protected:
    void SetUp() override
    {
        // The middle-click test needs the X primary selection as well as a display, so a platform
        // without one skips the whole fixture.
        if (!std::getenv("DISPLAY") || !QGuiApplication::clipboard()->supportsSelection())
            GTEST_SKIP() << "needs an X display";
        InitProgramResources();
    }

    // Lets the window be mapped and painted.
    // Where a person looking at the controls wants their pictures; none unless asked.
    static void Save(QWidget& window, const char* name)
    {
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR"))
            window.grab().save(QString::fromUtf8(folder) + "/" + name);
    }
};

TEST_F(FieldsScreenTest, MiddleClickPastesTheSelectionAsTheNumberTypingGives)
{
    NumberFieldHost host;
    CEditDouble edit;
    edit.Create(&host, 1000, CRect{10, 10, 200, 34});
    Settle();
    // The text goes into the primary selection, which a middle click pastes, not the ordinary
    // clipboard. The comma must be taken as the decimal sign, and the field then shows two
    // decimals: "1,5" becomes "1.50".
    QGuiApplication::clipboard()->setText("1,5", QClipboard::Selection);
    Settle();
    QTest::mouseClick(&LineOf(edit), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(LineOf(edit).text(), "1.50");
}

TEST_F(FieldsScreenTest, ControlsAsAPersonSeesThem)
{
    // Declared first, so the inch setting is in force before any control exists and is destroyed
    // after them all.
    ScopedUnits units(CDialUnitaMisura::unitInches);
    NumberFieldHost host;
    host.GetWidget()->resize(320, 170);
    CEditDouble plain;
    CEditDoubleUM length;
    CEditInt count;
    CComboBoxColor combo;
    CSpinButtonCtrl lengthSpin;
    plain.Create(&host, 1000, CRect{10, 10, 200, 34});
    length.Create(&host, 1001, CRect{10, 44, 200, 68});
    lengthSpin.Create(&host, 1004, CRect{200, 44, 216, 68});
    // The stored length is in millimetres, so a step of 25.4 is one inch on screen.
    host.onSpin = [&](UINT, int delta) { length.SpinStep(delta, 25.4, 254, 0, 1000); };
    count.Create(&host, 1002, CRect{10, 78, 200, 102});
    combo.Create(&host, 1003, CRect{10, 112, 200, 136});
    for (const char* name : {"ByLayer", "ByBlock", "Red", "Color 30"})
        combo.AddString(name);
    plain.SetBackType(1);
    plain.SetValue(200, 2);
    QTest::keyClick(&LineOf(plain), Qt::Key_PageUp);
    length.SetBackType(2);
    length.SetAlertText(false);
    length.SetValue(0, -1, false);
    QTest::keyClick(&LineOf(length), Qt::Key_Up);
    QAbstractButton* up = lengthSpin.GetWidget()->findChildren<QAbstractButton*>().at(0);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    count.SetValue(5);
    QTest::keyClick(&LineOf(count), Qt::Key_Up);
    combo.SetBackType(3);
    combo.SetCurSel(3);
    Settle();
    EXPECT_EQ(LineOf(plain).text(), "220.00");
    // The Up key accounts for 0.05 and the two spin clicks for 25.4 each, so 50.85 is formatted in
    // the units in force.
    EXPECT_EQ(length.GetWindowText(), units.units().FormatNumber(0.05 + 2 * 25.4));
    EXPECT_EQ(LineOf(count).text(), "6");
    Save(*host.GetWidget(), "33-edits33-fields.png");

    CComboBoxSuper colors;
    colors.Create(&host, 1005, CRect{210, 112, 310, 136});
    colors.SetColumnCount(1);
    colors.SetColumnWidth(0, 160);
    CColorPalette palette;
    palette.MarkColorUsed(1);
    palette.MarkColorUsed(30);
    CColorPickerDlg::FillImageList(colors, palette, 30, false);
    // The cast is unchecked and holds only while the control's widget is a QComboBox.
    auto& box = static_cast<QComboBox&>(*colors.GetWidget());
    box.view()->setMinimumWidth(160);
    box.showPopup();
    Settle();
    // The open list is a window of its own, so the screen is grabbed here; a grab of the host
    // would miss it.
    if (const char* folder = std::getenv("VELMORA_SHOT_DIR"))
        QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 600, 500).save(QString::fromUtf8(folder) +
                                                                             "/33-edits33-color-list.png");
    QWidget* list = box.view();
    // Eleven steps are tied to the row order FillImageList produces. The check reads the item's
    // value, 30, not its row number.
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
    EXPECT_EQ(colors.GetItemValue(colors.GetCurSel()), 30);

    CColorPickerDlg dialog;
    dialog.m_initialIndex = 7;
    dialog.m_palette.MarkColorUsed(1);
    dialog.m_palette.MarkColorUsed(30);
    // DoModal blocks until the dialog closes, so the handler must be in place beforehand.
    OnNextModal([](QWidget& window) {
        Settle();
        QLineEdit* index = nullptr;
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            index = WidgetControlId(edit) == ColorPickerDlgIds::kIndex ? edit : index;
        ASSERT_NE(index, nullptr);
        // Typing must replace the initial 7, not add digits to it.
        index->selectAll();
        QTest::keyClicks(index, "30");
        Settle();
        Save(window, "33-edits33-color-picker.png");
        QTest::keyClick(index, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_selectedIndex, 30);
}

}  // namespace
