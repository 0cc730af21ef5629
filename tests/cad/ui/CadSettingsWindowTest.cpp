// The options sheet and the properties dialog opened from the CAD window by
// their typed words: what the sheet sets reaches the options, a properties
// change is one undo step, and a dialog left unchanged leaves none.

#include "CadShellFixture.h"

#include "cad/ViewCad.h"
#include "cad/edit/CadEditTexts.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "core/ProgramOptions.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <string>

namespace {

// Works on the global drawing options, so it snapshots them per test and puts them back. A test
// arms an action with OnNextModal, then types the command word that opens the dialog; the action
// has to be armed first because it is what fills in and closes the dialog while Type is still
// running.
class CadSettingsWindowTest : public CadShellTest {
protected:
    void SetUp() override
    {
        // The base starts the program first, so the copy holds the options as they stand after
        // start-up.
        CadShellTest::SetUp();
        saved = g_DrawingOptions;
    }
    void TearDown() override
    {
        // An action left over from a test whose dialog did not open must not reach a later dialog;
        // some of them capture the test's locals by reference.
        DropModalActions();
        g_DrawingOptions = saved;
        CadShellTest::TearDown();
    }
    CViewCadWindow* OpenSample() { return CadShellTest::OpenSample("settings.dxf"); }
    // The line-type scale's editor: the one number box of the General rows
    // that may be written.
    static QLineEdit* ScaleEditor(QWidget& dialog)
    {
        // The box is recognised by its state, not by a name: writable, not empty and not showing
        // mixed values. A selection with differing scales therefore yields null, which the caller
        // asserts on.
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (!edit->isReadOnly() && edit->text() != "** VARIES **" && !edit->text().isEmpty())
                return edit;
        return nullptr;
    }
    // PROPERTY on the selection, its line-type scale set to the text given.
    static void ScaleByProperties(CViewCadWindow& window, const char* scale)
    {
        OnNextModal([scale](QWidget& dialog) {
            QLineEdit* editor = ScaleEditor(dialog);
            ASSERT_NE(editor, nullptr);
            // Selecting the old text makes the typed keys replace it instead of adding to it.
            editor->selectAll();
            QTest::keyClicks(editor, scale);
            ClickControl(dialog, IDOK);
        });
        Type(window, "PROPERTY");
    }
    CDrawingOptions saved;
};

// The edits' texts join the string table on first use; a properties step
// after any of them still reads its own description.
TEST_F(CadSettingsWindowTest, APropertiesStepAfterAnEditKeepsItsOwnTexts)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    // Called before PROPERTY on purpose: this first use brings the edits' texts into the string
    // table, which is the condition under test.
    EXPECT_EQ(CadEditCount(cadedit::IDS_MOVED, 2), CString("Moved 2 objects"));
    Type(*window, "AI_SELALL");
    const int selected = window->CountSelected();
    ASSERT_GT(selected, 0);
    reporter.answers = {Answer::Yes};
    ScaleByProperties(*window, "2.5");
    ASSERT_TRUE(window->CanUndo());
    EXPECT_EQ(window->UndoDescription(), CString(("Modifed " + std::to_string(selected) + " objects").c_str()));
}

TEST_F(CadSettingsWindowTest, PropertyChangesBecomeOneUndoStepAndNoChangeLeavesNone)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    CTLXCurves& curves = *window->GetDrawing().GetCurves();
    Type(*window, "AI_SELALL");
    const int selected = window->CountSelected();
    ASSERT_GT(selected, 0);

    reporter.answers = {Answer::Yes};  // to applying the change
    bool opened = false;
    OnNextModal([&](QWidget& dialog) {
        opened = dialog.windowTitle() == "Selected object(s) properties";
        ClickControl(dialog, IDOK);
    });
    Type(*window, "PROPERTY");
    EXPECT_TRUE(opened);
    // OK on an untouched dialog keeps the selection, so the second PROPERTY below works on the
    // same objects.
    EXPECT_EQ(window->CountSelected(), selected);
    EXPECT_FALSE(window->CanUndo());

    ScaleByProperties(*window, "2.5");
    ASSERT_TRUE(window->CanUndo());
    EXPECT_EQ(window->UndoDescription(), CString(("Modifed " + std::to_string(selected) + " objects").c_str()));
    int scaled = 0;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves.GetItem(i)->IsSelected() && curves.GetItem(i)->GetLineTypeScale() == 2.5f)
            ++scaled;
    EXPECT_GT(scaled, 0);
    window->Undo();
    // Every curve is checked, selected or not, so the sample itself must hold no scale of 2.5.
    for (int i = 0; i < curves.GetCount(); ++i)
        EXPECT_NE(curves.GetItem(i)->GetLineTypeScale(), 2.5f) << i;
}

