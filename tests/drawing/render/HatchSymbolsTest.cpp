/*
 * Draws hatched regions and single symbol tiles into a bitmap and then reads pixels back to see
 * where the symbols landed. A pattern goes into the surface's table, the drawing context finds it
 * there through the region's hatch style, and DrawEntity clips the result to the region. Symbols
 * come either from a grid of their own or from the line type of a hatch line. The last two tests
 * go beneath this, to CSymbolTile, which renders a symbol once and stamps it, and to the cache
 * that keeps such tiles for a drawing.
 */
#include "drawing/render/EntityDrawing.h"
#include "drawing/render/HatchSymbols.h"
#include "drawing/render/SymbolTile.h"

#include "RegionShapes.h"
#include "RenderFixture.h"

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/Symbol.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr COLORREF kRed = RgbColor(255, 0, 0);

// A plus sign one unit across, its base point in the middle.
CSymbol Plus()
{
    // The arms reach 0.5 from the base point, which is 4 pixels at the scale of HatchSurface; the
    // probes below depend on that.
    CSymbol symbol;
    symbol.m_name = "Plus";
    symbol.GetCurves().AddNew()->SetLine(CPoint2D(-0.5, 0), CPoint2D(0.5, 0), CTLXCurve::kLine);
    symbol.GetCurves().AddNew()->SetLine(CPoint2D(0, -0.5), CPoint2D(0, 0.5), CTLXCurve::kLine);
    return symbol;
}

// (-10,-10)-(10,10) less (-3,-3)-(3,3), hatched with pattern 0, no outline.
void HatchedRing(CTLXCurve& region)
{
    SquareRing(region, -10, 20, -3, 6);
    // Differs from the symbols' own colour 1, so red pixels show that the pattern's colour was
    // used and not the region's.
    region.SetColor(3);
    region.SetHatchStyle(0);
    // Without this the outline would add ink of its own and upset the counts and the ink box.
    region.SetRegionHatchVisible(false);
}

// Eight pixels per unit, the origin in the middle of 200 x 200.
struct HatchSurface : RenderSurface
{
    explicit HatchSurface(const CHatchPattern& pattern) : RenderSurface(200, 200)
    {
        view.scaleX = 8.0;
        view.scaleY = -8.0;
        // 200 pixels at 8 per unit show 25 units, so the view starts 12.5 left of the origin; y is
        // turned over by its negative scale and starts at the top, at +12.5.
        view.offsetX = -12.5;
        view.offsetY = 12.5;
        // The first pattern added gets index 0, the style HatchedRing asks for.
        table.Add(pattern);
        context.ChangeResources().hatchPatterns = &table;
    }
    bool Inked(double x, double y) { return At(X(x), Y(y)) != kWhite; }

    CHatchPatternTable table;
};

// The skew is an angle in radians, and each row shifts by its tangent times the row spacing.
CHatchPattern GridPattern(double skewAngle)
{
    CHatchPattern pattern;
    pattern.m_name = "Pluses";
    CHatchSymbol* grid = pattern.m_symbols.AddNew();
    grid->m_symbol = Plus();
    grid->m_color = 1;
    grid->m_spacing = 4.0;
    grid->m_rowSpacing = 4.0;
    grid->m_skewAngle = skewAngle;
    return pattern;
}

// Symbols are looked for at multiples of 4 around the hole, and bare paper is expected half a
// spacing away from them on both axes.
TEST(HatchSymbolGrid, SymbolsSitOnTheGridInsideTheRegionOnly)
{
    HatchSurface s(GridPattern(0.0));
    CTLXCurve region(1);
    HatchedRing(region);
    DrawEntity(s.context, region);
    KeepPicture(s.Pixels(), "hatch_symbol_grid");
    for (double x : {-8.0, -4.0, 4.0, 8.0})
        for (double y : {-8.0, -4.0, 4.0, 8.0}) {
            EXPECT_EQ(s.At(s.X(x), s.Y(y)), kRed) << x << ", " << y;
            EXPECT_EQ(s.At(s.X(x + 2), s.Y(y + 2)), kWhite) << "between, " << x << ", " << y;
        }
    // None in the hole, none beyond the outline though the grid runs on.
    for (int y = s.Y(2.9); y <= s.Y(-2.9); ++y)
        for (int x = s.X(-2.9); x <= s.X(2.9); ++x)
            ASSERT_EQ(s.At(x, y), kWhite) << x << ", " << y;
    // The next grid positions beyond 8 are at 12, outside the outline at 10, so ink past the edge
    // would mean that the grid was not clipped.
    const InkBox ink = FindInk(s.Pixels(), kWhite);
    EXPECT_GE(ink.left, s.X(-10));
    EXPECT_LE(ink.right, s.X(10));
    EXPECT_EQ(CountColor(s.Pixels(), kRed), ink.count);
}

