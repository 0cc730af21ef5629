// Print from the CAD window: the layout's printer chosen by name, the print
// dialog's PDF output measured on paper, and an uninstalled printer refused
// with the layout sheet opened.

#include "CadShellFixture.h"

#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/ViewCadEditPanel.h"

#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "platform/PrinterPage.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/PictureTiff.h"
#include "platform/widgets/QtText.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "support/CommandOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

// The horizontal ink of a page at 600 dpi, millimetres.
double InkWidthMm(const std::string& pdf, int page)
{
    const std::string out = pdf + "-page";
    CommandOutput("pdftoppm -gray -png -singlefile -r 600 -f " + std::to_string(page) + " -l " + std::to_string(page) +
               " '" + pdf + "' '" + out + "'");
    const QImage image(QString::fromStdString(out + ".png"));
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < 0 ? 0.0 : (right - left + 1) * 25.4 / 600.0;
}

// A page of the file in colour at 100 dpi.
QImage ColourPage(const std::string& pdf, int page)
{
    const std::string out = pdf + "-colour";
    CommandOutput("pdftoppm -png -singlefile -r 100 -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                  pdf + "' '" + out + "'");
    return QImage(QString::fromStdString(out + ".png"));
}

// The rows of a page's column that carry dark ink, in millimetres.
double InkHeightMm(const QImage& page, int column)
{
    int rows = 0;
    for (int y = 0; y < page.height(); ++y)
        rows += qGray(page.pixel(column, y)) < 128 ? 1 : 0;
    return rows * 25.4 / 100.0;
}

class CadPrintWindowTest : public CadShellTest {
protected:
    static void SetUpTestSuite()
    {
        CadShellTest::SetUpTestSuite();
        QImageReader::setAllocationLimit(1024);
    }
    void TearDown() override
    {
        DropModalActions();
        CadShellTest::TearDown();
    }

    // A drawing of one 100 mm line under an A4 landscape layout at 1 : scale.
    CViewCadWindow* OpenLine(double scale)
    {
        auto curves = std::make_unique<CTLXCurves>();
        CTLXCurve& line = *curves->AddNew();
        line.SetLine(CPoint2D(0, 0), CPoint2D(100, 0), CTLXCurve::kLine);
        line.SetColor(7);
        CViewCadWindow* window = NewDrawingWith(std::move(curves));
        if (!window)
            return nullptr;
        CTLXCurves& owner = *window->GetDrawing().GetCurves();
        bool created = false;
        CTLXCurve* area = owner.FindById(owner.GetCurrentPrintArea(created));
        CPrintAreaData& layout = *area->GetPrintArea();
        layout.m_width = 200;
        layout.m_height = 100;
        layout.m_centre = CPoint2D(50, 0, 1);
        layout.m_scale = scale;
        layout.m_printCentered = 1;
        layout.m_printFullDrawing = 0;
        SetLandscapeA4(layout);
        Paint(*window);
        return window;
    }
    // A shown window paints before the user reaches its menus.
    static void Paint(CViewCadWindow& window)
    {
        window.GetCanvas()->GetWidget()->repaint();
        QApplication::processEvents();
    }
    static void SetLandscapeA4(CPrintAreaData& layout)
    {
        uint8_t* bytes = layout.m_deviceMode;
        const uint32_t fields = 0x1 | 0x2;  // orientation, paper size
        std::memcpy(bytes + 40, &fields, 4);
        bytes[44] = 2;  // landscape
        bytes[46] = 9;  // A4
    }
    // The print dialog sends its job into that PDF file.
    static void PrintInto(const std::string& pdf, QString* prefilled = nullptr)
    {
        OnNextModal([pdf, prefilled](QWidget& window) {
            auto* dialog = qobject_cast<QPrintDialog*>(&window);
            ASSERT_NE(dialog, nullptr) << window.metaObject()->className();
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                if (edit->text().endsWith(".pdf")) {
                    if (prefilled)
                        *prefilled = edit->text();
                    edit->setText(QString::fromStdString(pdf));
                }
            dialog->accept();
        });
    }
    // The File menu's item of the command, clicked with the mouse.
    void Choose(UINT id)
    {
        QAction* item = MenuItem("File", id);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_TRUE(item->isEnabled()) << id;
        ClickMenuItem(*app->GetMainFrame(), "File", item->text());
        ProcessEvents();
    }
    std::string Folder() const { return m_root.string(); }
    // Keys reach the window's shortcuts only while the main window is active.
    // The offscreen platform leaves a menu that was clicked and closed the
    // active window when no dialog followed it.
    bool ActivateMainWindow()
    {
        QWidget* main = app->GetMainFrame()->GetWidget();
        main->activateWindow();
        QApplication::setActiveWindow(main);
        return QTest::qWaitForWindowActive(main);
    }
};

TEST_F(CadPrintWindowTest, PrintWithoutAPrinterWritesThePdfAtTheLayoutsScale)
{
    const struct {
        double scale;
        double printedMm;
    } cases[] = {{1.0, 100.0}, {2.0, 50.0}};
    for (const auto& c : cases) {
        CViewCadWindow* window = OpenLine(c.scale);
        ASSERT_TRUE(window);
        const std::string pdf = Folder() + "/print-" + std::to_string(int(c.scale)) + ".pdf";
        QString prefilled;
        PrintInto(pdf, &prefilled);
        Choose(57607);
        EXPECT_TRUE(prefilled.endsWith(".pdf")) << prefilled.toStdString();
        const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
        EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) << info;
        EXPECT_NEAR(std::stod(m[1]), 842, 1) << info;
        EXPECT_NEAR(std::stod(m[2]), 595, 1) << info;
        EXPECT_NEAR(InkWidthMm(pdf, 1), c.printedMm, 0.2) << c.scale;
    }
}

