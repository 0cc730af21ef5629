// The CAD and CAM options sheets driven with real clicks and keys: what the
// pages show and store, Cancel and Apply, the swatches' colours on screen,
// resets, enabled edits, and what the open drawings are told.

#include "resources/OpzioniCamPage1Ids.h"
#include "resources/OpzioniCamPage2Ids.h"
#include "resources/OpzioniCamPage4Ids.h"
#include "resources/OpzioniCamPage6Ids.h"
#include "resources/OpzioniCamSheet.h"
#include "resources/OpzioniPage1Ids.h"
#include "resources/OpzioniPage2Ids.h"
#include "resources/OpzioniPage3Ids.h"
#include "resources/OpzioniPage4_QEIds.h"
#include "resources/OpzioniSheet.h"

#include "core/IniFile.h"
#include "core/ProgramOptions.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/EntityOptions.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/OptionGlobals.h"
#include "drawing/styles/ColorPalette.h"

#include "core/SettingsFolderFixture.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Stands in for the open drawings. It keeps the flag of each ApplyOptions call in order, so a test
// can see whether the sheet told them and what it said about the undo depth. One host serves a
// whole test, so calls from a second sheet are added to those of the first.
class RecordingHost : public IOptionsHost {
public:
    void ApplyOptions(bool undoDepthChanged) override { applied.push_back(undoDepthChanged); }
    std::vector<bool> applied;
};

// The shown page of the sheet.
QWidget& Page(QWidget& sheet)
{
    // The result is the page current at the time of the call, so it has to be fetched again after
    // ShowPage.
    return *sheet.findChild<QTabWidget*>()->currentWidget();
}

void ShowPage(QWidget& sheet, int index)
{
    sheet.findChild<QTabWidget*>()->setCurrentIndex(index);
    // Lets whatever the page change has queued run before the next lookup or click.
    ProcessEvents();
}

// The control of the id on the shown page.
template <class Widget>
Widget* On(QWidget& sheet, UINT id)
{
    // The search goes through nested children but stays within the shown page. A test therefore
    // has to call ShowPage before it touches a control of another page.
    for (Widget* child : Page(sheet).findChildren<Widget*>())
        if (WidgetControlId(child) == id)
            return child;
    // ADD_FAILURE is used because the fatal ASSERT macros need a function returning void. The test
    // is marked failed and the caller still has to cope with the null.
    ADD_FAILURE() << "no control " << id;
    return nullptr;
}

