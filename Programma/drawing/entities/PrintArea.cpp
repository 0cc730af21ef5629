/*
 * Computes how many overlapping sheets cover a rectangle and where their grid starts. Setup stores
 * the area as a rectangle with the page data, and the other methods derive their results from
 * those fields on each call. CheckTiling and the page counts share one calculation in doubles, so
 * an oversized count is recognised before it is narrowed to int. The centred margins are built on
 * the counts and steps.
 */
#include "drawing/entities/PrintArea.h"

#include <algorithm>
#include <cmath>

namespace {

// A page count is rounded up unless the area is short of the next page by
// less than a hundredth of a step.
constexpr double kPageRoundUp = 0.99;

// In doubles, so that a count no int holds is still seen.
double PageCount(double extent, double page, double overlap)
{
    if (!(page > overlap) || !std::isfinite(extent) || !std::isfinite(page) || !std::isfinite(overlap))
        return 1.0;
    // With page 210 and overlap 10 the step is 200: an extent of 820 gives 4.05 + 0.99, so 5
    // pages, while 811 gives 4.005 + 0.99, so 4, leaving the last unit uncovered.
    const double n = std::trunc((extent - overlap) / (page - overlap) + kPageRoundUp);
    return n <= 0.0 ? 1.0 : n;
}

int CountPages(double extent, double page, double overlap)
{
    // Capping at 10001 before the cast keeps the conversion to int in range and still shows that
    // the limit was passed.
    return int(std::min(PageCount(extent, page, overlap), CPrintArea::kMaxPages + 1.0));
}

bool OverlapFits(double page, double overlap)
{
    return page > overlap && overlap >= 0.0 && std::isfinite(page) && std::isfinite(overlap);
}

} // namespace

void CPrintArea::Setup(double centreX, double centreY, double width, double height, double pageWidth,
                       double pageHeight, bool xFeed, double overlapX, double overlapY, bool fanfold,
                       bool centred, double marginX, double marginY)
{
    m_rect.left = centreX - width / 2.0;
    m_rect.right = centreX + width / 2.0;
    m_rect.bottom = centreY - height / 2.0;
    m_rect.top = centreY + height / 2.0;
    m_pageWidth = pageWidth;
    m_pageHeight = pageHeight;
    m_xFeed = xFeed;
    m_overlapX = overlapX;
    m_overlapY = overlapY;
    m_fanfold = fanfold;
    m_centred = centred;
    m_marginX = marginX;
    m_marginY = marginY;
    // Runs after the overlaps are stored, because it overrides the one along the feed; the step
    // there becomes the whole page.
    if (m_fanfold) {
        if (m_xFeed)
            m_overlapX = 0.0;
        else
            m_overlapY = 0.0;
    }
}

CPrintArea::Fault CPrintArea::CheckTiling() const
{
    if (!OverlapFits(m_pageWidth, m_overlapX) || !OverlapFits(m_pageHeight, m_overlapY))
        return Fault::Overlap;
    // An area with no place on paper (a damaged file's) is not one page.
    for (const double side : {m_rect.left, m_rect.right, m_rect.bottom, m_rect.top})
        if (!std::isfinite(side))
            return Fault::Overlap;
    // The limit applies to the product: 200 by 60 pages are 12000 and refused, though either count
    // alone would pass.
    const double pages = PageCount(m_rect.Width(), m_pageWidth, m_overlapX) *
                         PageCount(m_rect.Height(), m_pageHeight, m_overlapY);
    return pages > kMaxPages ? Fault::TooManyPages : Fault::None;
}

int CPrintArea::CountPagesX() const
{
    return CountPages(m_rect.Width(), m_pageWidth, m_overlapX);
}

int CPrintArea::CountPagesY() const
{
    return CountPages(m_rect.Height(), m_pageHeight, m_overlapY);
}

double CPrintArea::GetMarginX() const
{
    if (!m_centred)
        return m_marginX;
    // The grid spans one step per page plus a final overlap. Five pages of 210 overlapping by 10
    // span 1010, so an area 1000 wide gets a margin of -5.
    return (m_rect.Width() - (GetStepX() * CountPagesX() + m_overlapX)) / 2.0;
}

double CPrintArea::GetMarginY() const
{
    if (!m_centred)
        return m_marginY;
    return (m_rect.Height() - (GetStepY() * CountPagesY() + m_overlapY)) / 2.0;
}
