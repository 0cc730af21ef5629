// The print preview window on a real print job: the pages painted where
// the grid puts them, the "Pages number" menu, the page buttons and clicks
// through the zoom states, with real events.

#include "resources/MultiPagePreviewView.h"
#include "resources/PrintJob.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QAbstractScrollArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <limits>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace {

// Shows a CMultiPagePreviewView for a CPrintJob in a window of 900 by 700 and lets a test act on
// it. Tests that need another layout or other curves change the members before they build the job
// and call Run; the paint callback draws from drawing while the preview is up.
class MultiPagePreviewViewTest : public WidgetTest
{
protected:
    // A diagonal across a layout of 2 x 2 A4 landscape pages.
    MultiPagePreviewViewTest()
    {
        CTLXCurve& line = *drawing.GetCurves()->AddNew();
        // The diagonal runs from corner to corner of the 500 by 300 layout, so that each of the
        // four pages has a piece of it; colour 1 is what the probes look for as red.
        line.SetLine(CPoint2D(0, 0), CPoint2D(500, 300), CTLXCurve::kLine);
        line.SetColor(1);
        layout.m_width = 500;
        layout.m_height = 300;
        layout.m_centre = CPoint2D(250, 150, 1);
        layout.m_printCentered = 1;
    }
    void TearDown() override
    {
        DropModalActions();
        WidgetTest::TearDown();
    }

    using Request = CMultiPagePreviewView::Request;
    // Runs the action on the preview shown in a window of its own, as a
    // frame shows it; the last request the preview made of its owner.
    std::optional<Request> Run(const CPrintJob& job,
                               const std::function<void(CMultiPagePreviewView&, QWidget&)>& action)
    {
        std::optional<Request> asked;
        CMultiPagePreviewView preview(
            job,
            [&](CDC& dc, const CPrintJob& shown, int page, double dpi, const CRect& part) {
                // part is the piece of the page, in page pixels, that the preview wants drawn;
                // largestPart records how big such pieces get.
                shown.DrawPage(dc, page, dpi, dpi, Paint(), &drawing.GetPalette(), &part);
                ++paints;
                // The width is widened to 64 bits before the product, so the area of a large part
                // cannot overflow int.
                largestPart = std::max(largestPart, int64_t{part.Width()} * part.Height());
            },
            [&](Request request) { asked = request; });
        CWnd frame;
        EXPECT_TRUE(frame.CreateChild(nullptr, 0, CRect{0, 0, 900, 700}));
        EXPECT_TRUE(preview.CreateIn(frame));
        preview.MoveWindow(CRect{0, 0, 900, 700});
        preview.ShowWindow(SW_SHOW);
        frame.GetWidget()->show();
        ProcessEvents();
        action(preview, *preview.GetWidget());
        return asked;
    }
    CPrintJob::Painter Paint()
    {
        return [this](CDrawContext& c) { drawing.Draw(c); };
    }
    // Matches the caption without its mnemonic mark, or else the tip: buttons that show a picture
    // have no text, so Print... is found by its tip. Null when neither fits.
    static QPushButton* Button(QWidget& window, const char* text)
    {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text().remove('&') == text || button->toolTip() == text)
                return button;
        return nullptr;
    }
    // Chooses the menu entry once the "Pages number" menu is up.
    static void ChooseFromMenu(const QString& text)
    {
        // Has to be called before the button is clicked, because the click does not return while
        // the menu is open; a timer of 5 ms looks for the popup meanwhile.
        auto* timer = new QTimer(QApplication::instance());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, text] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // The timer is stopped before the keys are sent, so it cannot fire again while they
            // are handled; deleteLater is used because this runs inside the timer's own signal.
            timer->deleteLater();
            timer->stop();
            for (QAction* action : menu->actions())
                if (action->text() == text) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            // When no entry has the text the menu is closed, so the test goes on to its checks and
            // does not hang.
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        timer->start();
    }
    static void ShowFourPages(QWidget& window)
    {
        ChooseFromMenu("4 pages");
        QTest::mouseClick(Button(window, "Pages number"), Qt::LeftButton);
        ProcessEvents();
    }
    // How many pixels of the rectangle are the line's red and the paper's white.
    struct Probe
    {
        int red = 0;
        int white = 0;
    };
    // The outermost 3 pixels at the right and bottom are left out, because the rect of a grid page
    // reaches past the paper there.
    static Probe ProbePage(const QImage& image, const CPreviewGrid::Rect& r)
    {
        Probe probe;
        for (int y = r.top; y < r.bottom - 3; ++y)
            for (int x = r.left; x < r.right - 3; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Red is taken with some play for softened line edges, white must be exact, and a
                // pale blend such as 255, 128, 128 counts as neither.
                if (c.red() > 150 && c.green() < 120 && c.blue() < 120)
                    ++probe.red;
                else if (c.red() == 255 && c.green() == 255 && c.blue() == 255)
                    ++probe.white;
            }
        return probe;
    }

    CCadDrawing drawing;
    CPrintAreaData layout;
    int paints = 0;
    int64_t largestPart = 0;  // pixels of the largest part drawn
};