// The View menu's switches reach the paper, and the background picture is
// printed under the drawing. The line runs from the page's centre 50 mm
// left along its middle; the 40 x 20 mm picture stands on its left half.
TEST_F(CadPrintWindowTest, TheBackgroundPictureAndTheViewsSwitchesPrint)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    window->GetDrawing().GetCurves()->GetItem(0)->SetLineWeight(200);
    std::vector<uint32_t> red(40 * 20, 0xFFFF0000u);
    ASSERT_TRUE(window->GetDrawing().LoadRasterImage(EncodeTiff(CBitmap::FromArgb(40, 20, red.data())), 1.0, ""));
    constexpr int kLineColumn = 663;  // drawing x = 70: on the line, right of the picture
    const QPoint picture(467, 374);   // drawing (20, 10)
    const struct {
        UINT cleared;  // 0: none
        double lineMm;
        bool pictureShows;
    } cases[] = {{0, 2.0, true}, {33810, 0.0, true}, {33143, 0.0, true}, {33206, 0.0, false}};
    int page = 0;
    for (const auto& c : cases) {
        if (c.cleared) {
            QAction* item = MenuItem("View", c.cleared);
            ASSERT_NE(item, nullptr) << c.cleared;
            ASSERT_TRUE(item->isChecked()) << c.cleared;
            ClickMenuItem(*app->GetMainFrame(), "View", item->text());
            ProcessEvents();
            EXPECT_FALSE(MenuItem("View", c.cleared)->isChecked()) << c.cleared;
        }
        const std::string pdf = Folder() + "/switches-" + std::to_string(++page) + ".pdf";
        PrintInto(pdf);
        Choose(57607);
        const QImage printed = ColourPage(pdf, 1);
        ASSERT_FALSE(printed.isNull()) << c.cleared;
        EXPECT_NEAR(InkHeightMm(printed, kLineColumn), c.lineMm, 0.3) << c.cleared;
        const QRgb under = printed.pixel(picture);
        EXPECT_EQ(qRed(under) > 200 && qGreen(under) < 80 && qBlue(under) < 80, c.pictureShows)
            << c.cleared << " " << std::hex << under;
    }
    // With Apply Lineweight cleared the line still prints, at the thinnest weight.
    ClickMenuItem(*app->GetMainFrame(), "View", MenuItem("View", 33143)->text());
    ProcessEvents();
    const std::string thin = Folder() + "/switches-thin.pdf";
    PrintInto(thin);
    Choose(57607);
    EXPECT_NEAR(InkWidthMm(thin, 1), 100.0, 0.2);
}

