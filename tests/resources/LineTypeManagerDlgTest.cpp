/*
 * Drives the line type manager, its editor and the symbol picker with simulated clicks and keys,
 * and checks the tables and files they leave behind. DoModal blocks, so the steps for a dialog are
 * queued with OnNextModal before the call or click that opens it, and nested dialogs get theirs
 * from inside the outer steps. Edits in the manager stay in the dialog until Commit fills a table
 * and brings the folder up to date. Small helpers find widgets by control id and count dark runs
 * in pictures to tell dashes from a whole line.
 */
#include "resources/LineTypeEditorDlg.h"
#include "resources/LineTypeEditorDlgIds.h"
#include "resources/LineTypeManagerDlg.h"
#include "resources/LineTypeManagerDlgIds.h"

#include "drawing/entities/Symbol.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "support/TestFolder.h"
#include "ui/ControlsFixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Steps are relative to the one before: a start at zero, a dash of 6 with kind 1, then a gap of 4
// with kind 0, so the pattern repeats after 10 units.
CLineType Dashed(const char* name)
{
    CLineType lineType(name);
    lineType.m_solid = 0;
    lineType.m_dashPoints.AddXY(0.0, 0.0, 0);
    lineType.m_dashPoints.AddXY(6.0, 0.0, 1);
    lineType.m_dashPoints.AddXY(4.0, 0.0, 0);
    return lineType;
}

std::vector<std::string> Names(const CLineTypeTable& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetSize(); ++i)
        names.push_back(table.GetAt(i)->m_name.str());
    return names;
}

QTableView* ListWithId(QWidget& window, UINT id)
{
    for (QTableView* view : window.findChildren<QTableView*>()) {
        if (WidgetControlId(view) == id)
            return view;
    }
    return nullptr;
}

// The delay is longer than the double-click interval, so two calls on the same row count as two
// single clicks. A missing list fails the test but ends just this helper: the caller's next steps
// still run.
void ClickRow(QWidget& window, UINT list, int row)
{
    QTableView* view = ListWithId(window, list);
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 1)).center(),
                      QApplication::doubleClickInterval() + 50);
}

// Same search as ListWithId for a chosen widget class; a widget with the right id but of another
// class is passed over.
template <typename Widget>
Widget* Control(QWidget& window, UINT id)
{
    for (Widget* widget : window.findChildren<Widget*>()) {
        if (WidgetControlId(widget) == id)
            return widget;
    }
    return nullptr;
}

// Clears the field by key and types the text, so the dialog receives the edit signals a user would
// cause, which setText would partly leave out. An empty text leaves the field empty.
void TypeInto(QWidget& window, UINT id, const QString& text)
{
    QLineEdit* edit = Control<QLineEdit>(window, id);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The library is read from the same folder the dialogs get, so table and files agree when a test
// starts: Dashed in row 0, Dashed_100 in row 1. The drawing holds a single type, Centre, at index
// 0.
class LineTypeManagerDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        for (const char* name : {"Dashed", "Dashed_100"}) {
            const CLineType lineType = Dashed(name);
            ASSERT_TRUE(lineType.WriteFile((folder / (std::string(name) + ".lnp")).c_str()));
        }
        // A file the library cannot read is the user's: nothing here removes it.
        std::ofstream(folder / "Broken.lnp") << "garbage";
        reporter.messages.clear();
        // Loading succeeds although Broken.lnp cannot be read. Whatever it reported is dropped
        // afterwards, so tests can count messages from zero.
        ASSERT_TRUE(library.LoadFolder(folder.path().c_str()));
        reporter.messages.clear();
        curves.GetLineTypes().Add(Dashed("Centre"));
    }

    void TearDown() override
    {
        DropModalActions();
        ControlsTest::TearDown();
    }

    // Queues the steps, then opens the dialog and blocks until it closes. The end button is
    // clicked after the steps, inside the same callback; steps may capture test locals by
    // reference because they run before Run returns.
    int Run(CDialog& dialog, std::function<void(QWidget&)> steps, UINT end)
    {
        OnNextModal([steps, end](QWidget& window) {
            steps(window);
            ClickControl(window, end);
        });
        return dialog.DoModal();
    }

    TestFolder folder;
    CLineTypeTable library;
    CTLXCurves curves;
};