TEST_F(MultiPagePreviewViewTest, NinePagesOfAFourPageJobShowItsFourPagesPaintedInAThreeByThreeGrid)
{
    // 500 by 300 mm on pages of 297 by 210 needs 2 across and 2 down, so 4.
    const CPrintJob job(layout, 297, 210);
    ASSERT_EQ(job.CountPages(), 4);
    const std::optional<Request> result = Run(job, [&](CMultiPagePreviewView& preview, QWidget& window) {
        // Nothing is zoomed yet, and the grid shown at the start does not reach the last page.
        EXPECT_FALSE(Button(window, "Zoom Out")->isEnabled());
        EXPECT_TRUE(Button(window, ">|")->isEnabled());
        ChooseFromMenu("9 pages");
        QTest::mouseClick(Button(window, "Pages number"), Qt::LeftButton);
        ProcessEvents();
        EXPECT_EQ(preview.Grid().GetColumns(), 3);
        EXPECT_EQ(preview.Grid().GetRows(), 3);
        const auto rects = preview.PageRects();
        // The grid has nine places, but rects exist just for the 4 real pages. With all of them in
        // view neither end button has anywhere to go.
        ASSERT_EQ(rects.size(), 4u);
        EXPECT_FALSE(Button(window, ">|")->isEnabled());
        EXPECT_FALSE(Button(window, "|<")->isEnabled());

        QWidget* area = preview.PageArea()->GetWidget();
        const QImage image = area->grab().toImage();
        for (const auto& r : rects) {
            const Probe probe = ProbePage(image, r);
            EXPECT_GT(probe.red, 5) << r.page;  // the diagonal crosses every page
            EXPECT_GT(probe.white, (r.right - r.left - 3) * (r.bottom - r.top - 3) / 2) << r.page;
        }
        // Between the pages the window's grey shows.
        const QColor gap = image.pixelColor((rects[0].right + rects[1].left) / 2, rects[0].top + 10);
        EXPECT_EQ(gap, QColor(128, 128, 128));
        // The fourth grid place is the second row's first.
        EXPECT_GT(rects[3].top, rects[0].bottom);
        EXPECT_EQ(rects[3].left, rects[0].left);
        ClickControl(window, 58112);  // Close
    });
    EXPECT_EQ(result, Request::Close);
}

TEST_F(MultiPagePreviewViewTest, EightClicksOnAPageWalkTheZoomAndReturnToTheGrid)
{
    const CPrintJob job(layout, 297, 210);
    const std::optional<Request> result = Run(job, [&](CMultiPagePreviewView& preview, QWidget& window) {
        ShowFourPages(window);
        QWidget* area = preview.PageArea()->GetWidget();
        int width = 0;
        // Clicks on the first page go through zoom steps 1 to 8; the first click already leaves
        // that page alone in view.
        for (int click = 1; click <= 8; ++click) {
            const auto rects = preview.PageRects();
            ASSERT_FALSE(rects.empty());
            // A click on the visible part of the (first) page.
            const int x = std::clamp((rects[0].left + rects[0].right) / 2, 1, area->width() - 20);
            // A zoomed page can be larger than the area and start far outside it, so the page's
            // middle is clamped into the area, 20 pixels short of its right and bottom edge.
            const int y = std::clamp((rects[0].top + rects[0].bottom) / 2, 1, area->height() - 20);
            QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
            ProcessEvents();
            // click % 9 gives 1 to 8 here; the wrap to 0 is the ninth click, after the loop.
            EXPECT_EQ(preview.Grid().GetZoom(), click % 9);
            EXPECT_TRUE(Button(window, "Zoom Out")->isEnabled());
            EXPECT_EQ(Button(window, "Zoom In")->isEnabled(), click < 8);
            const auto zoomed = preview.PageRects();
            ASSERT_EQ(zoomed.size(), 1u);
            EXPECT_EQ(zoomed[0].page, 1);
            // width still holds the previous step's page width; growth is asked for from the
            // fourth click on.
            if (click > 3) {
                EXPECT_GT(zoomed[0].right - zoomed[0].left, width) << click;
            }
            width = zoomed[0].right - zoomed[0].left;
        }
        const auto rects = preview.PageRects();
        // The ninth click, near the page's top left corner, ends the round: zoom 0 and the four
        // pages.
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier,
                          QPoint(std::clamp(rects[0].left + 40, 1, area->width() - 20),
                                 std::clamp(rects[0].top + 40, 1, area->height() - 20)));
        ProcessEvents();
        EXPECT_EQ(preview.Grid().GetZoom(), 0);
        EXPECT_EQ(preview.PageRects().size(), 4u);
        // Zoom in, then 1 : 1 back to the grid.
        QTest::mouseClick(Button(window, "Zoom In"), Qt::LeftButton);
        EXPECT_EQ(preview.Grid().GetZoom(), 1);
        QTest::mouseClick(Button(window, "1 : 1"), Qt::LeftButton);
        EXPECT_EQ(preview.Grid().GetZoom(), 0);
        QTest::mouseClick(Button(window, "Print..."), Qt::LeftButton);
    });
    EXPECT_EQ(result, Request::Print);
}

