// Before any Qt header: the entity tables use names Qt defines as macros.
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"

#include "cad/ui/CadDocTemplate.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"

#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "app/ProgramServices.h"
#include "app/ShellFixture.h"
#include "cad/ViewCad.h"
#include "core/CommandAliases.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/MenuClicks.h"

#include <QFileDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The program started in English with the CAD drawing kind, as it ships.
class CadWindowTest : public ShellTest {
protected:
    // The template registration and the language are both set before Start(), so the program comes
    // up with the CAD document kind and the English texts that the menu tests look up by name. The
    // window is resized and shown because later tests click at real positions and grab painted
    // pixels, which need a laid-out widget.
    void SetUp() override
    {
        ShellTest::SetUp();
        ProgramServices().registerDocumentTemplates = [](CVelmoraApp& velmora) {
            velmora.AddDocTemplate(MakeCadDocTemplate());
        };
        ChooseLanguage(1);
        ASSERT_TRUE(Start());
        app->GetMainFrame()->GetWidget()->resize(1000, 760);
        app->GetMainFrame()->GetWidget()->show();
    }
    // ProgramServices() hands out one shared object, so it is replaced by a default one here;
    // otherwise the registration callback would carry over into the next test.
    void TearDown() override
    {
        ProgramServices() = CProgramServices();
        ShellTest::TearDown();
    }

    // Null both when no child frame is active and when the active frame holds a view of another
    // kind, so callers assert the result before using it.
    CViewCadWindow* ActiveWindow() const
    {
        CMDIChildWnd* frame = app->GetMainFrame()->MDIGetActive();
        return frame ? dynamic_cast<CViewCadWindow*>(frame->GetActiveView()) : nullptr;
    }

    // Opens the drawing of the DXF sample in a window of its own.
    CViewCadWindow* OpenSample()
    {
        const fs::path sample = fs::path(m_root) / "sample.dxf";
        fs::copy_file(fs::path(VELMORA_TEST_DATA_DIR) / "dxf" / "acad_sample_AC1015_ascii.dxf", sample);
        if (!AfxGetApp()->OpenDocumentFile(sample.string().c_str()))
            return nullptr;
        ProcessEvents();
        return ActiveWindow();
    }

    // Compares titles without the mnemonic mark, so "&View" is found as "View". Only the menu bar
    // shown now is searched, so a null result also tells that the CAD menus are absent.
    QMenu* MenuNamed(const QString& title) const
    {
        QMenuBar* bar = ShownMenuBar(*app->GetMainFrame());
        if (!bar)
            return nullptr;
        for (QAction* top : bar->actions()) {
            if (top->menu() && top->text().remove('&') == title)
                return top->menu();
        }
        return nullptr;
    }