// Dashed_100 does not raise the number, so the first clone is _1 and not _101. Nor is its own 100
// counted up: it is taken as part of the name and gets _1 appended.
TEST_F(LineTypeManagerDlgTest, ClonesTakeTheNextFreeNumberOfAtMostTwoDigits)
{
    CLineTypeTable table;
    table.Add(CLineType("Dashed"));
    table.Add(CLineType("Dashed_100"));
    EXPECT_EQ(MakeUniqueLineTypeName(table, "Dashed").str(), "Dashed_1");
    table.Add(CLineType("Dashed_1"));
    EXPECT_EQ(MakeUniqueLineTypeName(table, "Dashed").str(), "Dashed_2");
    EXPECT_EQ(MakeUniqueLineTypeName(table, "Dashed_100").str(), "Dashed_100_1");

    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), false);
    Run(dialog, [](QWidget& window) {
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kCloneLibrary);
        // Row 0 is clicked again so that the second clone also starts from Dashed, whatever the
        // first one left selected.
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kCloneLibrary);
    }, IDOK);
    EXPECT_EQ(Names(dialog.GetLibrary()), (std::vector<std::string>{"Dashed", "Dashed_100", "Dashed_1", "Dashed_2"}));
}

// The dashes of each row's preview, as the list shows it.
std::vector<int> PreviewDashes(QWidget& window, UINT id)
{
    QTableView* view = ListWithId(window, id);
    std::vector<int> dashes;
    if (!view)
        return dashes;
    // The picture is taken once for the whole list. visualRect is in viewport coordinates, so the
    // viewport has to be grabbed and not the view with its headers.
    const QImage shot = view->viewport()->grab().toImage();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        int runs = 0;
        bool ink = false;
        for (int x = cell.left(); x < cell.left() + 150 && x <= cell.right(); ++x) {
            bool dark = false;
            for (int y = cell.top(); y <= cell.bottom() && !dark; ++y)
                dark = shot.pixelColor(x, y).lightness() < 60;
            // A run is counted where a dark column follows a light one: dark, dark, light, dark
            // gives 2, and an unbroken line gives 1.
            runs += dark && !ink;
            ink = dark;
        }
        dashes.push_back(runs);
    }
    return dashes;
}

// Cloning fills the library list again with one more row, so the previews are compared before and
// after it; more than 5 runs cannot come from a whole line.
TEST_F(LineTypeManagerDlgTest, EveryRowShowsItsTypesDashesAlsoAfterTheListIsFilledAgain)
{
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), false);
    std::vector<int> before;
    std::vector<int> after;
    std::vector<int> drawing;
    Run(dialog, [&](QWidget& window) {
        before = PreviewDashes(window, LineTypeManagerDlgIds::kLibrary);
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kCloneLibrary);
        after = PreviewDashes(window, LineTypeManagerDlgIds::kLibrary);
        drawing = PreviewDashes(window, LineTypeManagerDlgIds::kDrawing);
    }, IDCANCEL);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 3u);
    ASSERT_EQ(drawing.size(), 1u);
    for (const std::vector<int>* list : {&before, &after, &drawing}) {
        for (const int runs : *list)
            EXPECT_GT(runs, 5);
    }
}

// Removing and cloning work on the dialog's own copy of the library, so after Cancel neither the
// folder nor the table passed in has changed.
TEST_F(LineTypeManagerDlgTest, CancelAfterRemoveAndCloneLeavesTheFolderByteForByte)
{
    const std::string dashed = folder / "Dashed.lnp";
    const std::string bytes = ReadBytes(dashed);
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), false);
    // The answer to the removal question is queued up front, because the question appears while
    // DoModal is still running.
    reporter.answers.push_back(Answer::Yes);
    EXPECT_EQ(Run(dialog, [](QWidget& window) {
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kCloneLibrary);
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kRemoveLibrary);
    }, IDCANCEL), IDCANCEL);
    EXPECT_EQ(ReadBytes(dashed), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder / "Dashed_1.lnp"));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Dashed", "Dashed_100"}));
}