TEST_F(CadPrintWindowTest, ATiledLayoutPrintsEveryPage)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    CPrintAreaData& layout = *window->GetDrawing().GetCurves()->FindCurrentPrintArea()->GetPrintArea();
    layout.m_width = 800;  // 3 x 1 pages of A4 landscape, 10 mm overlaps
    layout.m_height = 150;
    const std::string pdf = Folder() + "/tiles.pdf";
    PrintInto(pdf);
    Choose(57607);
    EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("Pages:           3"), std::string::npos);
}

TEST_F(CadPrintWindowTest, PrintMenuStatesFollowTheLayout)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    EXPECT_TRUE(MenuItem("File", 57607)->isEnabled());
    EXPECT_TRUE(MenuItem("File", 57609)->isEnabled());
    EXPECT_TRUE(MenuItem("File", 57606)->isEnabled());
    // A layout printing into a raster file has no preview.
    window->GetDrawing().GetCurves()->FindCurrentPrintArea()->GetPrintArea()->m_printOnRasterFile = 1;
    EXPECT_FALSE(MenuItem("File", 57609)->isEnabled());
    EXPECT_TRUE(MenuItem("File", 57607)->isEnabled());
}

// The states read the layout the view holds; once it is erased there is no
// preview until the next paint makes and holds a new default layout.
TEST_F(CadPrintWindowTest, AnErasedLayoutIsReplacedAtTheNextPaint)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    CTLXCurves& curves = *window->GetDrawing().GetCurves();
    const int32_t erased = curves.FindCurrentPrintArea()->GetId();
    std::vector<int32_t> restored;
    ASSERT_EQ(curves.EraseById(erased, 1, restored), 1);
    EXPECT_FALSE(MenuItem("File", 57609)->isEnabled());
    window->Redraw();
    Paint(*window);
    const CTLXCurve* current = curves.FindCurrentPrintArea();
    ASSERT_TRUE(current);
    EXPECT_NE(current->GetId(), erased);
    EXPECT_TRUE(current->IsCurrentPrintArea());
    EXPECT_TRUE(MenuItem("File", 57609)->isEnabled());
}

TEST_F(CadPrintWindowTest, AnUninstalledPrinterIsNamedAndTheLayoutSheetOpens)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    CPrintAreaData& layout = *window->GetDrawing().GetCurves()->FindCurrentPrintArea()->GetPrintArea();
    std::memcpy(layout.m_deviceMode, "Printer Long Gone", 18);
    for (const UINT command : {57607u, 57609u}) {
        reporter.messages.clear();
        bool sheet = false;
        OnNextModal([&](QWidget& window) {
            sheet = window.windowTitle() == "Printing layout setting";
            ClickControl(window, IDCANCEL);
        });
        Choose(command);
        ASSERT_EQ(reporter.messages.size(), 1u) << command;
        EXPECT_EQ(reporter.messages[0].text,
                  CString("Impossible to activate the printer\n'Printer Long Gone'\n\nSelect a valid printer then retry."));
        EXPECT_TRUE(sheet) << command;
    }
}

TEST_F(CadPrintWindowTest, CtrlPPrintsAsTheMenuDoes)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    EXPECT_TRUE(MenuItem("File", 57607)->text().endsWith("\tCtrl+P"));
    const std::string pdf = Folder() + "/ctrl-p.pdf";
    PrintInto(pdf);
    ASSERT_TRUE(ActivateMainWindow());
    QTest::keyClick(window->GetCanvas()->GetWidget(), Qt::Key_P, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
    EXPECT_NEAR(InkWidthMm(pdf, 1), 100.0, 0.2);
}