TEST(HatchSymbolGrid, SkewShiftsEachRowAlong)
{
    // tan(skew) x 4 = 2: the row at y = 4 starts half a spacing along.
    HatchSurface s(GridPattern(std::atan(0.5)));
    CTLXCurve region(1);
    HatchedRing(region);
    DrawEntity(s.context, region);
    EXPECT_TRUE(s.Inked(-8, 0));
    EXPECT_FALSE(s.Inked(-6, 0));
    EXPECT_TRUE(s.Inked(-6, 4));
    EXPECT_FALSE(s.Inked(-8, 4));
    // Two rows up the shift is 2 * 2 = 4, a whole spacing, so the symbols line up with row 0
    // again.
    EXPECT_TRUE(s.Inked(-8, 8));
}

TEST(HatchSymbolGrid, UnnamedOrUnusableGridsDrawNothing)
{
    CHatchPattern unnamed = GridPattern(0.0);
    // The empty name alone disables the grid; the symbol still has its two lines.
    unnamed.m_symbols.GetAt(0)->m_symbol.m_name = "";
    HatchSurface s(unnamed);
    CTLXCurve region(1);
    HatchedRing(region);
    DrawEntity(s.context, region);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);

    // Scales that would ask for millions of symbols or none at all.
    for (const double scale : {0.0, 1e-12, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        HatchSurface t(GridPattern(0.0));
        CTLXCurve big(1);
        HatchedRing(big);
        big.SetHatchScale(scale);
        DrawEntity(t.context, big);
        // Holds for an empty picture as well as for one with red ink only; what it rules out is a
        // stray colour. That the loop finishes at all is part of the test, given how many symbols
        // a tiny scale would call for.
        EXPECT_EQ(CountColor(t.Pixels(), kRed), FindInk(t.Pixels(), kWhite).count) << scale;
    }
}

TEST(HatchLineSymbols, SymbolsRideTheFamilyLines)
{
    CHatchPattern pattern;
    pattern.m_name = "Railway";
    CHatchLine* line = pattern.m_lines.AddNew();
    line->m_spacing = 4.0;
    line->m_color = 1;
    auto entry = std::make_unique<CLineTypeSymbol>();
    entry->m_symbol = Plus();
    entry->m_spacing = 4.0;
    line->m_lineType.m_symbols.Add(std::move(entry));
    // Runs after the entry is added, so that the computed length can take the symbol into account.
    line->m_lineType.ComputePatternLength();
    HatchSurface s(pattern);
    CTLXCurve region(1);
    HatchedRing(region);
    DrawEntity(s.context, region);
    KeepPicture(s.Pixels(), "hatch_line_symbols");
    // The upright bars of the pluses, just above each line, every 4 units.
    for (double x : {-8.0, -4.0, 0.0, 4.0, 8.0}) {
        // At y = 8.3 the probe is clear of the line at y = 8 but still within the upright bar,
        // which ends at 8.5, so the ink must come from the symbol.
        EXPECT_TRUE(s.Inked(x, 8.3)) << x;
        EXPECT_FALSE(s.Inked(x + 2, 8.3)) << x;
    }
    EXPECT_TRUE(s.Inked(-8, -4.3));
    // Lies in the hole, and between two lines as well.
    EXPECT_FALSE(s.Inked(0, 2.0));
    EXPECT_EQ(CountColor(s.Pixels(), kRed), FindInk(s.Pixels(), kWhite).count);
}