// The clone is made before its source is removed, so the result holds Dashed_1 but no longer
// Dashed, and Commit has both a file to write and one to delete.
TEST_F(LineTypeManagerDlgTest, CommitWritesTheNewAndRemovesOnlyTheRemovedFiles)
{
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), false);
    reporter.answers.push_back(Answer::Yes);
    Run(dialog, [](QWidget& window) {
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kCloneLibrary);
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kRemoveLibrary);
    }, IDOK);
    // Contents and time are read after the dialog has closed and before Commit, so a difference
    // can come from Commit alone.
    const std::string kept = ReadBytes(folder / "Dashed_100.lnp");
    const auto keptTime = std::filesystem::last_write_time(folder / "Dashed_100.lnp");
    CLineTypeTable programLibrary;
    ASSERT_TRUE(dialog.Commit(programLibrary));
    EXPECT_FALSE(std::filesystem::exists(folder / "Dashed.lnp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Dashed_1.lnp"));
    EXPECT_EQ(ReadBytes(folder / "Broken.lnp"), "garbage") << "a file the library did not write stays";
    EXPECT_EQ(ReadBytes(folder / "Dashed_100.lnp"), kept);
    EXPECT_EQ(std::filesystem::last_write_time(folder / "Dashed_100.lnp"), keptTime) << "an unchanged type is not rewritten";
    EXPECT_EQ(Names(programLibrary), (std::vector<std::string>{"Dashed_100", "Dashed_1"}));
}

// Source and target are the same table here. Had it been overwritten before the comparison,
// Dashed_1 would already be in it and would not count as new, hence the check for its file.
TEST_F(LineTypeManagerDlgTest, CommitIntoTheLibraryItWasOpenedOnWritesTheNewTypesFile)
{
    // The program commits into the very table the dialog was opened on.
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), false);
    Run(dialog, [](QWidget& window) {
        ClickRow(window, LineTypeManagerDlgIds::kLibrary, 0);
        ClickControl(window, LineTypeManagerDlgIds::kCloneLibrary);
    }, IDOK);
    ASSERT_TRUE(dialog.Commit(library));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Dashed", "Dashed_100", "Dashed_1"}));
    ASSERT_TRUE(std::filesystem::exists(folder / "Dashed_1.lnp"));
    CLineTypeTable reread;
    ASSERT_TRUE(reread.LoadFolder(folder.path().c_str()));
    EXPECT_NE(reread.FindByName("Dashed_1"), nullptr);
}

// Selecting a row is no change, yet Commit has to deliver the full library, both into an empty
// table and into the one the dialog was opened on.
TEST_F(LineTypeManagerDlgTest, OkWithoutLibraryChangesGivesTheLibraryAsItWas)
{
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), false);
    Run(dialog, [](QWidget& window) { ClickRow(window, LineTypeManagerDlgIds::kLibrary, 1); }, IDOK);
    const std::string bytes = ReadBytes(folder / "Dashed.lnp");
    CLineTypeTable programLibrary;
    ASSERT_TRUE(dialog.Commit(programLibrary));
    EXPECT_EQ(Names(programLibrary), (std::vector<std::string>{"Dashed", "Dashed_100"}));
    ASSERT_TRUE(dialog.Commit(library));
    EXPECT_EQ(Names(library), (std::vector<std::string>{"Dashed", "Dashed_100"}));
    EXPECT_EQ(ReadBytes(folder / "Dashed.lnp"), bytes);
}