// The raster file dialog offers every type with the layout's own first; a
// name typed bare takes the type chosen in the dialog, and the layout keeps
// both.
TEST_F(CadPrintWindowTest, ARasterLayoutAsksForItsFileAmongEveryRasterType)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    CPrintAreaData& layout = *window->GetDrawing().GetCurves()->FindCurrentPrintArea()->GetPrintArea();
    layout.m_printOnRasterFile = 1;
    layout.m_rasterFileType = "png";
    layout.m_rasterFileName = (Folder() + "/plan.png").c_str();
    layout.m_rasterResolution = 72;
    layout.m_rasterColours = 2;
    QStringList offered;
    QString first;
    OnNextModal([&](QWidget& modal) {
        auto& files = dynamic_cast<QFileDialog&>(modal);
        offered = files.nameFilters();
        first = files.selectedNameFilter();
        auto* types = files.findChild<QComboBox*>("fileTypeCombo");
        auto* name = files.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(types && name);
        types->setFocus();
        for (int step = 0; step < 3; ++step)  // PNG, PCX, Bitmap, GIF
            QTest::keyClick(types, Qt::Key_Up);
        name->clear();
        QTest::keyClicks(name, "tiles");
        QTest::keyClick(name, Qt::Key_Return);
    });
    Choose(57607);
    EXPECT_EQ(offered.size(), 7) << offered.join(";").toStdString();
    EXPECT_EQ(first, "File PNG (*.png)");
    const std::string written = Folder() + "/tiles.gif";
    std::ifstream file(written, std::ios::binary);
    char magic[4] = {};
    file.read(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "GIF8") << written;
    EXPECT_EQ(layout.m_rasterFileType, CString("gif"));
    EXPECT_EQ(layout.m_rasterFileName, CString(written.c_str()));
}

// The preview's page at the grid's first place, as the window shows it
// (without its shadow).
QImage ShownPage(CMultiPagePreviewView& preview)
{
    const CPreviewGrid::Rect r = preview.PageRects().at(0);
    return preview.PageArea()->GetWidget()->grab().toImage().copy(r.left, r.top, r.right - r.left - 3,
                                                                    r.bottom - r.top - 3);
}

// The first and last columns of dark ink in the page's darkest row, and that row.
struct InkRun
{
    int row = -1;
    int left = 0;
    int right = -1;
};
InkRun DarkestRun(const QImage& page)
{
    InkRun best;
    int bestCount = 0;
    for (int y = 0; y < page.height(); ++y) {
        InkRun run{y, page.width(), -1};
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                run.left = std::min(run.left, x);
                run.right = std::max(run.right, x);
                ++count;
            }
        if (count > bestCount) {
            best = run;
            bestCount = count;
        }
    }
    return best;
}

// The preview stands in the frame where the view was, with its bar, while
// the drawing's own commands are off; Close brings the view back as it was.
TEST_F(CadPrintWindowTest, ThePreviewTakesThePlaceOfTheViewUntilItsClose)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    QWidget* view = window->GetWidget();
    const QRect place = view->geometry();
    // The layout's outline as the preview rebuilds it, in the picture before.
    CTLXCurves& curves = *window->GetDrawing().GetCurves();
    curves.FindCurrentPrintArea()->RebuildPrintArea(&curves, nullptr);
    window->Redraw();
    Paint(*window);
    const QImage before = window->GetCanvas()->GetWidget()->grab().toImage();
    Choose(57609);
    CMultiPagePreviewView* preview = window->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    QWidget* shown = preview->GetWidget();
    EXPECT_FALSE(view->isVisible());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isWindow());
    EXPECT_EQ(shown->parentWidget(), view->parentWidget());
    // The view's place, grown by the room of the bars the preview hides.
    EXPECT_EQ(shown->geometry().topLeft(), place.topLeft());
    EXPECT_TRUE(shown->geometry().contains(place));
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive()->GetViewReplacement(), preview);
    // Neither a second preview nor an edit of the drawing while it shows:
    // no menu to choose them from, and nobody takes them.
    EXPECT_EQ(ShownMenuBar(*app->GetMainFrame()), nullptr);
    for (const UINT command : {57607u, 57609u, unsigned(ID_CAD_UNDO)})
        EXPECT_FALSE(app->GetMainFrame()->HandlesCommand(command)) << command;

    // The 100 mm line across the middle of the A4 landscape page.
    const QImage page = ShownPage(*preview);
    ASSERT_GT(page.width(), 200);
    EXPECT_NEAR(double(page.width()) / page.height(), 297.0 / 210.0, 0.02);
    const InkRun line = DarkestRun(page);
    const double pixelsPerMm = page.width() / 297.0;
    EXPECT_NEAR(line.row, page.height() / 2.0, 2);
    EXPECT_NEAR(line.left, 98.5 * pixelsPerMm, 2);
    EXPECT_NEAR(line.right - line.left + 1, 100 * pixelsPerMm, 2);

    ClickControl(*shown, 58112);  // Close
    ProcessEvents();
    EXPECT_EQ(window->GetPrintPreview(), nullptr);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), place);
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive()->GetViewReplacement(), nullptr);
    Paint(*window);
    const QImage after = window->GetCanvas()->GetWidget()->grab().toImage();
    EXPECT_EQ(after, before);
    for (const UINT command : {57607u, 57609u})
        EXPECT_TRUE(MenuItem("File", command)->isEnabled()) << command;
    // The command line takes typed words again.
    Type(*window, "LINE");
    const auto* typed = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    EXPECT_TRUE(typed->toPlainText().contains("LINE")) << typed->toPlainText().toStdString();
}