// Big tiles are drawn halved and stretched back, wide stamps go in pieces;
// neither leaves a seam in the symbol or shows the key colour.
TEST(SymbolTile, LargeTilesHalveAndStampInPieces)
{
    CSymbol bar;
    bar.m_name = "Bar";
    bar.GetCurves().AddNew()->SetLine(CPoint2D(-5, 0), CPoint2D(5, 0), CTLXCurve::kLine);
    for (const double size : {80.0, 1300.0, 2000.0}) {
        RenderSurface s(200, 200);
        CSymbolTile tile;
        ASSERT_TRUE(tile.Render(s.context, bar, size, 0.0, kRed, 1)) << size;
        const int expectedFactor = size > 1000 ? 4 : 1;
        EXPECT_EQ(tile.GetFactor(), expectedFactor) << size;
        // Pixels of the key colour stand for the empty part of the tile, so a palette colour equal
        // to it would drop out of the symbol.
        EXPECT_FALSE(s.palette.ContainsColor(tile.GetKey()));
        tile.Stamp(*s.dc, 100, 100);
        // Stops 2 pixels short of the bar's end, where rounding could decide: 80 gives 38. For
        // 1300 the 648 is cut to 99, so that x stays within 1 to 199.
        const int reach = std::min(99, int(size / 2) - 2);
        for (int x = 100 - reach; x <= 100 + reach; ++x)
            ASSERT_EQ(s.At(x, 100), kRed) << size << " at " << x;
        EXPECT_EQ(CountColor(s.Pixels(), kRed), FindInk(s.Pixels(), kWhite).count) << size;
        // 40 pixels above the bar the paper shows through, so a stamp does not paint its
        // background.
        EXPECT_EQ(s.At(100, 60), kWhite);
    }
    CSymbolTile none;
    RenderSurface s;
    EXPECT_FALSE(none.Render(s.context, bar, 0.5, 0.0, kRed, 1));
    EXPECT_FALSE(none.Render(s.context, bar, std::numeric_limits<double>::infinity(), 0.0, kRed, 1));
    // Stamping after a failed Render draws nothing, so callers need not check first.
    none.Stamp(*s.dc, 10, 10);
    EXPECT_EQ(FindInk(s.Pixels(), kWhite).count, 0);
}

// One drawing renders a tile once for every region hatched alike.
TEST(SymbolTile, TilesAreKeptForTheDrawing)
{
    // Equal symbol, size, angle and colour give the very same tile, while another colour gives a
    // separate one.
    RenderSurface s;
    const CSymbol plus = Plus();
    CSymbolTileCache& tiles = s.context.GetSymbolTiles();
    CSymbolTile* red = tiles.Find(s.context, plus, 12.0, 0.0, kRed, 1);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(tiles.Find(s.context, plus, 12.0, 0.0, kRed, 1), red);
    CSymbolTile* blue = tiles.Find(s.context, plus, 12.0, 0.0, RgbColor(0, 0, 255), 1);
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(blue, red);
    EXPECT_EQ(tiles.Find(s.context, plus, 0.2, 0.0, kRed, 1), nullptr);
    // Asked twice on purpose: a size too small to render must give null again and not a half-made
    // entry from the first attempt.
    EXPECT_EQ(tiles.Find(s.context, plus, 0.2, 0.0, kRed, 1), nullptr);
    // A few at a time: after many others the first is rendered again.
    for (int size = 20; size < 40; ++size)
        ASSERT_NE(tiles.Find(s.context, plus, size, 0.0, kRed, 1), nullptr);
    // Not compared with the earlier pointer, as that tile may have been dropped for the twenty
    // sizes in between. A pointer from Find should therefore be used at once and not kept across
    // many further calls.
    CSymbolTile* again = tiles.Find(s.context, plus, 12.0, 0.0, kRed, 1);
    ASSERT_NE(again, nullptr);
    again->Stamp(*s.dc, 100, 80);
    EXPECT_EQ(s.At(100, 80), kRed);
}

}  // namespace
