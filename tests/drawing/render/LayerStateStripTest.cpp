/*
 * Paints a layer's state icons into bitmaps and compares them cell by cell. Cell cuts one square
 * out of the strip and Blank tells whether it holds anything but white, so most checks ask where
 * the picture changes, not what an icon looks like. The first test flips one layer flag at a time
 * against an unchanged layer; the second samples the colour swatch and the mark of the current
 * layer.
 */
#include "drawing/render/LayerStateStrip.h"

#include "RenderFixture.h"

#include "drawing/entities/TLXLayer.h"
#include "drawing/styles/ColorPalette.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The pixels of cell i, row by row.
std::vector<COLORREF> Cell(const CBitmap& strip, int i)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kLayerStateCell; ++y)
        for (int x = 0; x < kLayerStateCell; ++x)
            pixels.push_back(strip.GetPixel(i * kLayerStateCell + x, y));
    return pixels;
}

bool Blank(const std::vector<COLORREF>& cell)
{
    for (COLORREF c : cell)
        if (c != kWhite)
            return false;
    return true;
}

// Each state changes its own cell only, and shows something either way.
TEST(LayerStateStrip, EachStatePicturedInItsOwnCell)
{
    CColorPalette palette;
    struct Case
    {
        const char* name;
        int cell;
        std::function<void(CTLXLayer&)> clear;
    };
    // Each entry moves one flag away from its value in a new layer. Lock is set to 1 where the
    // others are cleared: writing the value a flag already has would leave both strips equal and
    // fail the EXPECT_NE below.
    const Case cases[] = {{"on", 0, [](CTLXLayer& l) { l.m_on = 0; }},
                          {"add", 1, [](CTLXLayer& l) { l.m_add = 0; }},
                          {"lock", 2, [](CTLXLayer& l) { l.m_lock = 1; }},
                          {"select", 3, [](CTLXLayer& l) { l.m_select = 0; }},
                          {"snap", 4, [](CTLXLayer& l) { l.m_snap = 0; }},
                          {"print", 5, [](CTLXLayer& l) { l.m_print = 0; }}};
    const CTLXLayer plain("A");
    const CBitmap base = DrawLayerStateIcons(plain, palette, false);
    ASSERT_EQ(base.GetWidth(), 160);
    ASSERT_EQ(base.GetHeight(), 20);
    KeepPicture(base, "layer_state_strip");
    for (const Case& c : cases) {
        CTLXLayer changed("A");
        c.clear(changed);
        const CBitmap other = DrawLayerStateIcons(changed, palette, false);
        EXPECT_FALSE(Blank(Cell(base, c.cell))) << c.name;
        EXPECT_FALSE(Blank(Cell(other, c.cell))) << c.name;
        EXPECT_NE(Cell(base, c.cell), Cell(other, c.cell)) << c.name;
        // A hidden layer can be neither picked nor snapped: those cells follow it.
        for (int i = 0; i < 8; ++i) {
            // This only permits cells 3 and 4 to differ for a hidden layer; the comparison with an
            // unpicked layer after the loop pins down what they show.
            const bool follows = i == c.cell || (c.cell == 0 && (i == 3 || i == 4));
            EXPECT_TRUE(follows || Cell(base, i) == Cell(other, i)) << c.name << " cell " << i;
        }
    }
    CTLXLayer hidden("A");
    hidden.m_on = 0;
    CTLXLayer unpicked("A");
    unpicked.m_select = 0;
    unpicked.m_snap = 0;
    const CBitmap hiddenStrip = DrawLayerStateIcons(hidden, palette, false);
    const CBitmap unpickedStrip = DrawLayerStateIcons(unpicked, palette, false);
    EXPECT_EQ(Cell(hiddenStrip, 3), Cell(unpickedStrip, 3));
    EXPECT_EQ(Cell(hiddenStrip, 4), Cell(unpickedStrip, 4));
}

TEST(LayerStateStrip, ColourSwatchAndCurrentMark)
{
    CColorPalette palette;
    CTLXLayer layer("Ribs");
    layer.m_color = 1;
    const CBitmap strip = DrawLayerStateIcons(layer, palette, false);
    // Cell 6 starts at x = 120, so the samples are its middle (130), the frame (123) and the
    // margin outside the frame (121).
    EXPECT_EQ(strip.GetPixel(6 * kLayerStateCell + 10, 10), palette.GetColor(1));
    EXPECT_EQ(strip.GetPixel(6 * kLayerStateCell + 3, 10), kBlack);  // the swatch's frame
    EXPECT_EQ(strip.GetPixel(6 * kLayerStateCell + 1, 10), kWhite);
    EXPECT_TRUE(Blank(Cell(strip, 7)));
    const CBitmap current = DrawLayerStateIcons(layer, palette, true);
    KeepPicture(current, "layer_state_strip_current");
    EXPECT_FALSE(Blank(Cell(current, 7)));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Cell(strip, i), Cell(current, i)) << i;
}

}  // namespace