TEST_F(LineTypeManagerDlgTest, RemovingADrawingTypeAsksWithItsReferencesAndFallsBack)
{
    CTLXLayer layer("Axes");
    // Centre, index 0, is used in two ways: 12 lines take their type from the layer Axes through
    // -1, and 3 lines on layer 0 name it directly. The question counts both, which makes 15.
    layer.m_lineType = 0;
    const int axes = curves.GetLayers().AddLayer(layer);
    for (int i = 0; i < 15; ++i) {
        CTLXCurve& line = *curves.AddNew();
        line.SetLine(CPoint2D(0, i, 1), CPoint2D(10, i, 1), CTLXCurve::kLine);
        line.SetLayer(int16_t(i < 12 ? axes : 0));
        line.SetLineType(int16_t(i < 12 ? -1 : 0));
    }
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), true);
    reporter.answers.push_back(Answer::Yes);
    Run(dialog, [](QWidget& window) {
        // Row 1 is Centre, as row 0 is the solid line that the last constructor argument puts
        // first.
        ClickRow(window, LineTypeManagerDlgIds::kDrawing, 1);
        ClickControl(window, LineTypeManagerDlgIds::kRemoveDrawing);
    }, IDOK);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text.Find("referenced by 15 objects"), 17);
    EXPECT_EQ(curves.GetLineTypes().GetAt(0)->m_name, CString("Centre")) << "nothing changes before Commit";
    CLineTypeTable programLibrary;
    dialog.Commit(programLibrary);
    // Curves and layers refer to types by index, so the emptied slot is kept; closing it up would
    // shift the indices of types behind it.
    EXPECT_EQ(curves.GetLineTypes().GetSize(), 1) << "the slot stays";
    EXPECT_TRUE(curves.GetLineTypes().GetAt(0)->m_name.IsEmpty());
    // A curve that named the type directly falls back to -1 and takes its layer's type, while the
    // layer itself, with nothing above it to ask, goes to -3, the solid line.
    EXPECT_EQ(curves.GetItem(14)->GetLineType(), -1);
    EXPECT_EQ(curves.GetLayers().GetLayer(axes).m_lineType, -3);
}

TEST_F(LineTypeManagerDlgTest, TheSolidLineRowIsChosenAsMinusThree)
{
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), true);
    Run(dialog, [](QWidget& window) { ClickRow(window, LineTypeManagerDlgIds::kDrawing, 0); }, IDOK);
    EXPECT_EQ(dialog.GetChosenIndex(), -3);
}

TEST_F(LineTypeManagerDlgTest, NewGivesNonameWithADashAndAGap)
{
    using namespace LineTypeEditorDlgIds;
    CLineTypeManagerDlg dialog(curves, library, folder.path().c_str(), false);
    QString whileSolid;
    QString dashed;
    // firstX and removeFirst start with values the checks reject, so the test fails if the
    // editor's steps do not run.
    double firstX = -1;
    bool removeFirst = true;
    Run(dialog, [&](QWidget& window) {
        // The editor opens from inside the manager's steps, so its own steps must be queued before
        // New is clicked; that click returns after the editor has closed.
        OnNextModal([&](QWidget& editor) {
            whileSolid = Control<QLabel>(editor, kPatternLength)->text();
            // A new type starts solid, with length 0; taking the solid mark away brings in the
            // preset dash and gap of 5 each, 10 in total.
            ClickControl(editor, kSolid);
            dashed = Control<QLabel>(editor, kPatternLength)->text();
            // The first step is the fixed start of the pattern: it cannot be removed, and the
            // typed 7 leaves its x at 0.
            ClickRow(editor, kDashes, 0);
            removeFirst = Control<QAbstractButton>(editor, kRemoveStep)->isEnabled();
            TypeInto(editor, kX, "7");
            firstX = ListWithId(editor, kDashes)->model()->index(0, 1).data().toString().toDouble();
            ClickControl(editor, IDOK);
        });
        ClickControl(window, LineTypeManagerDlgIds::kNewLineType);
    }, IDOK);
    EXPECT_EQ(whileSolid, QString("Pattern length: 0.0000"));
    EXPECT_EQ(dashed, QString("Pattern length: 10.0000"));
    EXPECT_FALSE(removeFirst);
    EXPECT_EQ(firstX, 0.0);
    const CLineType* made = dialog.GetLibrary().FindByName("Noname");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->m_dashPoints.GetSize(), 3);
    EXPECT_EQ(made->m_dashPoints.GetAt(1)->x, 5.0);
    EXPECT_EQ(made->m_dashPoints.GetAt(1)->kind, 1);
    EXPECT_EQ(made->m_dashPoints.GetAt(2)->kind, 0);
}

