/*
 * Wraps ordinary push buttons in an icon button and checks where the icon is painted, how clicks,
 * focus and tool tips behave, and what happens when the icon is missing. Each test first places a
 * Qt button on a shared parent and then subclasses it, in the way a dialog's existing button is
 * taken over. The icon is a plain blue square, so its position can be read from the grabbed image.
 */
#include "ui/IconButton.h"
#include "platform/widgets/ToolTipTestSupport.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// A 16 x 16 blue square (tests/ui/bitmaps).
constexpr UINT kBlueIcon = 9104;

// The columns the icon covers.
std::pair<int, int> IconColumns(const QImage& image)
{
    // The bounds start reversed, so an image without any blue returns left greater than right
    // instead of a false position.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(0, 0, 255)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

class IconButtonTest : public WidgetTest {
protected:
    void SetUp() override
    {
        parent.CreateChild(nullptr, 0, CRect{0, 0, 300, 100});
        parent.GetWidget()->show();
    }

    QPushButton* AddButton(const char* caption, int width = 80)
    {
        auto* button = new QPushButton(QString::fromUtf8(caption), parent.GetWidget());
        // The count is read before the new button is added, so the first one sits at y 10 and the
        // next at 50, without overlapping.
        button->setGeometry(10, 10 + 40 * int(placed.size()), width, 30);
        button->show();
        placed.push_back(std::make_unique<CWnd>());
        placed.back()->Attach(button, false);
        return button;
    }

    static QImage Shot(QWidget* button) { return button->grab().toImage(); }

    CWnd parent;
    // The pointers keep each wrapper at a fixed address while the vector grows. Declared after the
    // parent, the wrappers are destroyed before it.
    std::vector<std::unique_ptr<CWnd>> placed;
};

TEST_F(IconButtonTest, IconWithoutCaptionIsCentred)
{
    AddButton("");
    CIconButton button;
    ASSERT_TRUE(button.SubclassWindow(*placed.back()));
    ASSERT_TRUE(button.SetIcon(kBlueIcon));
    button.SetFlat(false);
    // The button is 80 wide and the icon 16: (80 - 16) / 2 = 32, so the icon covers columns 32 to
    // 47.
    EXPECT_EQ(IconColumns(Shot(button.GetWidget())), std::make_pair(32, 47));
}

TEST_F(IconButtonTest, IconBesideALongCaptionNeverStartsLeftOfTwo)
{
    AddButton("A caption far too long for the button that holds it", 60);
    CIconButton button;
    button.SubclassWindow(*placed.back());
    button.SetIcon(kBlueIcon);
    button.SetFlat(false);
    // The caption is wider than the 60 pixels of the button, so centring it would push the icon
    // off the left edge; the position is held at 2.
    EXPECT_EQ(IconColumns(Shot(button.GetWidget())).first, 2);

    AddButton("Open", 120);
    CIconButton shortCaption;
    shortCaption.SubclassWindow(*placed.back());
    shortCaption.SetIcon(kBlueIcon);
    const auto [left, right] = IconColumns(Shot(shortCaption.GetWidget()));
    EXPECT_GT(left, 2);
    // 60 is the middle of the 120 pixel button.
    EXPECT_LT(right, 60);  // left of the centred caption
}

TEST_F(IconButtonTest, DoubleClickGivesTwoClicks)
{
    QPushButton* widget = AddButton("Go");
    CIconButton button;
    button.SubclassWindow(*placed.back());
    int clicks = 0;
    QObject::connect(widget, &QPushButton::clicked, [&] { ++clicks; });
    // Press, release, the double-click's second press, release.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 15));
    QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(20, 15));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(20, 15));
    // The second press arrives as a double-click event and must still count as a press, or only
    // one click would be heard.
    EXPECT_EQ(clicks, 2);
}

TEST_F(IconButtonTest, DisablingTheFocusedButtonMovesTheFocusOn)
{
    QPushButton* first = AddButton("First");
    CIconButton button;
    button.SubclassWindow(*placed.back());
    QPushButton* second = AddButton("Second");
    // hasFocus is true only inside the active window, so the parent is activated before the focus
    // is set.
    QApplication::setActiveWindow(parent.GetWidget());
    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    button.EnableWindow(false);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(IconButtonTest, ShowsNoTipEvenWhereItsDialogGaveTheButtonOne)
{
    QPushButton* widget = AddButton("Open");
    widget->setToolTip(QStringLiteral("Opens the project"));
    // Showing the tip once before subclassing proves that the helper can see it, so the empty
    // answer below is the icon button's doing.
    ASSERT_EQ(ToolTipAfterRestingOn(*widget, QPoint(40, 15)), QStringLiteral("Opens the project"));
    CIconButton button;
    button.SubclassWindow(*placed.back());
    button.SetIcon(kBlueIcon);
    EXPECT_EQ(ToolTipAfterRestingOn(*widget, QPoint(40, 15)), QString());
}

TEST_F(IconButtonTest, MissingIconLeavesACaptionButton)
{
    AddButton("Save");
    CIconButton button;
    button.SubclassWindow(*placed.back());
    // No icon is found under this number; the call reports that and the button can still be
    // painted.
    EXPECT_FALSE(button.SetIcon(9999));
    EXPECT_FALSE(Shot(button.GetWidget()).isNull());
}

}  // namespace
