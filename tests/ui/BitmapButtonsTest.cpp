/*
 * Checks three kinds of bitmap button, mainly by what they paint. The tests lay a real push button
 * into a shown parent, attach the control under test, drive it with mouse events or state calls
 * and grab the widget into an image whose pixels they examine. Captions are drawn in red so that
 * IsInk can tell them from the greys of a button, and the image helpers turn that ink into runs
 * and boxes.
 */
#include "ui/GradientButton.h"
#include "ui/HoverButton.h"
#include "ui/MappedBitmapButton.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/ToolTipTestSupport.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// Test bitmaps (tests/ui/bitmaps): 9101 three 30-pixel frames red, green,
// blue; 9102 four 16-pixel images red, green, blue, yellow; 9103 a green
// square on the magenta key.
constexpr UINT kThreeFrames = 9101;
constexpr UINT kFourImages = 9102;
constexpr UINT kKeyedSquare = 9103;
constexpr UINT kMissing = 9999;

QRgb Rgb(int r, int g, int b) { return qRgb(r, g, b); }

// Pixels of the red caption.
bool IsInk(QRgb pixel) { return qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 80; }

// The ink's rows in each column, right to left: the caption's last marks.
struct InkRun {
    // Inclusive pixel bounds, so bottom - top is one less than the height.
    int left, right, top, bottom;
};
// Walks the columns from the right edge. Neighbouring columns with ink join into one run, and a
// column without ink closes it: ink in columns 9, 8 and 5 gives the runs 8-9 and 5-5, in that
// order.
std::vector<InkRun> InkRunsFromTheRight(const QImage& image)
{
    std::vector<InkRun> runs;
    bool inRun = false;
    for (int x = image.width() - 1; x >= 0; --x) {
        // Start values outside the image: bottom stays -1 in a column without ink, and the first
        // inked row replaces both.
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (IsInk(image.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (bottom < 0) {
            inRun = false;
            continue;
        }
        // A run opens with its rightmost column; further columns move its left edge and widen its
        // range of rows.
        if (!inRun)
            runs.push_back({x, x, top, bottom});
        InkRun& run = runs.back();
        run.left = x;
        run.top = std::min(run.top, top);
        run.bottom = std::max(run.bottom, bottom);
        inRun = true;
    }
    return runs;
}

// The caption ends in three dots on one line, short marks side by side.
bool EndsInEllipsis(const QImage& image)
{
    const std::vector<InkRun> runs = InkRunsFromTheRight(image);
    // Three dots and at least one letter before them.
    if (runs.size() < 4)
        return false;
    for (int i = 0; i < 3; ++i) {
        // A dot is at most three rows high, and the three must share their bottom row, which a
        // letter or a raised mark would not do.
        if (runs[size_t(i)].bottom - runs[size_t(i)].top > 2 || runs[size_t(i)].bottom != runs[0].bottom)
            return false;
    }
    // The run before the dots must be at least six rows high, so a longer row of dots does not
    // pass.
    return runs[3].bottom - runs[3].top > 4;
}

class BitmapButtonsTest : public WidgetTest {
protected:
    void SetUp() override
    {
        parent.CreateChild(nullptr, 0, CRect{0, 0, 200, 100});
        // A child widget stays invisible until its parent is shown.
        parent.GetWidget()->show();
    }

    // A dialog's push button at (10, 10), 80 x 30.
    QPushButton* AddButton(UINT id, const char* caption = "")
    {
        // The parent widget owns the button. The id is kept as a property, so that a test can name
        // the widget by number, as the calls of Create do.
        auto* button = new QPushButton(QString::fromUtf8(caption), parent.GetWidget());
        button->setProperty("ctrlId", id);
        button->setGeometry(10, 10, 80, 30);
        button->show();
        return button;
    }

    // Paints this widget alone in its present state, so buttons lying at the same place do not
    // hide one another.
    static QImage Shot(QWidget* button) { return button->grab().toImage(); }

    CWnd parent;
};

TEST_F(BitmapButtonsTest, CheckButtonTogglesOnlyWhenReleasedOverIt)
{
    CGradientButton button;
    button.Attach(AddButton(1200, "Endpoint"), false);
    button.SetButtonStyle(CGradientButton::kCheckStyle);
    QWidget* widget = button.GetWidget();
    // (40, 15) is the middle of the 80 x 30 button. The release at (150, 60) further down lies
    // outside it and must not toggle.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_TRUE(button.GetCheck());
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(40, 15));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_TRUE(button.GetCheck());
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_FALSE(button.GetCheck());

    button.SetCheck(true);
    // Leaving the check style clears the check, and a click in push style does not set it again.
    button.SetButtonStyle(CGradientButton::kPushStyle);
    EXPECT_FALSE(button.GetCheck());
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(40, 15));
    EXPECT_FALSE(button.GetCheck());
}

