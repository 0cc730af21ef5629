#pragma once

#include "core/BoundingBox.h"

// How a printing area larger than the paper is tiled into overlapping
// sheets: how many across and down, the step between them and where the
// grid starts. All lengths in one unit (drawing units for print areas).
class CPrintArea
{
public:
    // Centre and size of the area, the printable page, whether fanfold
    // paper runs along x, the overlaps, fanfold, centred and the grid
    // offsets used when not centred. Fanfold paper needs no overlap along
    // its feed.
    void Setup(double centreX, double centreY, double width, double height, double pageWidth,
               double pageHeight, bool xFeed, double overlapX, double overlapY, bool fanfold, bool centred,
               double marginX, double marginY);

    // What keeps an area from being tiled: an overlap not below its page
    // (or sizes or a place that are not numbers), or more pages than a print
    // can hold.
    enum class Fault { None, Overlap, TooManyPages };
    Fault CheckTiling() const;
    static constexpr double kMaxPages = 10000.0;

    // trunc((extent - overlap) / (page - overlap) + 0.99), at least 1; 1
    // for an area CheckTiling refuses by its overlap, at most kMaxPages + 1.
    int CountPagesX() const;
    int CountPagesY() const;
    double GetStepX() const { return m_pageWidth - m_overlapX; }
    double GetStepY() const { return m_pageHeight - m_overlapY; }
    // Centred: half of what the grid leaves of the area (negative when the
    // grid is larger); otherwise the stored offset.
    double GetMarginX() const;
    double GetMarginY() const;
    const CBoundingBox& GetRect() const { return m_rect; }
    double GetPageWidth() const { return m_pageWidth; }
    double GetPageHeight() const { return m_pageHeight; }
    double GetOverlapX() const { return m_overlapX; }
    double GetOverlapY() const { return m_overlapY; }

private:
    CBoundingBox m_rect;
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    bool m_xFeed = false;
    double m_overlapX = 0.0;
    double m_overlapY = 0.0;
    bool m_fanfold = false;
    bool m_centred = false;
    double m_marginX = 0.0;
    double m_marginY = 0.0;
};