    // Opens the menu, then its submenu, with the mouse and clicks the item.
    void ClickSubmenuItem(const QString& menuTitle, const QString& submenuTitle, const QString& itemText)
    {
        QMenuBar* bar = ShownMenuBar(*app->GetMainFrame());
        QMenu* menu = MenuNamed(menuTitle);
        ASSERT_TRUE(bar && menu) << menuTitle.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(WaitShown(*menu));
        QAction* opener = ItemNamed(*menu, submenuTitle);
        ASSERT_TRUE(opener && opener->menu()) << submenuTitle.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(opener).center());
        ASSERT_TRUE(WaitShown(*opener->menu()));
        QAction* item = ItemNamed(*opener->menu(), itemText);
        ASSERT_TRUE(item) << itemText.toStdString();
        QTest::mouseClick(opener->menu(), Qt::LeftButton, {}, opener->menu()->actionGeometry(item).center());
        ProcessEvents();
    }

    // The item as its menu shows it when opened.
    QAction* ShownItem(const QString& menuTitle, const QString& itemText)
    {
        QMenu* menu = MenuNamed(menuTitle);
        if (!menu)
            return nullptr;
        QMetaObject::invokeMethod(menu, "aboutToShow");
        return ItemNamed(*menu, itemText);
    }

    // The box of the pixels the drawing pane painted in something other than its background.
    static QRect InkBox(QWidget& canvas)
    {
        const QImage image = canvas.grab().toImage();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(CadWindowTest, ADxfDrawingOpensInAWindowAndZoomExtentsFillsItsPane)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetDocCad().GetPathName().str(), (fs::path(m_root) / "sample.dxf").string());

    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    ASSERT_TRUE(line);
    // The command and its option go in as two entries, each ended by Return, the way a user
    // answers the prompt. The word is typed in small letters, yet the transcript is expected to
    // show it as ZOOM.
    QTest::keyClicks(line, "zoom");
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClicks(line, "a");
    QTest::keyClick(line, Qt::Key_Return);
    ProcessEvents();
    EXPECT_TRUE(line->toPlainText().contains(QStringLiteral("Command: ZOOM")));

    QWidget* canvas = window->GetCanvas()->GetWidget();
    const QRect ink = InkBox(*canvas);
    ASSERT_FALSE(ink.isEmpty());
    // The drawing spans its pane in one direction, and nothing lies under the command line.
    EXPECT_GE(std::max(double(ink.width()) / canvas->width(), double(ink.height()) / canvas->height()), 0.9);
    EXPECT_LE(ink.bottom(), canvas->height());
    // Both points are mapped into the window's coordinates, the only frame in which the two panes
    // can be compared: the lower edge of the drawing must not come below the top of the command
    // line.
    EXPECT_LE(canvas->mapTo(window->GetWidget(), QPoint(0, canvas->height())).y(),
              line->mapTo(window->GetWidget(), QPoint(0, 0)).y());
}

// The next file dialog takes the path as if chosen, or is cancelled for an empty one.
void AnswerFileDialog(const fs::path& path, QString* proposed = nullptr)
{
    OnNextModal([path, proposed](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_TRUE(dialog);
        // Read before selectFile(), which would replace the name the program proposed with the one
        // the test chooses. With nothing selected, value(0) gives an empty string.
        if (proposed)
            *proposed = dialog->selectedFiles().value(0);
        if (path.empty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(QString::fromStdString(path.string()));
        // QFileDialog declares accept() protected, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST_F(CadWindowTest, FileSaveAsWritesADrawingThatReopensAndLeavesTheDxfAsItWas)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    const fs::path dxf = fs::path(m_root) / "sample.dxf";
    // The size noted before the save is what shows afterwards that the DXF was left alone.
    const auto dxfSize = fs::file_size(dxf);
    const fs::path copy = fs::path(m_root) / "copy.kv1";
    AnswerFileDialog(copy);
    ClickMenuItem(*app->GetMainFrame(), "File", "Save as...");
    DropModalActions();
    ProcessEvents();
    ASSERT_TRUE(fs::exists(copy));
    // After Save as the document carries the new path, so later saves go to the copy.
    EXPECT_EQ(window->GetDocCad().GetPathName().str(), copy.string());
    EXPECT_EQ(fs::file_size(dxf), dxfSize);

    // The count is taken while the first window still exists; closing its frame may end it, so
    // window is not used below. With that frame closed, the active window found later can only be
    // the reopened copy.
    const int entities = window->GetDrawing().GetCurves()->GetCount();
    app->GetMainFrame()->MDIGetActive()->MDIClose();
    ProcessEvents();
    ASSERT_TRUE(AfxGetApp()->OpenDocumentFile(copy.string().c_str()));
    ProcessEvents();
    CViewCadWindow* reopened = ActiveWindow();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetDrawing().GetCurves()->GetCount(), entities);
}

// A drawing read from DXF is saved as a drawing file of its own name; the next save asks nothing.
TEST_F(CadWindowTest, CtrlSAsksForADrawingNameOnceThenSavesInPlace)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    const fs::path native = fs::path(m_root) / "sample.kv1";
    QString proposed;
    // Answers the first save with the same name the program is expected to propose: the DXF's own
    // name with the native extension, so sample.dxf gives sample.kv1.
    AnswerFileDialog(native, &proposed);
    QTest::keyClick(window->GetCanvas()->GetWidget(), Qt::Key_S, Qt::ControlModifier);
    DropModalActions();
    ProcessEvents();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("sample.kv1"))) << proposed.toStdString();
    ASSERT_TRUE(fs::exists(native));
    // With the first result deleted, the file found at the end can only have been written by the
    // second save.
    fs::remove(native);

    // The offscreen platform gives the window back no activation once a dialog closed.
    app->GetMainFrame()->GetWidget()->activateWindow();
    ProcessEvents();
    // A second dialog would be cancelled by this answer and nothing would be written, so a save
    // that asks again fails on the missing file instead of hanging the test in a modal loop.
    AnswerFileDialog({});
    QTest::keyClick(window->GetCanvas()->GetWidget(), Qt::Key_S, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_TRUE(fs::exists(native)) << "the second save goes to the file the first one chose";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    DropModalActions();
}

