// What the print preview shows: the grid of pages, the zoom states a click
// walks through, the page buttons' states and the scroll codes.

#include "resources/PreviewGrid.h"

#include <gtest/gtest.h>

namespace {

// Each case sets its size on a new grid, so no page position carries over from one case to the
// next.
TEST(PreviewGridTest, AGridLargerThanTheDocumentShowsItsPagesOnly)
{
    // Last is true just in the rows where fewer pages are shown than the document has: 40 pages in
    // a 6 by 5 grid fill its 30 cells and leave 10 to go to, while 30 pages fill them exactly and
    // leave none.
    const struct {
        int pages, columns, rows, shown;
        bool last;
    } cases[] = {
        {4, 3, 3, 4, false}, {4, 1, 1, 1, true}, {4, 2, 1, 2, true}, {30, 6, 5, 30, false}, {40, 6, 5, 30, true},
    };
    for (const auto& c : cases) {
        CPreviewGrid grid(c.pages);
        grid.SetGrid(c.columns, c.rows);
        EXPECT_EQ(grid.CountShown(), c.shown) << c.pages << " " << c.columns << "x" << c.rows;
        EXPECT_EQ(grid.CanGoLast(), c.last) << c.pages << " " << c.columns << "x" << c.rows;
        // The grid still starts at page 1 here, so there is nothing before it at any size.
        EXPECT_FALSE(grid.CanGoFirst());
    }
}

TEST(PreviewGridTest, EightClicksOnAPageWalkTheZoomStatesBackToTheGrid)
{
    CPreviewGrid grid(6);
    grid.SetGrid(2, 2);
    // ClickPage takes a position among the pages shown, counted from 0, not a page number.
    // Position 1 on a grid starting at page 1 is page 2.
    grid.ClickPage(1);  // the second page shown
    EXPECT_EQ(grid.GetZoom(), 1);
    EXPECT_EQ(grid.GetFirstPage(), 2);
    EXPECT_EQ(grid.CountShown(), 1);
    // With one page shown, position 0 is the only one to click. The state goes up by one per
    // click, from 2 to 8.
    for (int click = 2; click <= 8; ++click) {
        grid.ClickPage(0);
        EXPECT_EQ(grid.GetZoom(), click);
    }
    EXPECT_FALSE(grid.CanZoomIn());
    grid.ClickPage(0);
    EXPECT_EQ(grid.GetZoom(), 0);
    EXPECT_EQ(grid.CountShown(), 4);
    // The page that was zoomed becomes the first of the grid: pages 2 to 5 fill the four cells and
    // still lie within the six pages.
    EXPECT_EQ(grid.GetFirstPage(), 2);

    // Back at the grid from the last page, the grid does not run past it.
    grid.LastPage();
    // 6 pages less 4 cells, plus 1, makes 3 the last first page that leaves no cell empty.
    EXPECT_EQ(grid.GetFirstPage(), 3);
    grid.ClickPage(3);  // page 6
    EXPECT_EQ(grid.GetFirstPage(), 6);
    for (int i = 0; i < 5; ++i)
        grid.ZoomIn();
    // The click gave state 1 and the five steps of ZoomIn add the rest.
    EXPECT_EQ(grid.GetZoom(), 6);
    grid.ZoomOneToOne();
    EXPECT_EQ(grid.GetZoom(), 0);
    // Page 6 was the one zoomed. Keeping it first would leave three cells empty, so the grid goes
    // back to 3.
    EXPECT_EQ(grid.GetFirstPage(), 3);
    EXPECT_FALSE(grid.CanGoLast());
}

TEST(PreviewGridTest, ScrollingMovesThroughThePagesWithinTheDocument)
{
    CPreviewGrid grid(25);
    using S = CPreviewGrid::Scroll;
    // The steps run in order on one grid, each from the page the step before left: line down goes
    // from 1 to 2, page down from 2 to 5. Thumb goes to the page given, with 99 held at 25.
    const struct {
        S code;
        int thumb;
        int first;
    } steps[] = {
        {S::LineUp, 0, 1},   {S::LineDown, 0, 2}, {S::PageDown, 0, 5}, {S::PageUp, 0, 2}, {S::Bottom, 0, 25},
        {S::LineDown, 0, 25}, {S::Top, 0, 1},     {S::Thumb, 12, 12},  {S::Thumb, 99, 25},
    };
    for (const auto& s : steps) {
        grid.VerticalScroll(s.code, s.thumb);
        EXPECT_EQ(grid.GetFirstPage(), s.first) << int(s.code);
    }
    grid.SetGrid(3, 3);
    // 25 pages less 9 cells, plus 1. The scroll above ended on page 25, so setting the grid has to
    // move the first page back as well.
    EXPECT_EQ(grid.ScrollRange(), 17);
    EXPECT_EQ(grid.GetFirstPage(), 17);  // the grid kept inside the document
    grid.VerticalScroll(S::LineDown);
    EXPECT_EQ(grid.GetFirstPage(), 17);
}

TEST(PreviewGridTest, PagesOfTheGridLieInsideTheirCellsWithTheirShape)
{
    CPreviewGrid grid(9);
    grid.SetGrid(3, 3);
    const int width = 900, height = 700;
    const auto rects = grid.Layout(width, height, 297, 210);
    ASSERT_EQ(rects.size(), 9u);
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& r = rects[i];
        EXPECT_EQ(r.page, int(i) + 1);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, width);
        EXPECT_LE(r.bottom, height);
        // Three pixels are taken off each side before the two are compared. The tolerance leaves
        // room for sides in whole pixels.
        EXPECT_NEAR(double(r.right - r.left - 3) / (r.bottom - r.top - 3), 297.0 / 210.0, 0.03) << i;
        // The first page of a row has no neighbour to its left. The page before it ends the row
        // above.
        if (i % 3) {
            EXPECT_LT(rects[i - 1].right, r.left) << i;
        }
        if (i >= 3) {
            EXPECT_LT(rects[i - 3].bottom, r.top) << i;
        }
    }
    // Zoomed, the page grows with each state.
    int previous = rects[0].right - rects[0].left;
    // Position 4 is the middle cell of the 3 by 3 grid, page 5.
    grid.ClickPage(4);
    // Each state is measured before the click that leaves it, so the eighth click, back to the
    // grid, comes after the last check.
    for (int state = 1; state <= 8; ++state) {
        const auto zoomed = grid.Layout(width, height, 297, 210);
        ASSERT_EQ(zoomed.size(), 1u);
        EXPECT_EQ(zoomed[0].page, 5);
        EXPECT_GT(zoomed[0].right - zoomed[0].left, previous) << state;
        previous = zoomed[0].right - zoomed[0].left;
        grid.ClickPage(0);
    }
}

}  // namespace
