/*
 * Drives a slider with mouse and keys and records in one list the positions its handler reports.
 * The fixture creates a 0 to 255 slider and waits until it is on screen, since mouse positions
 * depend on its real geometry. Positions set by code must leave the list empty, whereas user input
 * must fill it. Tick marks are checked by comparing pictures taken before and after.
 */
#include "platform/widgets/SliderCtrl.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <vector>

namespace {

class SliderCtrlTest : public WidgetTest {
protected:
    void SetUp() override
    {
        slider.Create(nullptr, 1008, CRect{0, 0, 260, 30});
        slider.SetRange(0, 255);
        slider.SetPos(0);
        slider.SetChangedHandler([this](int position) { heard.push_back(position); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(slider.GetWidget()));
    }

    QSlider& Widget() const { return *static_cast<QSlider*>(slider.GetWidget()); }

    // Asks the current style where the handle is, in the slider's own coordinates, because its
    // size and place differ between styles. The option has to carry range and value, or the style
    // would compute the handle for another position.
    QPoint HandleCentre() const
    {
        QStyleOptionSlider option;
        option.initFrom(&Widget());
        option.orientation = Qt::Horizontal;
        option.minimum = Widget().minimum();
        option.maximum = Widget().maximum();
        option.sliderPosition = option.sliderValue = Widget().value();
        return Widget().style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &Widget()).center();
    }

    CSliderCtrl slider;
    std::vector<int> heard;
};

TEST_F(SliderCtrlTest, ADragReportsOnceWhereTheThumbIsLetGo)
{
    const QPoint from = HandleCentre();
    QTest::mousePress(&Widget(), Qt::LeftButton, {}, from);
    for (int dx = 10; dx <= 120; dx += 10)
        QTest::mouseMove(&Widget(), from + QPoint(dx, 0));
    EXPECT_TRUE(heard.empty()) << "nothing while dragging";
    QTest::mouseRelease(&Widget(), Qt::LeftButton, {}, from + QPoint(120, 0));
    ASSERT_EQ(heard.size(), 1u);
    // The thumb travels 120 pixels on a slider 260 wide with 255 steps, roughly one step a pixel,
    // so the result lies near 120 and 100 leaves a margin.
    EXPECT_GT(heard[0], 100);
    EXPECT_EQ(heard[0], slider.GetPos());
}

TEST_F(SliderCtrlTest, KeyStepsReportEachNewPositionAndSetPosReportsNothing)
{
    slider.SetPos(300);
    EXPECT_EQ(slider.GetPos(), 255) << "kept inside the range";
    slider.SetPos(10);
    EXPECT_TRUE(heard.empty());
    Widget().setFocus();
    QTest::keyClick(&Widget(), Qt::Key_Right);
    QTest::keyClick(&Widget(), Qt::Key_Right);
    QTest::keyClick(&Widget(), Qt::Key_Home);
    QTest::keyClick(&Widget(), Qt::Key_End);
    // From 10, two steps right give 11 and 12, Home gives 0 and End 255; the SetPos calls add
    // nothing.
    EXPECT_EQ(heard, (std::vector<int>{11, 12, 0, 255}));
    EXPECT_EQ(slider.GetRangeMin(), 0);
    EXPECT_EQ(slider.GetRangeMax(), 255);
}

TEST_F(SliderCtrlTest, ATickIsDrawnUnderItsPosition)
{
    const QImage bare = Widget().grab().toImage();
    slider.SetTic(128);
    // Setting the same tick again must not store it twice.
    slider.SetTic(128);
    EXPECT_EQ(slider.GetTics(), std::vector<int>{128});
    const QImage ticked = Widget().grab().toImage();
    // Starts as an empty span; if no pixel differs, right stays -1 and the assertion below stops
    // the test.
    int left = bare.width(), right = -1;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            if (bare.pixel(x, y) != ticked.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "the tick changed the picture";
    EXPECT_LE(right - left, 2);
    // 128 of 255 is about half the range, so the mark belongs near the middle of the width.
    EXPECT_NEAR(left, bare.width() / 2, 8);
    slider.ClearTics();
    EXPECT_EQ(Widget().grab().toImage(), bare);
}

}  // namespace