TEST_F(CadWindowTest, ExportToDxfWritesADxfThatOpensWithTheSameEntities)
{
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    // Counted before the export, as the number the file read back has to match.
    const int entities = window->GetDrawing().GetCurves()->GetCount();
    const fs::path exported = fs::path(m_root) / "exported.dxf";
    QString proposed;
    AnswerFileDialog(exported, &proposed);
    ClickMenuItem(*app->GetMainFrame(), "File", "Export to DXF...");
    DropModalActions();
    ProcessEvents();
    // The export proposes the drawing's own name with the DXF extension, here the very name it was
    // opened from; the test picks another so that the sample stays as it was.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("sample.dxf"))) << proposed.toStdString();
    ASSERT_TRUE(fs::exists(exported));

    ASSERT_TRUE(AfxGetApp()->OpenDocumentFile(exported.string().c_str()));
    ProcessEvents();
    CViewCadWindow* reopened = ActiveWindow();
    // The source window is still open, unlike in the Save as test, so the active window must also
    // differ from it; otherwise a failed activation would compare the drawing with itself.
    ASSERT_TRUE(reopened && reopened != window);
    EXPECT_EQ(reopened->GetDrawing().GetCurves()->GetCount(), entities);
}

TEST_F(CadWindowTest, CancellingTheExportWritesNothing)
{
    ASSERT_TRUE(OpenSample());
    AnswerFileDialog({});
    ClickMenuItem(*app->GetMainFrame(), "File", "Export to DXF...");
    DropModalActions();
    ProcessEvents();
    // Counts drawing files of both kinds in the whole folder tree, each match adding 1, so a file
    // written under any name or in a subfolder would raise the total above the copied sample.
    std::size_t drawings = 0;
    for (const auto& entry : fs::recursive_directory_iterator(m_root))
        drawings += entry.path().extension() == ".dxf" || entry.path().extension() == ".kv1";
    EXPECT_EQ(drawings, 1u) << "only the sample";
}

// Refusal has three visible effects: no document is returned, no empty child frame stays behind,
// and the user gets exactly one message, not one from each layer that sees the failure.
TEST_F(CadWindowTest, AFileOfAnotherKindLeavesNoWindow)
{
    const fs::path text = fs::path(m_root) / "plan.txt";
    std::ofstream(text) << "x";
    EXPECT_EQ(AfxGetApp()->OpenDocumentFile(text.string().c_str()), nullptr);
    ProcessEvents();
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive(), nullptr);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_STREQ(reporter.messages[0].text, "Invalid file format");
}

TEST_F(CadWindowTest, AClickOnTheDrawingGivesTheKeysToTheCommandLine)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    QWidget* line = window->GetEditPanel()->GetWidget();
    // A new window may already have its focus in the command line; without clearing it first, the
    // final check could pass even if the click did nothing.
    line->clearFocus();
    QTest::mouseClick(window->GetCanvas()->GetWidget(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(line->hasFocus());
}

TEST_F(CadWindowTest, ANewDrawingTakesTypedCommands)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    // Both points follow the word on one line, so no prompt has to be answered. The offsets 3 and
    // 4 give the length sqrt(9 + 16) = 5 and the angle atan(4 / 3) = 53.13 degrees.
    QTest::keyClicks(line, "dist 0,0 3,4");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(line->toPlainText().contains(
        QStringLiteral("Distance = 5.000    Angle = 53.13°    Delta X = 3.000    Delta Y = 4.000")));
}

