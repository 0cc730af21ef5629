/*
 * Opens the object picking dialog over twenty real lines and records what it asks the view to
 * highlight. Timer blinks, clicks and moves happen inside the OnNextModal action while DoModal
 * runs, and the results are checked once it returns. Candidates are pairs of a type number and a
 * curve id.
 */
#include "resources/SelectObjectDlg.h"

#include "drawing/entities/TLXCurves.h"

#include "ui/ControlsFixture.h"

#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The view's side: what it was told to highlight, in order.
class RecordingHighlight : public IPickedHighlight {
public:
    void ShowPickedHighlight(const CTLXCurve* entity, COLORREF color) override
    {
        // A null entity means that the highlight is cleared; it is only counted, so the last entry
        // of shown stays the last curve lit.
        if (entity)
            shown.push_back({entity->GetId(), color});
        else
            ++cleared;
    }
    void RedrawView() override { ++redraws; }

    struct Shown {
        int32_t id;
        COLORREF color;
    };
    std::vector<Shown> shown;
    int cleared = 0;
    int redraws = 0;
};

class SelectObjectDlgTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        while (curves.GetCount() < 20) {
            CTLXCurve& line = *curves.AddNew();
            // The new line is already counted, so the lines lie at heights 1 to 20.
            line.SetLine(CPoint2D(0, curves.GetCount(), 1), CPoint2D(5, curves.GetCount(), 1), CTLXCurve::kLine);
        }
        ASSERT_NE(curves.FindById(17), nullptr);
        ASSERT_NE(curves.FindById(9), nullptr);
    }

    void TearDown() override
    {
        DropModalActions();
        ControlsTest::TearDown();
    }

    CTLXCurves curves;
    RecordingHighlight view;
};

std::vector<std::string> Row(QTableView& list, int row)
{
    return {list.model()->index(row, 0).data().toString().toStdString(),
            list.model()->index(row, 1).data().toString().toStdString()};
}

TEST_F(SelectObjectDlgTest, TheCandidatesListAtTheTopLeftAndTheFirstBlinksRedAndGreen)
{
    // The type shown comes from the pair, not from the curve: id 9 is a line here, yet 4 lists it
    // as "Arc".
    CSelectObjectDlg dialog({{1, 17}, {4, 9}}, curves, &view);
    std::vector<std::vector<std::string>> rows;
    QPoint at;
    size_t blinks = 0;
    int redrawsBeforeMove = 0;
    int redrawsAfterMove = 0;
    OnNextModal([&](QWidget& window) {
        at = window.frameGeometry().topLeft();
        QTableView& list = *window.findChild<QTableView*>();
        rows = {Row(list, 0), Row(list, 1)};
        // Four blink periods and 100 ms to spare, so that at least three blinks are recorded even
        // on a slow timer.
        QTest::qWait(int(CSelectObjectDlg::kBlinkMilliseconds) * 4 + 100);
        // Taken now because blinking goes on while the window is moved.
        blinks = view.shown.size();
        redrawsBeforeMove = view.redraws;
        window.move(40, 30);
        QApplication::processEvents();
        redrawsAfterMove = view.redraws;
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetChosen(), 0);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"Line", "17"}, {"Arc", "9"}}));
    EXPECT_EQ(at, QPoint(0, 0));
    ASSERT_GE(blinks, 3u);
    for (size_t i = 0; i < blinks; ++i) {
        EXPECT_EQ(view.shown[i].id, 17);
        // Even entries are red and odd ones green, starting with red.
        EXPECT_EQ(view.shown[i].color, i % 2 ? CSelectObjectDlg::kGreen : CSelectObjectDlg::kRed) << i;
    }
    EXPECT_GT(redrawsAfterMove, redrawsBeforeMove) << "moving redraws the view under the dialog";
    EXPECT_GE(view.cleared, 1) << "closing clears the highlight";
}

TEST_F(SelectObjectDlgTest, ChoosingTheSecondRowBlinksItAndCancelGivesNone)
{
    CSelectObjectDlg chosen({{1, 17}, {4, 9}}, curves, &view);
    OnNextModal([&](QWidget& window) {
        QTableView& list = *window.findChild<QTableView*>();
        // Item views take mouse input on their viewport, and visualRect is in its coordinates.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
        QTest::qWait(int(CSelectObjectDlg::kBlinkMilliseconds) + 100);
        ClickControl(window, IDOK);
    });
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetChosen(), 1);
    ASSERT_FALSE(view.shown.empty());
    // Only the last entry is compared, since the first row may have blinked before the click.
    EXPECT_EQ(view.shown.back().id, 9);

    // The highlight may be null; the dialog then runs without a view.
    CSelectObjectDlg cancelled({{1, 17}, {4, 9}}, curves, nullptr);
    OnNextModal([](QWidget& window) { ClickControl(window, IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

}  // namespace