struct RefusedName {
    const char* typed;
    const char* message;
};

class LineTypeEditorChecksTest : public LineTypeManagerDlgTest,
                                 public ::testing::WithParamInterface<RefusedName> {};

// The refused OK leaves DoModal running, so visibility is read right after the click, and Cancel
// is then needed to end the dialog.
TEST_P(LineTypeEditorChecksTest, OkRefusesTheNameAndStays)
{
    CLineType edited = Dashed("Mine");
    CLineTypeEditorDlg editor(edited, library, 1.0, true);
    bool stayed = false;
    OnNextModal([&](QWidget& window) {
        TypeInto(window, LineTypeEditorDlgIds::kName, GetParam().typed);
        ClickControl(window, IDOK);
        stayed = window.isVisible();
        ClickControl(window, IDCANCEL);
    });
    editor.DoModal();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, CString(GetParam().message));
}

// DASHED is refused beside the library's Dashed, so names are compared without regard to case. A
// type's file is its name plus .lnp in the folder, where a separator or two dots would form a
// path.
INSTANTIATE_TEST_SUITE_P(Names, LineTypeEditorChecksTest,
                         ::testing::Values(RefusedName{"", "Linetype name missing"},
                                           RefusedName{"DASHED", "A Linetype with this name already exists."},
                                           RefusedName{"a/b", "A Linetype name cannot hold '/', '\\', '..' or control characters."},
                                           RefusedName{"..", "A Linetype name cannot hold '/', '\\', '..' or control characters."}));

TEST_F(LineTypeManagerDlgTest, EditorAsksAboutANullPatternAndStaysOnNo)
{
    CLineType edited("Zero");
    edited.m_solid = 0;
    edited.m_dashPoints.AddXY(0.0, 0.0, 0);
    edited.m_dashPoints.AddXY(0.0, 0.0, 1);
    CLineTypeEditorDlg editor(edited, library, 1.0, true);
    // Both steps are 0 long, so the pattern has no length. No means going back to the editor, so
    // the window must still be open after OK.
    reporter.answers.push_back(Answer::No);
    bool stayed = false;
    OnNextModal([&](QWidget& window) {
        ClickControl(window, IDOK);
        stayed = window.isVisible();
        ClickControl(window, IDCANCEL);
    });
    editor.DoModal();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Question);

    auto symbol = std::make_unique<CLineTypeSymbol>();
    symbol->m_scale = 0.0;
    edited.m_symbols.Add(std::move(symbol));
    CLineTypeEditorDlg again(edited, library, 1.0, true);
    OnNextModal([&](QWidget& window) {
        ClickControl(window, IDOK);
        ClickControl(window, IDCANCEL);
    });
    again.DoModal();
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages[1].text, CString("A symbol with scale = 0 is included"));
}

// Black ink along the figure's middle line, sampled across its width.
int InkRuns(const CBitmap& bitmap)
{
    // Samples the row at half height from the middle to nine tenths of the width, for example x
    // 150 to 269 of a 300 pixel figure.
    int runs = 0;
    bool ink = false;
    const int y = bitmap.GetHeight() / 2;
    for (int x = bitmap.GetWidth() / 2; x < bitmap.GetWidth() * 9 / 10; ++x) {
        const COLORREF pixel = bitmap.GetPixel(x, y);
        // 384 is 3 times 128, so a pixel is dark when the average of its three channels is below
        // 128.
        const bool dark = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 384;
        runs += dark && !ink;
        ink = dark;
    }
    return runs;
}