TEST_F(MultiPagePreviewViewTest, PageButtonsStepThroughTheDocument)
{
    // Changed before the job is built from it: 1000 mm over pages of 297 mm needs 4 across.
    layout.m_width = 1000;  // 4 x 2 pages
    const CPrintJob job(layout, 297, 210);
    ASSERT_EQ(job.CountPages(), 8);
    const std::optional<Request> result = Run(job, [&](CMultiPagePreviewView& preview, QWidget& window) {
        ChooseFromMenu("3 pages");
        QTest::mouseClick(Button(window, "Pages number"), Qt::LeftButton);
        ProcessEvents();
        // The steps build on one another, starting at page 1 with 3 pages in view. The highest
        // first page is 6, since 6, 7 and 8 fill the grid; back at 5, page 8 is out of view again,
        // so the last-page button is on.
        const struct {
            const char* button;
            int first;
            bool firstEnabled, lastEnabled;
        } steps[] = {
            {">", 2, true, true}, {">|", 6, true, false}, {"<", 5, true, true}, {"|<", 1, false, true},
        };
        for (const auto& s : steps) {
            QTest::mouseClick(Button(window, s.button), Qt::LeftButton);
            EXPECT_EQ(preview.Grid().GetFirstPage(), s.first) << s.button;
            EXPECT_EQ(Button(window, "|<")->isEnabled(), s.firstEnabled) << s.button;
            EXPECT_EQ(Button(window, ">|")->isEnabled(), s.lastEnabled) << s.button;
            EXPECT_EQ(preview.PageRects().front().page, s.first);
        }
        // Escape closes as Close does.
        QTest::keyClick(preview.PageArea()->GetWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, Request::Close);
}

// The bar's buttons show their pictures, with their captions as tips; over
// a page that can still be zoomed the pointer is the magnifier, elsewhere and
// at the last zoom the arrow.
TEST_F(MultiPagePreviewViewTest, TheBarShowsPicturesAndTheMagnifierMarksAPageThatCanZoom)
{
    const CPrintJob job(layout, 297, 210);
    Run(job, [&](CMultiPagePreviewView& preview, QWidget& window) {
        // Button finds these by their tips, so the empty text shows that the caption has moved
        // into the tip.
        for (const char* tip : {"Print...", "|<", "<", ">", ">|", "Zoom In", "Zoom Out"}) {
            QPushButton* button = Button(window, tip);
            ASSERT_NE(button, nullptr) << tip;
            EXPECT_TRUE(button->text().isEmpty()) << tip;
            // Counts dark pixels that are mostly opaque; a transparent pixel can hold black
            // without being seen, so alpha is checked too.
            const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
            int dark = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    dark += qAlpha(picture.pixel(x, y)) > 128 && qGray(picture.pixel(x, y)) < 64 ? 1 : 0;
            EXPECT_GT(dark, 8) << tip;
        }
        QWidget* area = preview.PageArea()->GetWidget();
        // The cursor changes on mouse moves, so the events are handled before its shape is read.
        const auto pointerAt = [&](QPoint at) {
            QTest::mouseMove(area, at);
            ProcessEvents();
            return area->cursor().shape();
        };
        const CPreviewGrid::Rect page = preview.PageRects().at(0);
        const QPoint middle((page.left + page.right) / 2, (page.top + page.bottom) / 2);
        EXPECT_EQ(pointerAt(middle), Qt::BitmapCursor);
        EXPECT_EQ(area->cursor().pixmap().width(), 32);
        EXPECT_EQ(pointerAt(QPoint(2, 2)), Qt::ArrowCursor);
        for (int zoom = 0; zoom < 8; ++zoom)
            QTest::mouseClick(Button(window, "Zoom In"), Qt::LeftButton);
        ASSERT_EQ(preview.Grid().GetZoom(), 8);
        const CPreviewGrid::Rect zoomed = preview.PageRects().at(0);
        const QPoint inside(std::clamp(zoomed.left + 40, 1, area->width() - 20),
                            std::clamp(zoomed.top + 40, 1, area->height() - 20));
        EXPECT_EQ(pointerAt(inside), Qt::ArrowCursor);
        ClickControl(window, 58112);
    });
}

// "Landscape print" shows the paper's way and, clicked, hands the turn of
// the paper back to the caller.
TEST_F(MultiPagePreviewViewTest, LandscapePrintShowsThePapersWayAndAsksToTurnIt)
{
    const struct {
        double width, height;
        bool landscape;
    } papers[] = {{297, 210, true}, {210, 297, false}};
    // Each paper gets a job and a preview of its own; 297 by 210 is wider than high and ticks the
    // box, 210 by 297 does not.
    for (const auto& paper : papers) {
        const CPrintJob job(layout, paper.width, paper.height);
        const std::optional<Request> result = Run(job, [&](CMultiPagePreviewView&, QWidget& window) {
            auto* turn = window.findChild<QCheckBox*>("landscape");
            ASSERT_NE(turn, nullptr);
            EXPECT_EQ(turn->text(), "Landscape print");
            EXPECT_EQ(turn->isChecked(), paper.landscape) << paper.width;
            QTest::mouseClick(turn, Qt::LeftButton);
        });
        EXPECT_EQ(result, Request::TurnPaper) << paper.width;
    }
}

// A page whose pixels cannot be had shows the message in its place; the
// preview goes on: back at the grid, where the pages need fewer pixels, they
// are drawn again, and Close still closes.
TEST_F(MultiPagePreviewViewTest, APageWithoutMemoryShowsTheMessageAndThePreviewGoesOn)
{
    const CPrintJob job(layout, 297, 210);
    const std::optional<Request> result = Run(job, [&](CMultiPagePreviewView& preview, QWidget& window) {
        ShowFourPages(window);
        QWidget* area = preview.PageArea()->GetWidget();
        const auto rects = preview.PageRects();
        ASSERT_EQ(rects.size(), 4u);
        const int64_t gridPage = int64_t{rects[0].right - rects[0].left} * (rects[0].bottom - rects[0].top);
        const int64_t shownArea = int64_t{area->width()} * area->height();
        // The limit set below must lie between the two needs: a grid page takes about gridPage
        // pixels, a zoomed page's part about as many as the area. With 2 * gridPage under the area
        // both hold.
        ASSERT_LT(2 * gridPage, shownArea);
        // Enough for a page of the grid, not for the zoomed page's part.
        const CBitmapPixelLimit lowMemory(2 * gridPage);
        // White text on the grey at the top left, nothing of a page anywhere.
        const auto shows = [&](const char* when) {
            const QImage image = area->grab().toImage();
            int textWhite = 0;
            // The probe starts at row 30 to leave out the message line, whose white letters would
            // count as paper.
            const Probe page = ProbePage(image, CPreviewGrid::Rect{0, 30, area->width(), area->height(), 1});
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < area->width(); ++x)
                    textWhite += image.pixelColor(x, y) == QColor(255, 255, 255);
            EXPECT_GT(textWhite, 100) << when;
            EXPECT_EQ(page.red, 0) << when;
            EXPECT_EQ(page.white, 0) << when;
        };
        const QPoint middle((rects[0].left + rects[0].right) / 2, (rects[0].top + rects[0].bottom) / 2);
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, middle);
        ProcessEvents();
        ASSERT_EQ(preview.Grid().GetZoom(), 1);
        shows("at the first zoom step");
        QTest::mouseClick(Button(window, "Zoom In"), Qt::LeftButton);
        ProcessEvents();
        ASSERT_EQ(preview.Grid().GetZoom(), 2);
        shows("at the second zoom step");

        QTest::mouseClick(Button(window, "1 : 1"), Qt::LeftButton);
        ProcessEvents();
        ASSERT_EQ(preview.Grid().GetZoom(), 0);
        const QImage image = area->grab().toImage();
        for (const auto& r : preview.PageRects()) {
            const Probe probe = ProbePage(image, r);
            EXPECT_GT(probe.red, 5) << r.page;
            EXPECT_GT(probe.white, (r.right - r.left - 3) * (r.bottom - r.top - 3) / 2) << r.page;
        }
        ClickControl(window, 58112);  // Close
    });
    EXPECT_EQ(result, Request::Close);
}