// While the preview shows in the active window the main window's menu bar
// and toolbars are gone, the status bar stays; another drawing's tab brings
// them back for it, and Close brings them back as they were, at their places,
// a bar the user had hidden staying hidden.
TEST_F(CadPrintWindowTest, ThePreviewHidesTheMenuAndToolbarsWhileItsWindowIsActive)
{
    CViewCadWindow* other = OpenLine(1.0);
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(other && window && other != window);
    CMainFrame& frame = *app->GetMainFrame();
    const UINT modifyBar = 294;
    frame.SetBarVisibility(modifyBar, 0, true);
    ProcessEvents();
    const auto shownBars = [&] {
        std::map<QString, QRect> shown;
        for (QToolBar* bar : frame.GetWidget()->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
            if (bar->isVisible())
                shown[bar->windowTitle()] = bar->geometry();
        return shown;
    };
    const std::map<QString, QRect> before = shownBars();
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(before.count(ToQString(frame.GetBarTitle(modifyBar))), 0u);
    QMenuBar* menu = ShownMenuBar(frame);
    ASSERT_NE(menu, nullptr);
    const auto expectBars = [&](bool shown, const char* when) {
        if (shown) {
            EXPECT_EQ(shownBars(), before) << when;
        } else {
            EXPECT_TRUE(shownBars().empty()) << when;
        }
        EXPECT_EQ(ShownMenuBar(frame), shown ? menu : nullptr) << when;
        EXPECT_TRUE(frame.GetStatusBar().IsWindowVisible()) << when;
    };

    Choose(57609);
    ASSERT_NE(window->GetPrintPreview(), nullptr);
    expectBars(false, "preview");
    auto* tabs = qobject_cast<QTabBar*>(frame.GetTabBar().GetWidget());
    ASSERT_TRUE(tabs && tabs->isVisible() && tabs->count() == 2);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    ProcessEvents();
    ASSERT_EQ(ActiveWindow(), other);
    expectBars(true, "the other drawing");
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    ProcessEvents();
    ASSERT_EQ(ActiveWindow(), window);
    expectBars(false, "back to the preview");

    ClickControl(*window->GetPrintPreview()->GetWidget(), 58112);  // Close
    ProcessEvents();
    EXPECT_EQ(window->GetPrintPreview(), nullptr);
    expectBars(true, "closed");
    EXPECT_TRUE(MenuItem("File", 57609)->isEnabled());
}

// The bar between the drawing and the command line is the view's own: after
// the preview has shown over it, the screen shows the bar's face there, not
// what the preview left.
TEST_F(CadPrintWindowTest, AfterThePreviewTheBarUnderTheDrawingShowsItsFace)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    QSplitterHandle* handle = nullptr;
    for (QSplitterHandle* h : window->GetWidget()->findChildren<QSplitterHandle*>())
        if (h->isVisible() && h->height() > 0 && h->width() > 100)
            handle = h;
    ASSERT_NE(handle, nullptr);
    Choose(57609);
    ASSERT_NE(window->GetPrintPreview(), nullptr);
    ClickControl(*window->GetPrintPreview()->GetWidget(), 58112);  // Close
    ProcessEvents();
    QWidget* main = app->GetMainFrame()->GetWidget();
    main->repaint();
    ProcessEvents();
    const QImage screen = main->screen()->grabWindow(main->winId()).toImage();
    const QPoint at = handle->mapTo(main, QPoint(0, 0));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    int other = 0;
    // The bar's left part, clear of the grip in its middle.
    for (int y = at.y(); y < at.y() + handle->height(); ++y)
        for (int x = at.x() + 2; x < at.x() + handle->width() / 4; ++x) {
            const QColor c = screen.pixelColor(x, y);
            other += RgbColor(c.red(), c.green(), c.blue()) != face;
        }
    EXPECT_EQ(other, 0);
}