TEST_F(LineTypeManagerDlgTest, TheFigureShowsDashesWhereTheSolidLineIsWhole)
{
    CLineType solid("Solid");
    EXPECT_EQ(InkRuns(DrawLineTypeFigure(solid, 300, 100, 1.0)), 1);
    CLineType dashed = Dashed("Dashed");
    dashed.ComputePatternLength();
    EXPECT_GT(InkRuns(DrawLineTypeFigure(dashed, 300, 100, 1.0)), 5);
}

// A symbol picker run: the row of that name chosen and OK, or Cancel without one.
void PickSymbol(QWidget& editor, const char* name)
{
    // Queued before the click below, which opens the picker and returns after it has closed. A
    // name that is in no row still ends with OK, with nothing clicked in the list.
    OnNextModal([name](QWidget& picker) {
        if (!name)
            return ClickControl(picker, IDCANCEL);
        QTableView& list = *picker.findChild<QTableView*>();
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            if (list.model()->index(row, 0).data().toString() == name) {
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                                  list.visualRect(list.model()->index(row, 0)).center(),
                                  QApplication::doubleClickInterval() + 50);
            }
        }
        ClickControl(picker, IDOK);
    });
    ClickControl(editor, LineTypeEditorDlgIds::kSelectSymbol);
}

// Texts of one entry in column order: name, scale, spacing, offset, angle, align. An absent list
// gives an empty vector.
std::vector<std::string> SymbolRow(QWidget& window, int row)
{
    QTableView* view = ListWithId(window, LineTypeEditorDlgIds::kSymbols);
    std::vector<std::string> texts;
    for (int column = 0; view && column < view->model()->columnCount(); ++column)
        texts.push_back(view->model()->index(row, column).data().toString().toStdString());
    return texts;
}

// Edits are tried first, then labels, so callers need not know which kind of widget shows a value.
QString FieldText(QWidget& window, UINT id)
{
    if (QLineEdit* edit = Control<QLineEdit>(window, id))
        return edit->text();
    if (QLabel* label = Control<QLabel>(window, id))
        return label->text();
    return {};
}

bool Enabled(QWidget& window, UINT id)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (WidgetControlId(widget) == id)
            return widget->isEnabled();
    }
    return false;
}

// Adds a symbol library with Arrow at 0 and Dot at 1, a single diagonal line each, and a line type
// without symbols for the editor to fill.
class LineTypeSymbolPatternTest : public LineTypeManagerDlgTest {
protected:
    void SetUp() override
    {
        LineTypeManagerDlgTest::SetUp();
        for (const char* name : {"Arrow", "Dot"}) {
            CSymbol symbol;
            symbol.m_name = name;
            symbol.GetCurves().AddNew()->SetLine(CPoint2D(-5, -5), CPoint2D(5, 5), CTLXCurve::kLine);
            symbols.Add(symbol);
        }
        // Symbols along the line, with no dash steps: the first one's spacing is the pattern length.
        dots.m_solid = 0;
    }

    CSymbolLibrary symbols;
    CLineType dots{"Dots"};
};