TEST_F(BitmapButtonsTest, CaptionTooLongForTheButtonEndsInAnEllipsis)
{
    struct Case {
        int layout;
        const char* caption;
        bool cut;
    };
    // The long wrapped caption has no blank to break at, so it must be cut too. The German one has
    // letters of two bytes in UTF-8, where a cut between the bytes would spoil a letter.
    const Case cases[] = {
        {CGradientButton::kCaptionLeft, "Endpoint snapping at every corner", true},
        {CGradientButton::kCaptionCentred, "Endpoint snapping at every corner", true},
        {CGradientButton::kCaptionWrapped, "Endpointsnappingateverycorner", true},
        {CGradientButton::kCaptionLeft, "Gr\u00f6\u00dfen\u00e4nderung \u00fcberall m\u00f6glich", true},
        {CGradientButton::kCaptionLeft, "Grid", false},
        {CGradientButton::kCaptionCentred, "Grid", false},
        {CGradientButton::kCaptionWrapped, "Grid", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QPushButton* widget = AddButton(1200, c.caption);
        CGradientButton button;
        button.Attach(widget, false);
        button.SetLayout(c.layout);
        button.SetTextColor(RgbColor(255, 0, 0));
        const QImage shot = Shot(widget);
        EXPECT_EQ(EndsInEllipsis(shot), c.cut);
        const std::vector<InkRun> runs = InkRunsFromTheRight(shot);
        ASSERT_FALSE(runs.empty());
        // The last of the 80 columns is 79, so the ink must end at 78 or before: the ellipsis is
        // not clipped by the edge.
        EXPECT_LT(runs.front().right, shot.width() - 1);
        // The next case puts its button at the same place. The widget goes before the control
        // attached to it, which leaves its scope just after.
        delete widget;
    }
}

// The bounding box of the pixels that pass the test; empty when none does.
template <typename Test>
QRect BoxOf(const QImage& image, Test test)
{
    // A null rectangle united with another gives that other one, so the first hit starts the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// One brightness for each colour, so that the blended pixels at the edges of letters can be ranked
// too.
int GrayOf(COLORREF color) { return qGray(GetRValue(color), GetGValue(color), GetBValue(color)); }

TEST_F(BitmapButtonsTest, DisabledCaptionIsGreyOverTheHighlightOnePixelDownRight)
{
    for (const int layout : {CGradientButton::kCaptionLeft, CGradientButton::kCaptionCentred,
                             CGradientButton::kCaptionWrapped}) {
        SCOPED_TRACE(layout);
        QPushButton* widget = AddButton(1200, "Grid");
        CGradientButton button;
        button.Attach(widget, false);
        button.SetLayout(layout);
        button.SetTextColor(RgbColor(255, 0, 0));
        // Disabled after the red was set, to show that the disabled look overrides the text
        // colour.
        widget->setEnabled(false);
        const QImage shot = Shot(widget);
        // Leaves out a rim of three pixels, where the button's edge could count as light or dark:
        // 80 x 30 becomes 74 x 24.
        const QRect inside = shot.rect().adjusted(3, 3, -3, -3);
        const int face = GrayOf(GetSysColor(COLOR_BTNFACE));
        const int grey = GrayOf(GetSysColor(COLOR_GRAYTEXT));
        const int highlight = GrayOf(GetSysColor(COLOR_BTNHIGHLIGHT));
        // The midpoints used below separate text and highlight only if the greys lie in this
        // order.
        ASSERT_LT(grey, face);
        ASSERT_GT(highlight, face);
        // Nearer the grey text, or the highlight, than the face.
        const QImage caption = shot.copy(inside);
        // With a face of 240 and a grey of 120, say, a pixel counts as dark below 180.
        const QRect dark = BoxOf(caption, [&](QRgb pixel) { return qGray(pixel) < (face + grey) / 2; });
        const QRect light = BoxOf(caption, [&](QRgb pixel) { return qGray(pixel) > (face + highlight) / 2; });
        EXPECT_TRUE(BoxOf(caption, IsInk).isEmpty());
        ASSERT_FALSE(dark.isEmpty());
        ASSERT_FALSE(light.isEmpty());
        // The highlight, moved by one pixel, sticks out at the right and the bottom. At the left
        // and the top the grey text may cover it, so only a bound is checked there.
        EXPECT_EQ(light.right(), dark.right() + 1);
        EXPECT_EQ(light.bottom(), dark.bottom() + 1);
        EXPECT_GE(light.left(), dark.left());
        EXPECT_GE(light.top(), dark.top());
        delete widget;
    }
}

TEST_F(BitmapButtonsTest, CentredCaptionTakesAllTheRoomRightOfTheBitmap)
{
    // The 16-pixel bitmap at x 5 ends at 21: the caption's room is 21 to 80.
    // A caption too long starts there; a short one is centred in it.
    struct Case {
        const char* caption;
        // A value of -1 leaves its check out. The short caption's middle is (21 + 80) / 2 = 50.5.
        double inkLeft, inkMiddle;
    };
    const Case cases[] = {
        {"Endpoint snapping at every corner", 22, -1},
        {"Grid", -1, (21 + 80) / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QPushButton* widget = AddButton(1200, c.caption);
        CGradientButton button;
        button.Attach(widget, false);
        button.SetLayout(CGradientButton::kCaptionCentred);
        button.SetBitmap(kKeyedSquare, RgbColor(255, 0, 255));
        button.SetTextColor(RgbColor(255, 0, 0));
        const QRect ink = BoxOf(Shot(widget), IsInk);
        ASSERT_FALSE(ink.isEmpty());
        if (c.inkLeft >= 0) {
            // A letter need not fill the first column of its room, so 21 to 23 pass.
            EXPECT_NEAR(ink.left(), c.inkLeft, 1.0);
        }
        if (c.inkMiddle >= 0) {
            // ink.right() is the last inked column, so + 1 gives the outer edge: the columns 40 to
            // 60 have their middle at 50.5.
            EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, c.inkMiddle, 1.5);
        }
        delete widget;
    }
}

TEST_F(BitmapButtonsTest, BitmapIsDrawnWithItsKeyColourLeftOut)
{
    CGradientButton button;
    button.Attach(AddButton(1200), false);
    // Without a caption the bitmap goes to the middle: (80 - 16) / 2 = 32 across and (30 - 16) / 2
    // = 7 down.
    button.SetLayout(CGradientButton::kNoCaption);
    button.SetBitmap(kKeyedSquare, RgbColor(255, 0, 255));
    const QImage shot = Shot(button.GetWidget());
    // Centred 16 x 16 at (32, 7): the square in the middle, the key nowhere.
    EXPECT_EQ(shot.pixel(40, 15), Rgb(0, 128, 0));
    // The whole button is scanned, as a stray key pixel could lie anywhere.
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_NE(shot.pixel(x, y), Rgb(255, 0, 255)) << x << "," << y;
    }
}

TEST_F(BitmapButtonsTest, DisabledBitmapIsEmbossedInShadowOverTheHighlight)
{
    CGradientButton button;
    button.Attach(AddButton(1200), false);
    button.SetLayout(CGradientButton::kNoCaption);
    button.SetBitmap(kKeyedSquare, RgbColor(255, 0, 255));
    button.GetWidget()->setEnabled(false);
    const QImage shot = Shot(button.GetWidget());
    // COLORREF has red in its lowest byte and QRgb has blue there, so the channels are taken apart
    // and joined anew.
    const auto rgb = [](COLORREF color) { return Rgb(GetRValue(color), GetGValue(color), GetBValue(color)); };
    // The green band, (36, 7) to (43, 22), in the shadow colour; the
    // highlight shows one pixel further right and down.
    EXPECT_EQ(shot.pixel(40, 15), rgb(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(shot.pixel(43, 22), rgb(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(shot.pixel(44, 15), rgb(GetSysColor(COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(shot.pixel(40, 23), rgb(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // Left of the band the face is untouched, as the highlight moves to the right.
    EXPECT_EQ(shot.pixel(35, 15), rgb(GetSysColor(COLOR_BTNFACE)));
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // Neither the key nor the bitmap's own green may remain in the embossed picture.
            ASSERT_NE(shot.pixel(x, y), Rgb(255, 0, 255)) << x << "," << y;
            ASSERT_NE(shot.pixel(x, y), Rgb(0, 128, 0)) << x << "," << y;
        }
    }
}

TEST_F(BitmapButtonsTest, HoverButtonIsOneFrameWideAndShowsTheFrameOfItsState)
{
    CHoverButton button;
    button.Attach(AddButton(1201), false);
    ASSERT_TRUE(button.LoadBitmaps(kThreeFrames));
    QWidget* widget = button.GetWidget();
    // Loading shrinks the 80 x 30 button to one frame and keeps its corner at (10, 10).
    EXPECT_EQ(widget->geometry(), QRect(10, 10, 30, 20));
    EXPECT_EQ(Shot(widget).pixel(15, 10), Rgb(255, 0, 0));
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(15, 10));
    EXPECT_EQ(Shot(widget).pixel(15, 10), Rgb(0, 255, 0));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(15, 10));
    // The third frame is reached by this call alone, with no mouse event.
    button.SetHighlight(true);
    EXPECT_EQ(Shot(widget).pixel(15, 10), Rgb(0, 0, 255));
}

TEST_F(BitmapButtonsTest, HoverButtonShowsItsTipUnderThePointerOnlyWhileActive)
{
    CHoverButton button;
    button.Attach(AddButton(1201), false);
    button.LoadBitmaps(kThreeFrames);
    QWidget* widget = button.GetWidget();
    EXPECT_EQ(ToolTipAfterRestingOn(*widget, QPoint(15, 10)), QString());
    button.SetToolTipText("Zoom in");
    EXPECT_EQ(ToolTipAfterRestingOn(*widget, QPoint(15, 10)), QStringLiteral("Zoom in"));
    button.SetToolTipText("Zoom out");
    EXPECT_EQ(ToolTipAfterRestingOn(*widget, QPoint(15, 10)), QStringLiteral("Zoom out"));
    // The text is given again; the false alone turns the tip off.
    button.SetToolTipText("Zoom out", false);
    EXPECT_EQ(ToolTipAfterRestingOn(*widget, QPoint(15, 10)), QString());
    // Far longer than a usual tip, to show that the text is not cut to a fixed length.
    button.SetToolTipText(std::string(10000, 'z').c_str());
    EXPECT_EQ(ToolTipAfterRestingOn(*widget, QPoint(15, 10)).size(), 10000);
}

TEST_F(BitmapButtonsTest, MappedButtonCutsFourImagesAndShowsTheOneOfItsState)
{
    // Create looks for a child of the parent with this id, so the button has to be there first.
    AddButton(1202);
    CMappedBitmapButton button;
    ASSERT_TRUE(button.Create(1202, &parent, kFourImages));
    EXPECT_EQ(button.GetImageCount(), 4);
    QWidget* widget = button.GetWidget();
    EXPECT_EQ(widget->size(), QSize(16, 16));
    EXPECT_EQ(Shot(widget).pixel(8, 8), Rgb(255, 0, 0));
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Shot(widget).pixel(8, 8), Rgb(0, 255, 0));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(8, 8));
    // Red, green and yellow, the first, second and fourth images, belong to the resting, pressed
    // and disabled states.
    widget->setEnabled(false);
    EXPECT_EQ(Shot(widget).pixel(8, 8), Rgb(255, 255, 0));
}

TEST_F(BitmapButtonsTest, MissingBitmapsLeaveWorkingButtons)
{
    CGradientButton gradient;
    gradient.Attach(AddButton(1200, "Grid"), false);
    gradient.SetBitmap(kMissing, RgbColor(255, 0, 255));
    EXPECT_FALSE(Shot(gradient.GetWidget()).isNull());

    CHoverButton hover;
    hover.Attach(AddButton(1201), false);
    EXPECT_FALSE(hover.LoadBitmaps(kMissing));
    // With no frame to take a size from, the button keeps the one AddButton gave it.
    EXPECT_EQ(hover.GetWidget()->size(), QSize(80, 30));
    EXPECT_FALSE(Shot(hover.GetWidget()).isNull());

    AddButton(1202);
    CMappedBitmapButton mapped;
    // Create fails for want of the bitmap but must still have attached, as the grab below needs
    // the widget.
    EXPECT_FALSE(mapped.Create(1202, &parent, kMissing));
    EXPECT_EQ(mapped.GetImageCount(), 0);
    EXPECT_FALSE(Shot(mapped.GetWidget()).isNull());
    CMappedBitmapButton absent;
    // Here the bitmap exists, but no child has the id.
    EXPECT_FALSE(absent.Create(4242, &parent, kFourImages));
}

}  // namespace