// Types as a user would, so the edit's validator and change handling run for every key. Typing
// "450" takes the field through "", "4", "45" and "450", and the page has to bear each of these.
// The ASSERT leaves only this helper, not the calling test.
void Retype(QWidget& sheet, UINT id, const char* text)
{
    QLineEdit* edit = On<QLineEdit>(sheet, id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Gives an empty string for an absent control, after On has already recorded the failure.
QString Text(QWidget& sheet, UINT id)
{
    QLineEdit* edit = On<QLineEdit>(sheet, id);
    return edit ? edit->text() : QString();
}

void Click(QWidget& sheet, UINT id)
{
    // On the indicator: a check box's middle may lie past its text.
    if (QAbstractButton* button = On<QAbstractButton>(sheet, id))
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Goes through the sheet itself rather than On, so OK, Cancel and Apply can be pressed whichever
// page is shown.
void PressSheetButton(QWidget& sheet, UINT id)
{
    ClickControl(sheet, id);
    ProcessEvents();
}

// The options as the settings file would hold them.
std::string Written(const CDrawingOptions& options)
{
    // SaveTo writes to the program's settings file, which is then read back byte for byte.
    // Comparing two such texts compares every saved option at once, without naming them here.
    CIniFile ini;
    options.SaveTo(ini);
    std::ifstream in(ProgramIniPath().str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Picks the colour in the colour dialog that comes up next.
void PickInColorDialog(QColor colour)
{
    // Only registers the action, so it has to be called before the click that opens the dialog.
    // The colour is captured by value because the action runs after this function has returned.
    OnNextModal([colour](QWidget& window) {
        auto* picker = qobject_cast<QColorDialog*>(&window);
        // Fails if the next modal window is something other than a colour dialog.
        ASSERT_NE(picker, nullptr);
        picker->setCurrentColor(colour);
        picker->accept();
    });
}

// The sheets edit the global options record directly. Each test therefore starts from a default
// record, and the former one is put back afterwards.
class OptionsSheetTest : public SettingsFolderTest {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        // Has to be taken before the next line overwrites the record.
        saved = g_DrawingOptions;
        g_DrawingOptions = CDrawingOptions();
    }
    void TearDown() override
    {
        // An action whose dialog never came up would otherwise run in the first dialog of the next
        // test.
        DropModalActions();
        g_DrawingOptions = saved;
        // Has to follow the restored record, since the drawing globals are set from it. In the
        // other order they would keep this test's values.
        ApplyOptionGlobals();
        SettingsFolderTest::TearDown();
    }

    CDrawingOptions saved;
    RecordingHost host;
    // Holds the line type scale that the fourth page edits as the pattern length. It lies outside
    // the options record, so tests check it separately.
    CTLXCurves curves;
};

// Even entries are halved exactly, while small ones end at or above a least value: 3 for the grips
// is stored as 2 and 5 for the snap marker as 3, not the 1 and 2 of plain integer halving. A
// negative point size becomes 0.
TEST_F(OptionsSheetTest, SizesShowTwiceAndStoreHalfWithTheirLeastValues)
{
    COpzioniSheet sheet(host, &curves);
    // Has to be registered before DoModal, which returns only once the sheet is closed. The action
    // runs inside that call and must itself press a button that ends the sheet.
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(Text(window, OpzioniPage1Ids::kPointSize), "6");
        Retype(window, OpzioniPage1Ids::kPointSize, "-5");
        ShowPage(window, 1);
        EXPECT_EQ(Text(window, OpzioniPage2Ids::kCrosshair), "4000");
        EXPECT_EQ(Text(window, OpzioniPage2Ids::kGrips), "8");
        Retype(window, OpzioniPage2Ids::kCrosshair, "1");
        Retype(window, OpzioniPage2Ids::kGrips, "3");
        Retype(window, OpzioniPage2Ids::kSelectionSquare, "0");
        ShowPage(window, 2);
        Retype(window, OpzioniPage3Ids::kObjectSnapSize, "5");
        Retype(window, OpzioniPage3Ids::kExtendedLifetime, "1");
        // This lifetime has no least value: -7 is stored as typed, whereas the 1 typed for the
        // extended one is raised to 2.
        Retype(window, OpzioniPage3Ids::kLifetime, "-7");
        ShowPage(window, 3);
        Retype(window, OpzioniPage4_QEIds::kPatternLength, "0");
        PressSheetButton(window, IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(g_DrawingOptions.m_DimPunto, 0);
    EXPECT_EQ(g_DrawingOptions.m_LenLineeCursor, 1);
    EXPECT_EQ(g_DrawingOptions.m_GripSizePixel, 2);
    EXPECT_EQ(g_DrawingOptions.m_PickBoxSizePixel, 1);
    EXPECT_EQ(g_DrawingOptions.m_AutosnapmarkerSizePixel, 3);
    EXPECT_EQ(g_DrawingOptions.m_SecondiDiVitaOSnapElementsFar, 2);
    EXPECT_EQ(g_DrawingOptions.m_SecondiDiVitaOSnapElements, -7);
    // The 0 typed for the pattern length is raised, so the scale stays above zero.
    EXPECT_DOUBLE_EQ(curves.GetLineTypeScale(), 0.01);
    EXPECT_FALSE(host.applied.empty());

    // The next opening shows what was stored; OK saved it to the settings file.
    COpzioniSheet again(host, &curves);
    OnNextModal([](QWidget& window) {
        ShowPage(window, 1);
        // The typed 1 was stored as 1, and twice that is shown, so the field does not come back as
        // it was typed.
        EXPECT_EQ(Text(window, OpzioniPage2Ids::kCrosshair), "2");
        EXPECT_EQ(Text(window, OpzioniPage2Ids::kGrips), "4");
        PressSheetButton(window, IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    // A new record starts with the default cursor length of 2000, shown above as 4000, so the 1
    // read here can only come from the file.
    CDrawingOptions reread;
    reread.Load();
    EXPECT_EQ(reread.m_LenLineeCursor, 1);
    EXPECT_EQ(reread.m_GripSizePixel, 2);
}

TEST_F(OptionsSheetTest, CancelRestoresEveryOptionAndThePatternLengthToTheLastApply)
{
    // Differs from the 7 typed below. Written does not cover this value, so it has a check of its
    // own.
    curves.SetLineTypeScale(2.5);
    // Taken before the sheet exists, so it holds the state that Cancel has to bring back.
    const std::string opened = Written(g_DrawingOptions);
    COpzioniSheet sheet(host, &curves);
    OnNextModal([](QWidget& window) {
        // The colour dialog opens inside the sheet's own modal loop, so its action is queued here,
        // just before the click.
        PickInColorDialog(QColor(10, 20, 30));
        // Swatches are labels, not buttons, so the Click helper cannot reach them.
        QTest::mouseClick(On<QLabel>(window, OpzioniPage1Ids::kBackground), Qt::LeftButton);
        ProcessEvents();
        QTest::mouseClick(On<QCheckBox>(window, OpzioniPage1Ids::kHighlight), Qt::LeftButton);
        ShowPage(window, 1);
        Retype(window, OpzioniPage2Ids::kGrips, "20");
        ShowPage(window, 3);
        Retype(window, OpzioniPage4_QEIds::kPatternLength, "7");
        Click(window, OpzioniPage4_QEIds::kMirrorText);
        // Cancel is pressed on a page other than the last one edited, which shows that edits on
        // hidden pages are undone too.
        ShowPage(window, 0);
        PressSheetButton(window, IDCANCEL);
    });
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(Written(g_DrawingOptions), opened);
    EXPECT_DOUBLE_EQ(curves.GetLineTypeScale(), 2.5);
    EXPECT_TRUE(host.applied.empty());

    COpzioniSheet applied(host, &curves);
    OnNextModal([](QWidget& window) {
        ShowPage(window, 1);
        Retype(window, OpzioniPage2Ids::kGrips, "20");
        ShowPage(window, 3);
        Retype(window, OpzioniPage4_QEIds::kPatternLength, "7");
        // Apply moves the point that Cancel returns to. The 20 (stored as 10) and the 7 entered
        // before it stay, while the later 30 and 9 are dropped. DoModal still returns IDCANCEL.
        PressSheetButton(window, ID_APPLY_NOW);
        Retype(window, OpzioniPage4_QEIds::kPatternLength, "9");
        ShowPage(window, 1);
        Retype(window, OpzioniPage2Ids::kGrips, "30");
        ShowPage(window, 0);
        PressSheetButton(window, IDCANCEL);
    });
    ASSERT_EQ(applied.DoModal(), IDCANCEL);
    EXPECT_EQ(g_DrawingOptions.m_GripSizePixel, 10);
    EXPECT_DOUBLE_EQ(curves.GetLineTypeScale(), 7.0);
    EXPECT_FALSE(host.applied.empty());
}

// What the drawing code reads outside the record follows it: the sheet's OK
// and Apply set the mirrored-text rule, the default text height and the CAM
// material colour, and Cancel puts back those of the last Apply.
TEST_F(OptionsSheetTest, TheDrawingsOwnCopiesOfOptionsFollowTheSheet)
{
    // Both globals are cleared first, so the values checked below must have been set by the sheet.
    g_ReverseTextOnMirror = 0;
    g_DefaultTextHeight = 0;
    COpzioniSheet sheet(host, &curves);
    OnNextModal([](QWidget& window) {
        Retype(window, OpzioniPage1Ids::kTextHeight, "4.5");
        ShowPage(window, 3);
        Click(window, OpzioniPage4_QEIds::kMirrorText);
        PressSheetButton(window, IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(g_ReverseTextOnMirror, 1);
    EXPECT_DOUBLE_EQ(g_DefaultTextHeight, 4.5);

    COpzioniSheet applied(host, &curves);
    OnNextModal([](QWidget& window) {
        Retype(window, OpzioniPage1Ids::kTextHeight, "3");
        PressSheetButton(window, ID_APPLY_NOW);
        Retype(window, OpzioniPage1Ids::kTextHeight, "8");
        ShowPage(window, 3);
        // A second click turns the mirrored text off again after Apply. Cancel has to return the
        // rule to 1 and the height from 8 to 3.
        Click(window, OpzioniPage4_QEIds::kMirrorText);
        PressSheetButton(window, IDCANCEL);
    });
    ASSERT_EQ(applied.DoModal(), IDCANCEL);
    EXPECT_EQ(g_ReverseTextOnMirror, 1);
    EXPECT_DOUBLE_EQ(g_DefaultTextHeight, 3);

    g_DrawingOptions.m_iCamMaterialBlockColor = 3;
    // The option holds an index into the colour table and this global the colour itself. It is
    // cleared so that OK has to fill it, even with nothing edited.
    g_CamMaterialBlockColor = 0;
    CColorPalette palette;
    COpzioniCamSheet cam(host, &palette);
    OnNextModal([](QWidget& window) { PressSheetButton(window, IDOK); });
    ASSERT_EQ(cam.DoModal(), IDOK);
    EXPECT_EQ(g_CamMaterialBlockColor, g_ColorTable.GetColor(3));
    // Makes sure that entry 3 is not black. If it were, the check above would pass with the global
    // still at its cleared value.
    EXPECT_NE(g_CamMaterialBlockColor, COLORREF(0));
}

TEST_F(OptionsSheetTest, ASwatchPaintsTheColourPickedForItsOption)
{
    COpzioniSheet sheet(host, &curves);
    OnNextModal([](QWidget& window) {
        QLabel* swatch = On<QLabel>(window, OpzioniPage1Ids::kCommandText);
        ASSERT_NE(swatch, nullptr);
        PickInColorDialog(QColor(200, 40, 60));
        QTest::mouseClick(swatch, Qt::LeftButton);
        ProcessEvents();
        // The option changes as soon as the colour is picked, while the sheet is still open. That
        // is why Cancel needs a saved state to return to.
        EXPECT_EQ(g_DrawingOptions.m_ColoreTestoEditViewCad, RgbColor(200, 40, 60));
        const QImage page = Page(window).grab().toImage();
        // geometry() is relative to the label's parent, so this point fits the grabbed image only
        // while the swatch is a direct child of the page and one image pixel stands for one widget
        // unit.
        const QPoint inside = swatch->geometry().center();
        EXPECT_EQ(page.pixelColor(inside), QColor(200, 40, 60));
        // The swatch above keeps its own colour, the background's white.
        const QPoint above = On<QLabel>(window, OpzioniPage1Ids::kBackground)->geometry().center();
        EXPECT_EQ(page.pixelColor(above), QColor(255, 255, 255));
        PressSheetButton(window, IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(g_DrawingOptions.m_ColoreTestoEditViewCad, RgbColor(200, 40, 60));
}

TEST_F(OptionsSheetTest, AFontFaceNotInstalledIsListedAndStaysChosen)
{
    g_DrawingOptions.m_NomeFontEditView = "No Such Face 42";
    g_DrawingOptions.m_StileTestoEditView = 2;
    COpzioniSheet sheet(host, &curves);
    OnNextModal([](QWidget& window) {
        QComboBox* faces = On<QComboBox>(window, OpzioniPage1Ids::kFontName);
        ASSERT_NE(faces, nullptr);
        EXPECT_EQ(faces->currentText(), "No Such Face 42");
        // The stored face is listed beside the other faces and does not replace them.
        EXPECT_GT(faces->count(), 1);
        QComboBox* styles = On<QComboBox>(window, OpzioniPage1Ids::kFontStyle);
        EXPECT_EQ(styles->currentText(), "Italic");
        EXPECT_EQ(styles->count(), 4);
        // The fraction is cut off, not rounded: 17.8 is stored as 17.
        Retype(window, OpzioniPage1Ids::kFontHeight, "17.8");
        PressSheetButton(window, IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(g_DrawingOptions.m_NomeFontEditView, CString("No Such Face 42"));
    EXPECT_EQ(g_DrawingOptions.m_AltezzaTestoEditView, 17);
}

TEST_F(OptionsSheetTest, TheRightButtonsDelayIsEditableOnlyForTheSecondChoice)
{
    COpzioniSheet sheet(host, &curves);
    OnNextModal([](QWidget& window) {
        ShowPage(window, 3);
        EXPECT_TRUE(On<QRadioButton>(window, OpzioniPage4_QEIds::kMenuAlways)->isChecked());
        EXPECT_FALSE(On<QLineEdit>(window, OpzioniPage4_QEIds::kMenuDelay)->isEnabled());
        // The edit has to follow the radio button at once, without Apply, or the delay below could
        // not be typed.
        Click(window, OpzioniPage4_QEIds::kMenuEnter);
        EXPECT_TRUE(On<QLineEdit>(window, OpzioniPage4_QEIds::kMenuDelay)->isEnabled());
        Retype(window, OpzioniPage4_QEIds::kMenuDelay, "450");
        PressSheetButton(window, IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(g_DrawingOptions.m_APPLICA_RIGHTCLICK_ENTER, 1);
    EXPECT_EQ(g_DrawingOptions.m_RitardoPopUpMenuMillisec, 450);
}

TEST_F(OptionsSheetTest, CamUndoLevelBackupSecondsAndTheDrawingsTold)
{
    COpzioniCamSheet sheet(host, nullptr);
    OnNextModal([](QWidget& window) {
        EXPECT_EQ(window.findChild<QTabWidget*>()->count(), 6);
        EXPECT_EQ(window.findChild<QTabWidget*>()->tabText(2), "Toolpath");
        // Tab order does not follow the numbers in the page names: index 5 shows the controls of
        // OpzioniCamPage4Ids, and index 2 those of OpzioniCamPage6Ids.
        ShowPage(window, 5);
        Retype(window, OpzioniCamPage4Ids::kUndoLevel, "0");
        EXPECT_TRUE(On<QLineEdit>(window, OpzioniCamPage4Ids::kBackupSeconds)->isEnabled());
        // Typed before the box is cleared, because clearing it disables the edit. The seconds are
        // stored all the same, with 5 raised to 10.
        Retype(window, OpzioniCamPage4Ids::kBackupSeconds, "5");
        Click(window, OpzioniCamPage4Ids::kBackup);
        EXPECT_FALSE(On<QLineEdit>(window, OpzioniCamPage4Ids::kBackupSeconds)->isEnabled());
        PressSheetButton(window, IDOK);
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(g_DrawingOptions.m_MaxNumUndo, 1);
    EXPECT_EQ(g_DrawingOptions.m_SecondsBetweenBackupsCam, 10);
    EXPECT_EQ(g_DrawingOptions.m_CAM_BACKUP, 0);
    // Stops the test here when nothing was recorded, since front() and back() need a non-empty
    // vector. Their different values show that a single OK tells the host more than once.
    ASSERT_FALSE(host.applied.empty());
    EXPECT_TRUE(host.applied.front());  // 50 to 1
    EXPECT_FALSE(host.applied.back());  // applied again with the same depth
}

TEST_F(OptionsSheetTest, CamTransparencyChosenAndAppliedOutlivesCancel)
{
    g_DrawingOptions.m_CamMaterialBlockTransparency = 42;
    CColorPalette palette;
    COpzioniCamSheet sheet(host, &palette);
    OnNextModal([](QWidget& window) {
        QComboBox* list = On<QComboBox>(window, OpzioniCamPage1Ids::kMaterialTransparency);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 21);
        EXPECT_EQ(list->currentIndex(), -1);  // 42 is not a step
        list->setFocus();
        // Home selects entry 0 and eight steps down lead to entry 8. With steps of 5 that is 8 x 5
        // = 40.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), "40");
        EXPECT_EQ(g_DrawingOptions.m_CamMaterialBlockTransparency, 40);
        // Makes 40 the value that Cancel returns to. Without it, Cancel would bring back the 42
        // set at the start.
        PressSheetButton(window, ID_APPLY_NOW);
        PressSheetButton(window, IDCANCEL);
    });
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(g_DrawingOptions.m_CamMaterialBlockTransparency, 40);
}

TEST_F(OptionsSheetTest, CamResetsGiveTheFirstValuesAndCancelUndoesThem)
{
    CDrawingOptions& o = g_DrawingOptions;
    // The CAM values are set away from those a reset gives, so an option the reset missed would
    // show up.
    o.m_Cam_GripSizePixel = 9;
    o.m_Cam_RGBBridge = 0x123456;
    // A CAD option, set to an unusual value to show that the CAM resets leave it alone.
    o.m_LenLineeCursor = 77;
    o.m_Cam_ShowWorkingToolpath_Type = 0;
    o.m_CAM_SHOW_ELEMENTS_NUMBER = 1;
    o.m_Cam_RGBPlungesSel = 0x010203;
    const std::string opened = Written(o);
    COpzioniCamSheet sheet(host, nullptr);
    OnNextModal([](QWidget& window) {
        ShowPage(window, 1);
        Click(window, OpzioniCamPage2Ids::kReset);
        EXPECT_EQ(Text(window, OpzioniCamPage2Ids::kGrips), "6");
        EXPECT_EQ(Text(window, OpzioniCamPage2Ids::kCrosshair), "154");
        EXPECT_EQ(g_DrawingOptions.m_Cam_RGBBridge, 0x00FFFFu);
        ShowPage(window, 2);
        // Each page has its own reset button, so the toolpath options are reset separately from
        // those of the page before.
        Click(window, OpzioniCamPage6Ids::kReset);
        EXPECT_EQ(On<QComboBox>(window, OpzioniCamPage6Ids::kWorkingToolpaths)->currentText(), "all elements");
        EXPECT_FALSE(On<QCheckBox>(window, OpzioniCamPage6Ids::kElementNumbers)->isChecked());
        EXPECT_EQ(g_DrawingOptions.m_Cam_RGBPlungesSel, 0x0080FFu);
        EXPECT_EQ(g_DrawingOptions.m_LenLineeCursor, 77);
        PressSheetButton(window, IDCANCEL);
    });
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
    // The resets had already written to the record, so equal texts mean that Cancel undid both of
    // them entirely.
    EXPECT_EQ(Written(g_DrawingOptions), opened);
}

}  // namespace
