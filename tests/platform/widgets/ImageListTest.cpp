#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"
#include "platform/widgets/ImageList.h"

#include "WidgetTestSupport.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <vector>

namespace {

using ImageListTest = WidgetTest;

constexpr COLORREF kMask = RgbColor(255, 0, 255);

// Pixel (x, y) of a w x h picture: red x * 20, green y * 40, blue 90; with
// alpha 128 where asked.
CBitmap Pattern(int w, int h, bool halfTransparent)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            pixels.push_back((halfTransparent ? 0x80u : 0xFFu) << 24 | uint32_t(x * 20) << 16 | uint32_t(y * 40) << 8 | 90u);
    }
    return CBitmap::FromArgb(w, h, pixels.data());
}

// Every picture shows at the list's size: its own pixels where it reaches,
// the mask (transparent) beyond them.
TEST_F(ImageListTest, PicturesAreKeptCutOrPaddedToTheListsSize)
{
    struct Case {
        int w;
        int h;
        bool halfTransparent;
    };
    const Case cases[] = {{6, 4, false}, {3, 2, false}, {9, 7, false}, {6, 4, true}};
    for (const Case& c : cases) {
        CImageList images;
        images.Create(6, 4);
        const CBitmap source = Pattern(c.w, c.h, c.halfTransparent);
        ASSERT_EQ(images.Add(source, kMask), 0);
        const QImage shown = images.GetPixmap(0).toImage();
        ASSERT_EQ(shown.size(), QSize(6, 4));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                if (x >= c.w || y >= c.h) {
                    EXPECT_EQ(pixel.alpha(), 0) << c.w << "x" << c.h << " at " << x << "," << y;
                    continue;
                }
                EXPECT_EQ(pixel.alpha(), 255);
                if (!c.halfTransparent) {
                    EXPECT_EQ(pixel.red(), x * 20) << c.w << "x" << c.h << " at " << x << "," << y;
                    EXPECT_EQ(pixel.green(), y * 40);
                    EXPECT_EQ(pixel.blue(), 90);
                }
            }
        }
    }
}

TEST_F(ImageListTest, AListNeverCreatedTakesNoPicture)
{
    CImageList images;
    EXPECT_EQ(images.Add(Pattern(6, 4, false), kMask), -1);
    EXPECT_TRUE(images.IsEmpty());
}

// A deferred picture is drawn once, when it is first drawn or asked for, and
// fitted to the list's size like any other.
TEST_F(ImageListTest, ADeferredPictureIsDrawnOnceOnFirstNeed)
{
    CImageList images;
    images.Create(6, 4);
    int drawn = 0;
    const auto draw = [&drawn] {
        ++drawn;
        return Pattern(3, 2, false);
    };
    ASSERT_EQ(images.Add(Pattern(6, 4, false), kMask), 0);
    ASSERT_EQ(images.AddDeferred(draw, kMask), 1);
    EXPECT_EQ(images.GetImageCount(), 2);
    EXPECT_EQ(drawn, 0);
    const QImage shown = images.GetPixmap(1).toImage();
    EXPECT_EQ(drawn, 1);
    ASSERT_EQ(shown.size(), QSize(6, 4));
    EXPECT_EQ(shown.pixelColor(2, 1), QColor(40, 40, 90));
    EXPECT_EQ(shown.pixelColor(5, 3).alpha(), 0);
    images.GetPixmap(1);
    CBitmap target(6, 4);
    CMemoryDC dc(target);
    EXPECT_TRUE(images.Draw(dc, 1, CPoint{0, 0}));
    EXPECT_EQ(drawn, 1);

    CImageList never;
    EXPECT_EQ(never.AddDeferred(draw, kMask), -1);
}

}  // namespace