TEST_F(CadWindowTest, ATypedAliasRunsItsCommand)
{
    // The command comes first and the word that stands for it second: typing "measure" is expected
    // to print what DIST prints.
    g_CommandAliases.SetAlias("DIST", "MEASURE");
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    QTest::keyClicks(line, "measure 0,0 3,4");
    QTest::keyClick(line, Qt::Key_Return);
    // The alias table is global and outlives the test, so it is emptied once the command has run
    // and before the result is checked.
    g_CommandAliases.RemoveAll();
    EXPECT_TRUE(line->toPlainText().contains(QStringLiteral("Distance = 5.000")));
}

// The CAD window shows its own menus; zooming from them keeps the drawing's
// middle, and Extents shows the whole drawing again.
TEST_F(CadWindowTest, TheZoomMenuZoomsTheDrawing)
{
    // Checked before any drawing is open, so that the Snap menu found afterwards is known to have
    // come with the CAD window.
    EXPECT_EQ(MenuNamed("Snap"), nullptr);
    CViewCadWindow* window = OpenSample();
    ASSERT_TRUE(window);
    ASSERT_TRUE(MenuNamed("Snap"));
    // A freshly opened drawing is shown whole, so the first visible rectangle serves as the
    // extents that the later steps are measured against.
    const CBoundingBox extents = window->VisibleRect();
    ASSERT_GT(extents.Width(), 0.0);

    // The drawing width covered by one screen pixel is the tolerance for every comparison below,
    // since fitting a view to whole pixels can shift it by about that much.
    const double pixel = extents.Width() / window->Viewport().ClientWidth();
    ClickSubmenuItem("View", "Zoom", "Zoom +");
    CBoundingBox shown = window->VisibleRect();
    // Zooming in by 1.5 leaves two thirds of the width visible: 300 units become 200.
    EXPECT_NEAR(shown.Width(), extents.Width() / 1.5, pixel);
    // left + right is twice the middle, so comparing the sums checks that the middle stayed put,
    // and the tolerance doubles with it.
    EXPECT_NEAR(shown.left + shown.right, extents.left + extents.right, 2 * pixel);
    ClickSubmenuItem("View", "Zoom", "Extents");
    EXPECT_NEAR(window->VisibleRect().Width(), extents.Width(), pixel);
    ClickSubmenuItem("View", "Zoom", "Zoom -");
    // The factor is 0.666 and not exactly 2 / 3: 300 units become about 450.45, not 450.
    EXPECT_NEAR(window->VisibleRect().Width(), extents.Width() / 0.666, pixel);
    // Previous goes back one step, to the view that Extents had set before Zoom - changed it.
    ClickSubmenuItem("View", "Zoom", "Previous");
    EXPECT_NEAR(window->VisibleRect().Width(), extents.Width(), pixel);
}

TEST_F(CadWindowTest, ShowGridSwitchesTheGridAndIsCheckedWhileItShows)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    ClickMenuItem(*app->GetMainFrame(), "View", "Show Grid");
    EXPECT_TRUE(window->Model().gridVisible);
    // The item is looked up through ShownItem so that its check mark is brought up to date; the
    // same is done again after the second click, which must clear both the flag and the mark.
    QAction* item = ShownItem("View", "Show Grid");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isChecked());
    ClickMenuItem(*app->GetMainFrame(), "View", "Show Grid");
    EXPECT_FALSE(window->Model().gridVisible);
    EXPECT_FALSE(ShownItem("View", "Show Grid")->isChecked());
}