// A 100 mm line on an A4 landscape page at 1 : 1 measures 100 mm at the
// preview's scale, and starts where it starts on paper, at every zoom step:
// its ends are found by scrolling across the page with the scroll bars.
TEST_F(MultiPagePreviewViewTest, AHundredMillimetreLineMeasuresAHundredMillimetresAtEveryZoomStep)
{
    auto curves = std::make_unique<CTLXCurves>();
    CTLXCurve& line = *curves->AddNew();
    line.SetLine(CPoint2D(0, 0), CPoint2D(100, 0), CTLXCurve::kLine);
    line.SetColor(1);
    // Replaces the curves of the fixture, so the diagonal is gone and the red pixels belong to
    // this line.
    drawing.SetCurves("", std::move(curves));
    layout.m_width = 200;
    layout.m_height = 100;
    // The middle of the line is put in the middle of the paper: 297 / 2 = 148.5, so the line
    // starts at 148.5 - 50 = 98.5 mm, the value checked below.
    layout.m_centre = CPoint2D(50, 0, 1);
    layout.m_scale = 1;
    const CPrintJob job(layout, 297, 210);
    ASSERT_EQ(job.CountPages(), 1);
    Run(job, [&](CMultiPagePreviewView& preview, QWidget& window) {
        QWidget* area = preview.PageArea()->GetWidget();
        // The page area is the viewport of a scroll area, so its parent holds the scroll bars.
        auto* scrolled = qobject_cast<QAbstractScrollArea*>(area->parentWidget());
        ASSERT_NE(scrolled, nullptr);
        QScrollBar* across = scrolled->horizontalScrollBar();
        QScrollBar* down = scrolled->verticalScrollBar();
        for (int zoom = 0; zoom <= 8; ++zoom) {
            if (zoom > 0) {
                QTest::mouseClick(Button(window, "Zoom In"), Qt::LeftButton);
                ProcessEvents();
                // The page's middle row, where the line runs, in view.
                down->setSliderPosition(down->maximum() / 2);
                ProcessEvents();
            }
            ASSERT_EQ(preview.Grid().GetZoom(), zoom);
            // Start values that the first red pixel replaces; if none is found, first stays above
            // last and the assertion below fails.
            int first = std::numeric_limits<int>::max();
            int last = std::numeric_limits<int>::min();
            double pixelsPerMm = 0;
            const int step = std::max(1, across->pageStep());
            // Steps by one page of the bar and ends exactly at the maximum: with maximum 1000 and
            // step 400 the positions are 0, 400, 800 and 1000. With nothing to scroll there is one
            // pass at 0.
            for (int position = 0; position <= across->maximum() + step - 1; position += step) {
                across->setSliderPosition(std::min(position, across->maximum()));
                ProcessEvents();
                const CPreviewGrid::Rect r = preview.PageRects().at(0);
                // A grid page's rect is 3 pixels wider than the paper, a zoomed one is not;
                // counting them in would falsify the scale.
                pixelsPerMm = (r.right - r.left - (zoom > 0 ? 0 : 3)) / 297.0;
                const QImage image = area->grab().toImage();
                for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
                    for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        if (c.red() > 150 && c.green() < 120 && c.blue() < 120) {
                            // Measured from the page's left edge, not the area's, so finds at
                            // different scroll positions can be compared.
                            first = std::min(first, x - r.left);
                            last = std::max(last, x - r.left);
                        }
                    }
            }
            ASSERT_LE(first, last) << zoom;
            // Two pixels or 0.2 mm, whichever is more: at 4 pixels per mm that is 0.5 mm, at 20 it
            // is 0.2 mm.
            const double tolerance = std::max(2.0 / pixelsPerMm, 0.2);
            // first and last both lie on the line, hence the 1 added.
            EXPECT_NEAR((last - first + 1) / pixelsPerMm, 100.0, tolerance) << zoom;
            EXPECT_NEAR(first / pixelsPerMm, 98.5, tolerance) << zoom;
        }
        ClickControl(window, 58112);
    });
}

}  // namespace