// Print in the preview's bar brings the view back and prints the layout.
TEST_F(CadPrintWindowTest, PrintInThePreviewPrintsTheLayout)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    Choose(57609);
    ASSERT_NE(window->GetPrintPreview(), nullptr);
    const std::string pdf = Folder() + "/from-preview.pdf";
    PrintInto(pdf);
    ClickControl(*window->GetPrintPreview()->GetWidget(), 58116);
    ProcessEvents();
    EXPECT_EQ(window->GetPrintPreview(), nullptr);
    EXPECT_TRUE(window->GetWidget()->isVisible());
    EXPECT_NEAR(InkWidthMm(pdf, 1), 100.0, 0.2);
}

// The drawing's window closed while its preview shows goes with it.
TEST_F(CadPrintWindowTest, ClosingTheWindowDuringThePreviewClosesBoth)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    Choose(57609);
    ASSERT_NE(window->GetPrintPreview(), nullptr);
    window->GetDocCad().SetModifiedFlag(false);
    app->GetMainFrame()->MDIGetActive()->MDIClose();
    ProcessEvents();
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive(), nullptr);
}

// "Landscape print" in the preview turns the layout's paper as one undo
// step and shows the preview again on the turned paper.
TEST_F(CadPrintWindowTest, LandscapePrintInThePreviewTurnsTheLayoutsPaper)
{
    CViewCadWindow* window = OpenLine(1.0);
    ASSERT_TRUE(window);
    CPrintAreaData& layout = *window->GetDrawing().GetCurves()->FindCurrentPrintArea()->GetPrintArea();
    Choose(57609);
    ASSERT_NE(window->GetPrintPreview(), nullptr);
    auto* turn = window->GetPrintPreview()->GetWidget()->findChild<QCheckBox*>("landscape");
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->isChecked());
    QTest::mouseClick(turn, Qt::LeftButton);
    ProcessEvents();
    CMultiPagePreviewView* again = window->GetPrintPreview();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetWidget()->isVisible());
    EXPECT_FALSE(again->GetWidget()->findChild<QCheckBox*>("landscape")->isChecked());
    // The page shown is portrait now.
    const QImage portrait = ShownPage(*again);
    EXPECT_NEAR(double(portrait.width()) / portrait.height(), 210.0 / 297.0, 0.02);
    ClickControl(*again->GetWidget(), 58112);
    ProcessEvents();
    EXPECT_EQ(window->GetPrintPreview(), nullptr);
    CPrinterPage page = GetPrinterPage(layout.m_deviceMode);
    EXPECT_FALSE(page.landscape);
    EXPECT_NEAR(page.widthMm, 210, 0.5);
    EXPECT_NEAR(page.heightMm, 297, 0.5);
    EXPECT_EQ(window->GetDrawing().GetUndoManager().GetUndoDescription(), CString("Modifying printing layout"));
    ASSERT_TRUE(ActivateMainWindow());
    QTest::keyClick(window->GetEditPanel()->GetWidget(), Qt::Key_Z, Qt::ControlModifier);
    ProcessEvents();
    const CTLXCurve* restored = window->GetDrawing().GetCurves()->FindCurrentPrintArea();
    ASSERT_NE(restored, nullptr);
    page = GetPrinterPage(restored->GetPrintArea()->m_deviceMode);
    EXPECT_TRUE(page.landscape);
    EXPECT_NEAR(page.widthMm, 297, 0.5);
}

}  // namespace