// A menu item that runs a command word echoes it on the command line; one
// whose word has no action yet is disabled.
TEST_F(CadWindowTest, MenuItemsRunTheirCommandWords)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    // The echo, the prompt that follows it and lastCommand together show that the menu item goes
    // the way of a typed word. Move is then left waiting for its selection, and the next two items
    // must still get through as commands.
    ClickMenuItem(*app->GetMainFrame(), "Modify", "Move");
    EXPECT_TRUE(line->toPlainText().contains(QStringLiteral("Command: MOVE")));
    EXPECT_TRUE(line->toPlainText().contains(QStringLiteral("Select objects for moving")));
    EXPECT_EQ(window->Model().lastCommand, "MOVE");
    ClickMenuItem(*app->GetMainFrame(), "Edit", "Select all");
    // The recorded word is the command's own and need not resemble the caption: "Select all" runs
    // AI_SELALL, "Distance" runs DIST.
    EXPECT_EQ(window->Model().lastCommand, "AI_SELALL");
    ClickMenuItem(*app->GetMainFrame(), "Tools", "Distance");
    EXPECT_EQ(window->Model().lastCommand, "DIST");

    QAction* colors = ShownItem("Format", "Colors....");
    ASSERT_TRUE(colors);
    EXPECT_FALSE(colors->isEnabled());
    // The tab and the shortcut after it belong to the item's text in Qt, so they are part of the
    // name looked up here.
    QAction* undo = ShownItem("Edit", "Undo\tCtrl+Z");
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(ShownItem("Edit", "Select all")->isEnabled());

    // Closing the last drawing has to take the CAD menus away with the frame, which is why Modify
    // can no longer be found.
    ClickMenuItem(*app->GetMainFrame(), "File", "Close");
    ProcessEvents();
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(MenuNamed("Modify"), nullptr);
}

// Grid snap, polar and ortho exclude one another; the object-snap kinds are
// bits of one mask, which None clears with every snap; the typed words of
// the object-snap kinds are their menu commands.
TEST_F(CadWindowTest, TheSnapMenuSwitchesTheSnaps)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    // A reference to the live model, so each check below reads the state left by the click just
    // before it.
    const CViewCad& model = window->Model();
    ClickMenuItem(*app->GetMainFrame(), "Snap", "Grid Snap");
    EXPECT_TRUE(model.gridSnap);
    ClickMenuItem(*app->GetMainFrame(), "Snap", "Polar Snap");
    EXPECT_TRUE(model.polarSnap);
    EXPECT_FALSE(model.gridSnap);
    ClickMenuItem(*app->GetMainFrame(), "Snap", "Ortho Snap");
    EXPECT_TRUE(model.orthoSnap);
    EXPECT_FALSE(model.polarSnap);
    // The first click replaces ortho with polar and the second switches polar off. All three modes
    // are then off: leaving a mode does not bring back the one it had replaced.
    ClickMenuItem(*app->GetMainFrame(), "Snap", "Polar Snap");
    ClickMenuItem(*app->GetMainFrame(), "Snap", "Polar Snap");
    EXPECT_FALSE(model.polarSnap);
    EXPECT_FALSE(model.orthoSnap);
    EXPECT_FALSE(model.gridSnap);

    ClickMenuItem(*app->GetMainFrame(), "Snap", "End Point");
    ClickMenuItem(*app->GetMainFrame(), "Snap", "Vertex");
    // The two kinds add up in the mask, and the saved mask follows it at once.
    EXPECT_EQ(model.objectSnapMask, 0x1001u);
    EXPECT_EQ(model.savedObjectSnapMask, 0x1001u);
    EXPECT_TRUE(ShownItem("Snap", "Vertex")->isChecked());
    EXPECT_FALSE(ShownItem("Snap", "Mid Point")->isChecked());
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    // The typed word sets its bit beside those already there: 0x1001 with 0x2 added is 0x1003.
    QTest::keyClicks(line, "mid");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(model.objectSnapMask, 0x1003u);
    // Grid snap is switched on again so that None has both sorts of snap to clear, the object-snap
    // bits and a mode. Its own check mark is expected only when nothing at all is on.
    ClickMenuItem(*app->GetMainFrame(), "Snap", "Grid Snap");
    EXPECT_FALSE(ShownItem("Snap", "None")->isChecked());
    ClickMenuItem(*app->GetMainFrame(), "Snap", "None");
    EXPECT_EQ(model.objectSnapMask, 0u);
    EXPECT_EQ(model.savedObjectSnapMask, 0u);
    EXPECT_FALSE(model.gridSnap);
    EXPECT_TRUE(ShownItem("Snap", "None")->isChecked());
}

} // namespace