// The editor is given dots itself and OK stores the result there, so the end state is read from
// dots.
TEST_F(LineTypeSymbolPatternTest, SymbolsArePickedAddedRewrittenAndRemoved)
{
    using namespace LineTypeEditorDlgIds;
    CLineTypeEditorDlg editor(dots, library, 1.0, true);
    editor.SetSymbolLibrary(symbols);
    std::vector<QString> preset;
    bool addBeforePick = true;
    std::vector<std::vector<std::string>> rows;
    QString length;
    Run(editor, [&](QWidget& window) {
        for (const UINT id : {kSymbolAngle, kSymbolOffset, kSymbolSpacing, kSymbolScale, kSymbolName})
            preset.push_back(FieldText(window, id));
        addBeforePick = Enabled(window, kAddSymbol);
        PickSymbol(window, "Dot");
        // Negative scale and spacing lose their sign: -2 is kept as 2 and the later -4 as 4.
        TypeInto(window, kSymbolScale, "-2");
        TypeInto(window, kSymbolAngle, "90");
        ClickControl(window, kAddSymbol);
        rows.push_back(SymbolRow(window, 0));
        // Changes rewrite the selected entry.
        TypeInto(window, kSymbolSpacing, "-4");
        ClickControl(window, kSymbolAlign);
        PickSymbol(window, "Arrow");
        PickSymbol(window, nullptr);
        rows.push_back(SymbolRow(window, 0));
        length = FieldText(window, kPatternLength);
        // A second entry, then removed again.
        ClickControl(window, kAddSymbol);
        rows.push_back(SymbolRow(window, 1));
        ClickControl(window, kRemoveSymbol);
    }, IDOK);
    EXPECT_EQ(preset, (std::vector<QString>{"0.0000", "0.0000", "10.0000", "1.0000", ""}));
    EXPECT_FALSE(addBeforePick) << "Add needs a chosen symbol";
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Dot", "2.0000", "10.0000", "0.0000", "90.0000", "Yes"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Arrow", "2.0000", "4.0000", "0.0000", "90.0000", "No"}));
    EXPECT_EQ(rows[2], rows[1]);
    EXPECT_EQ(length, QString("Pattern length: 4.0000"));
    ASSERT_EQ(dots.m_symbols.GetSize(), 1);
    const CLineTypeSymbol& kept = *dots.m_symbols.GetAt(0);
    EXPECT_EQ(kept.m_symbol.m_name, CString("Arrow"));
    EXPECT_EQ(kept.m_symbol.GetCurves().GetCount(), 1);
    EXPECT_DOUBLE_EQ(kept.m_scale, 2.0);
    EXPECT_DOUBLE_EQ(kept.m_spacing, 4.0);
    // The angle is typed in degrees and held in radians.
    EXPECT_DOUBLE_EQ(kept.m_angle, M_PI / 2);
    EXPECT_EQ(kept.m_align, 0);
}

TEST_F(LineTypeSymbolPatternTest, AnEntryOpensWithItsValuesAndItsSymbolDrawnInThePreview)
{
    using namespace LineTypeEditorDlgIds;
    // The values differ from the editor's presets, so a field that was not filled from the entry
    // shows up.
    auto entry = std::make_unique<CLineTypeSymbol>();
    entry->m_symbol = *symbols.GetAt(1);
    entry->m_scale = 1.5;
    entry->m_spacing = 7.0;
    entry->m_offset = 2.0;
    entry->m_angle = M_PI / 4;
    entry->m_align = 0;
    dots.m_symbols.Add(std::move(entry));
    CLineTypeEditorDlg editor(dots, library, 1.0, true);
    editor.SetSymbolLibrary(symbols);
    std::vector<QString> fields;
    bool align = true;
    int dark = 0;
    int white = 0;
    Run(editor, [&](QWidget& window) {
        for (const UINT id : {kSymbolName, kSymbolScale, kSymbolSpacing, kSymbolOffset, kSymbolAngle})
            fields.push_back(FieldText(window, id));
        align = Control<QCheckBox>(window, kSymbolAlign)->isChecked();
        const QRect area = Control<QFrame>(window, kSymbolPreview)->geometry();
        // geometry() is relative to the frame's parent, so its coordinates fit the window's
        // picture as long as the frame is a direct child of the window.
        const QImage shot = window.grab().toImage();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                dark += pixel.lightness() < 100;
                white += pixel == Qt::white;
            }
        }
    }, IDCANCEL);
    EXPECT_EQ(fields, (std::vector<QString>{"Dot", "1.5000", "7.0000", "2.0000", "45.0000"}));
    EXPECT_FALSE(align);
    EXPECT_GT(white, 0) << "the symbol is drawn on white";
    EXPECT_GT(dark, 10) << "with its line";
}

}  // namespace
