/*
 * Checks the scroll view's pixel conversion, scroll steps and instance count, the document
 * serials, the filling of resource strings and the creation of compatible bitmaps. Only the scroll
 * step and view count tests use the fixture with a main window.
 */
#include "ui/MyDocument.h"
#include "ui/MyScrollView.h"
#include "platform/StringTable.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/MemoryDC.h"

#include "ControlsFixture.h"

namespace {

struct PixelCase {
    int mirrored;
    double value;
    int x;
};

class ToPixelTest : public ::testing::TestWithParam<PixelCase> {};

// Scale 2, offset 10.5, mirrored about x = 100.
TEST_P(ToPixelTest, MirroredOrNot)
{
    CMyScrollView view;
    view.m_scaleX = 2;
    view.m_offsetX = 10.5;
    view.m_mirrored = GetParam().mirrored;
    view.m_mirrorExtent = 100;
    EXPECT_EQ(view.ToPixelX(GetParam().value), GetParam().x) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, ToPixelTest,
                         ::testing::Values(PixelCase{1, 100, 11}, PixelCase{1, 0, 211}, PixelCase{0, 0, 11},
                                           PixelCase{0, 1, 13}, PixelCase{0, -6.6, -2}));

TEST(ToPixel, HalfRoundsUpNegativesTruncateTowardZero)
{
    CMyScrollView view;
    view.m_scaleY = 1;
    view.m_offsetY = 0;
    EXPECT_EQ(view.ToPixelY(2.5), 3);
    EXPECT_EQ(view.ToPixelY(-2.7), -2);
    // Mirroring applies to x only, so y keeps its result.
    view.m_mirrored = 1;
    EXPECT_EQ(view.ToPixelY(2.5), 3);
}

using DocViewBasesTest = ControlsTest;

TEST_F(DocViewBasesTest, ScrollPagesAndLinesFollowTheMainWindow)
{
    main.GetWidget()->resize(1000, 700);
    CRect client;
    main.GetClientRect(client);
    // The expected steps depend on this client size: a page is half of it and a line a fifteenth,
    // cut to whole pixels, as 1000 / 15 = 66 and 700 / 15 = 46.
    ASSERT_EQ(client.Width(), 1000);
    ASSERT_EQ(client.Height(), 700);
    CMyScrollView view;
    view.SetScrollExtent(MM_TEXT, CSize{5000, 4000});
    EXPECT_EQ(view.GetPageSize(), (CSize{500, 350}));
    EXPECT_EQ(view.GetLineSize(), (CSize{66, 46}));
    EXPECT_EQ(view.GetTotalSize(), (CSize{5000, 4000}));
}

TEST_F(DocViewBasesTest, ViewsAreCounted)
{
    // Compared with the count at the start, so views alive elsewhere do not matter.
    const int before = CMyScrollView::LiveViews();
    {
        CMyScrollView one;
        CMyScrollView two;
        EXPECT_EQ(CMyScrollView::LiveViews(), before + 2);
    }
    EXPECT_EQ(CMyScrollView::LiveViews(), before);
}

TEST(MyDocument, SerialsAreNeverReused)
{
    auto first = std::make_unique<CMyDocument>();
    const int serial = first->GetSerial();
    // The first document is gone before the second is made, and its serial is still not given out
    // again.
    first.reset();
    CMyDocument second;
    EXPECT_EQ(second.GetSerial(), serial + 1);
}

TEST(FormatResString, FillsTheTextsOfTheIds)
{
    // The inserted "100% copy" contains a percent sign that must come through as text and not be
    // read as a format directive.
    const StringRow rows[] = {{64321, "Select %s for %s, then press 'Enter' or 'Esc' to cancel the action...."},
                              {64990, "objects"},
                              {64991, "100% copy"},
                              {64992, "Remove %s"}};
    RegisterStrings(rows, std::size(rows));
    EXPECT_EQ(FormatResString2(64321, 64990, 64991),
              "Select objects for 100% copy, then press 'Enter' or 'Esc' to cancel the action....");
    EXPECT_EQ(FormatResString(64992, 64991), "Remove 100% copy");
}

TEST(CompatibleDib, TakesTheSurfaceDepth)
{
    CBitmap target(4, 4, 16);
    CMemoryDC dc(target);
    CBitmap made;
    ASSERT_TRUE(CreateCompatibleDib(made, dc, 30, 20));
    EXPECT_EQ(made.GetWidth(), 30);
    EXPECT_EQ(made.GetBitsPerPixel(), dc.GetDeviceCaps(BITSPIXEL));
    // A width of 0 makes the call fail and return false.
    EXPECT_FALSE(CreateCompatibleDib(made, dc, 0, 20));
}

}  // namespace
