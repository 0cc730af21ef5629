#include "CadPaintingFixture.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "resources/SelectObjectDlg.h"

#include <QTableView>

namespace {

// Line A (2,2)-(4,4) and line C (2,4)-(4,2) cross at (3,3); line B lies
// apart.
class CadObjectChooserTest : public CadPaintingTest {
protected:
    CViewCadWindow* OpenCrossing()
    {
        return Open([](CTLXCurves& curves) {
            curves.AddNew()->SetLine(CPoint2D(2, 4), CPoint2D(4, 2), CTLXCurve::kLine);
        });
    }
    void TearDown() override
    {
        DropModalActions();
        CadPaintingTest::TearDown();
    }
};

// A click on the crossing lists both lines; the current one blinks red and
// green in the view; the one chosen is selected. Cancel changes nothing and
// opens no selection window.
TEST_F(CadObjectChooserTest, AClickOnSeveralEntitiesLetsTheUserPickOne)
{
    CViewCadWindow* window = OpenCrossing();
    ASSERT_TRUE(window);
    const QPoint onA = Pixel(*window, 3.5, 3.5);
    const QPoint onC = Pixel(*window, 3.5, 2.5);
    int rows = 0;
    int redOnA = 0, greenOnA = 0, redOnC = 0;
    OnNextModal([&](QWidget& dialog) {
        QTableView& list = *dialog.findChild<QTableView*>();
        rows = list.model()->rowCount();
        for (int i = 0; i < 6; ++i) {
            QTest::qWait(int(CSelectObjectDlg::kBlinkMilliseconds / 2));
            redOnA += PixelsNear(*window, onA, 4, QColor(255, 0, 0));
            greenOnA += PixelsNear(*window, onA, 4, QColor(0, 255, 0));
        }
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
        for (int i = 0; i < 4; ++i) {
            QTest::qWait(int(CSelectObjectDlg::kBlinkMilliseconds / 2));
            redOnC += PixelsNear(*window, onC, 4, QColor(255, 0, 0)) + PixelsNear(*window, onC, 4, QColor(0, 255, 0));
        }
        ClickControl(dialog, IDOK);
    });
    Click(*window, Pixel(*window, 3, 3));
    EXPECT_EQ(rows, 2);
    EXPECT_GT(redOnA, 0);
    EXPECT_GT(greenOnA, 0);
    EXPECT_GT(redOnC, 0);
    EXPECT_FALSE(Selected(*window, 0));
    EXPECT_TRUE(Selected(*window, 2));
    Settle(*window);
    EXPECT_EQ(PixelsNear(*window, onA, 4, QColor(255, 0, 0)) + PixelsNear(*window, onA, 4, QColor(0, 255, 0)), 0)
        << "closing the chooser clears the highlight";

    // With C's grips shown the crossing is C's middle grip: the press takes
    // the grip. With B selected instead the chooser comes again.
    window->UnselectAll();
    Click(*window, Pixel(*window, 10, 5));
    ASSERT_TRUE(Selected(*window, 1)) << "one entity under the click asks nothing";
    OnNextModal([](QWidget& dialog) { ClickControl(dialog, IDCANCEL); });
    Click(*window, Pixel(*window, 3, 3));
    EXPECT_FALSE(Selected(*window, 0));
    EXPECT_FALSE(Selected(*window, 2));
    EXPECT_TRUE(Selected(*window, 1));
    EXPECT_FALSE(CanvasWnd(*window).WindowCorner().has_value());
}

// The CAD cursor is not drawn over the drawing while the chooser is open,
// and comes back when it closes.
TEST_F(CadObjectChooserTest, TheCadCursorIsHiddenWhileTheChooserIsOpen)
{
    CViewCadWindow* window = OpenCrossing();
    ASSERT_TRUE(window);
    const QPoint at = Pixel(*window, 3, 3);
    // The cross-hair's right arm, clear of the two lines crossing there.
    const QRect arm(at + QPoint(9, -1), QSize(11, 3));
    Move(Canvas(*window), at);
    Settle(*window);
    ASSERT_GT(DarkPixels(Canvas(*window), arm), 0);
    int whileOpen = -1;
    OnNextModal([&](QWidget& dialog) {
        QTest::qWait(int(CSelectObjectDlg::kBlinkMilliseconds));
        whileOpen = DarkPixels(Canvas(*window), arm);
        ClickControl(dialog, IDCANCEL);
    });
    Click(*window, at);
    EXPECT_EQ(whileOpen, 0);
    Move(Canvas(*window), at);
    Settle(*window);
    EXPECT_GT(DarkPixels(Canvas(*window), arm), 0);
}

}  // namespace