// A zoomed page is drawn only where the area shows it, as the whole page
// draws it there: compared with the whole page at the steps where that is
// cheap, and at the last step with a larger part drawn around the area.
TEST_F(MultiPagePreviewViewTest, AZoomedPageDrawsOnlyItsVisiblePartAsTheWholePageDoes)
{
    const CPrintJob job(layout, 297, 210);
    struct Case
    {
        int steps;         // clicks on the page
        double fx, fy;     // where, as a share of the area
    };
    // The first three steps are compared with the whole page; at step 8 three clicked places give
    // parts at different offsets.
    const Case cases[] = {{1, 0.5, 0.5}, {2, 0.4, 0.6}, {3, 0.6, 0.4}, {8, 0.5, 0.5}, {8, 0.35, 0.65}, {8, 0.65, 0.35}};
    for (const Case& c : cases) {
        Run(job, [&](CMultiPagePreviewView& preview, QWidget&) {
            QWidget* area = preview.PageArea()->GetWidget();
            const QPoint at(int(c.fx * area->width()), int(c.fy * area->height()));
            for (int click = 0; click < c.steps; ++click) {
                // Reset before each click, so that after the loop it speaks for the last step and
                // not for the ones before it.
                largestPart = 0;
                QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, at);
                ProcessEvents();
            }
            ASSERT_EQ(preview.Grid().GetZoom(), c.steps);
            const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const auto rects = preview.PageRects();
            ASSERT_EQ(rects.size(), 1u);
            const CPreviewGrid::Rect r = rects[0];
            const int pageWidth = r.right - r.left;
            const int pageHeight = r.bottom - r.top;
            EXPECT_GT(paints, 0);
            // Up to 8 pixels more than the area are accepted in width and in height; a page drawn
            // whole at step 8 would go far beyond that.
            EXPECT_LE(largestPart, int64_t{area->width() + 8} * (area->height() + 8)) << c.steps;
            // The reference: the whole page, or at the last step a part
            // larger than the area, placed differently.
            const CRect visible{std::max(0, -r.left), std::max(0, -r.top), std::min(pageWidth, area->width() - r.left),
                                std::min(pageHeight, area->height() - r.top)};
            // visible is in page pixels: with r.left at -500 and an area 800 wide it runs from 500
            // to 1300, unless the page ends before that.
            ASSERT_GT(visible.Width(), 0);
            const bool whole = c.steps < 8;
            // The larger part starts 37 pixels further left and 53 higher, so drawing whose
            // rounding depends on where the part begins would differ from the preview.
            const CRect reference = whole ? CRect{0, 0, pageWidth, pageHeight}
                                          : CRect{visible.left - 37, visible.top - 53, visible.right + 29,
                                                  visible.bottom + 41};
            CBitmap bitmap(reference.Width(), reference.Height(), 32);
            ASSERT_FALSE(bitmap.IsEmpty());
            bitmap.Fill(RgbColor(255, 255, 255));
            {
                CMemoryDC dc(bitmap);
                // Dots per inch follow from the preview's own scale: 1188 pixels for 297 mm are 4
                // per mm, times 25.4 gives 101.6.
                const double dpi = pageWidth * 25.4 / job.GetPageWidthMm();
                job.DrawPage(dc, 1, dpi, dpi, Paint(), &drawing.GetPalette(), whole ? nullptr : &reference);
            }
            int differing = 0;
            for (int y = visible.top; y < visible.bottom; ++y)
                for (int x = visible.left; x < visible.right; ++x) {
                    // The same page pixel is looked up twice: in the bitmap, which begins at
                    // reference's corner, and in the area, where the page begins at r's corner.
                    const COLORREF expected = bitmap.GetPixel(x - reference.left, y - reference.top);
                    const QColor got = shown.pixelColor(x + r.left, y + r.top);
                    differing += RgbColor(got.red(), got.green(), got.blue()) != expected;
                }
            EXPECT_EQ(differing, 0) << c.steps << " " << c.fx << " " << c.fy;
        });
    }
}