TEST_F(CadSettingsWindowTest, APointsSizeEditedThroughPropertyIsUndoneInOneStep)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    CTLXCurves& curves = *window->GetDrawing().GetCurves();
    // Clears whatever is selected so that the new point is the whole selection and the undo text
    // counts 1.
    for (int i = 0; i < curves.GetCount(); ++i)
        curves.GetItem(i)->SetSelected(false, 0);
    CTLXCurve& point = *curves.AddNew();
    CTLXCurve::PointRecord record;
    record.size = 2.0;
    point.SetPoint(record);
    point.SetSelected(true, 1);
    // The point went straight into the curve list, so the drawing is told that its spatial index
    // is out of date.
    window->GetDrawing().InvalidateSpatialIndex();

    reporter.answers = {Answer::Yes};
    OnNextModal([&](QWidget& dialog) {
        QLineEdit* size = nullptr;
        // The size box is found by its value: 2.0 is shown with four decimals as "2.0000".
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (edit->text() == "2.0000")
                size = edit;
        ASSERT_NE(size, nullptr);
        size->selectAll();
        QTest::keyClicks(size, "7");
        ClickControl(dialog, IDOK);
    });
    Type(*window, "PROPERTY");
    EXPECT_DOUBLE_EQ(point.GetPointSize(), 7.0);
    ASSERT_TRUE(window->CanUndo());
    EXPECT_EQ(window->UndoDescription(), CString("Modifed 1 objects"));
    window->Undo();
    // The point is looked up again by its kind after the undo instead of through the earlier
    // reference; with several points the last in the list is taken.
    CTLXCurve* restored = nullptr;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves.GetItem(i)->GetKind() == CTLXCurve::kPoint)
            restored = curves.GetItem(i);
    ASSERT_NE(restored, nullptr);
    EXPECT_DOUBLE_EQ(restored->GetPointSize(), 2.0);
}

TEST_F(CadSettingsWindowTest, TheOptionsWordOpensTheSheetAndOkKeepsItsValues)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    OnNextModal([](QWidget& sheet) {
        auto* tabs = sheet.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), 4);
        tabs->setCurrentIndex(1);
        ProcessEvents();
        // Only the current page is searched, so a box reading "8" on another tab stays untouched.
        for (QLineEdit* edit : tabs->currentWidget()->findChildren<QLineEdit*>())
            if (edit->text() == "8") {  // grips of 4, shown twice
                edit->selectAll();
                QTest::keyClicks(edit, "12");
            }
        ClickControl(sheet, IDOK);
    });
    Type(*window, "OPTIONS");
    // The box shows double the stored size: 4 appears as 8, and the typed 12 is stored as 6.
    EXPECT_EQ(g_DrawingOptions.m_GripSizePixel, 6);
}

TEST_F(CadSettingsWindowTest, LayoutEditsTheCurrentPrintingLayoutAsOneUndoStep)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    OnNextModal([](QWidget& sheet) {
        auto* tabs = sheet.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), "General");
        EXPECT_EQ(sheet.windowTitle(), "Printing layout setting");
        // Cancel must leave no undo step, which also makes the CanUndo check after the second pass
        // meaningful.
        ClickControl(sheet, IDCANCEL);
    });
    Type(*window, "LAYOUT");
    EXPECT_FALSE(window->CanUndo());

    OnNextModal([](QWidget& sheet) {
        auto* tabs = sheet.findChild<QTabWidget*>();
        tabs->setCurrentIndex(tabs->count() - 1);  // Tiling
        ProcessEvents();
        // The boxes are not told apart: each one on the page gets 12.5, and the horizontal overlap
        // is the one read back.
        for (QLineEdit* edit : tabs->currentWidget()->findChildren<QLineEdit*>()) {
            edit->selectAll();
            QTest::keyClicks(edit, "12.5");
        }
        ClickControl(sheet, IDOK);
    });
    Type(*window, "LAYOUT");
    ASSERT_TRUE(window->CanUndo());
    EXPECT_EQ(window->UndoDescription(), CString("Modifying printing layout"));
    // The printing layout is kept among the drawing's curves, so the result is read from there and
    // not from the sheet.
    const CTLXCurve* area = window->GetDrawing().GetCurves()->FindCurrentPrintArea();
    ASSERT_NE(area, nullptr);
    EXPECT_DOUBLE_EQ(area->GetPrintArea()->m_tileOverlapX, 12.5);
}

}  // namespace
