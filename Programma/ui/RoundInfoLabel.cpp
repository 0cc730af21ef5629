/*
 * Draws a small box of text lines at (m_x, m_y), sized from its contents. GetRect and LinePosition
 * measure with the same font and the same step per line, so the text lands inside the outline that
 * Draw fills; a change to the spacing in one must be made in the other.
 */
#include "ui/RoundInfoLabel.h"

#include "platform/gui/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

// The corners are quarters of 7 × 7 ellipses.
constexpr double kCornerRadius = 3.5;
// Four steps give five points per corner, 20 for the whole outline.
constexpr int kCornerSteps = 4;

// The outline of a rounded rectangle, corner by corner clockwise.
std::vector<CPoint> RoundedOutline(const CRect& r)
{
    const double pi = std::acos(-1.0);
    // Angles grow clockwise because y points down. For a box from (0, 0) to (100, 20) the first
    // corner has its centre at (96.5, 3.5) and runs from (97, 0) to (100, 4) after rounding.
    const struct {
        double cx, cy, start;
    } corners[] = {
        {r.right - kCornerRadius, r.top + kCornerRadius, -pi / 2},
        {r.right - kCornerRadius, r.bottom - kCornerRadius, 0},
        {r.left + kCornerRadius, r.bottom - kCornerRadius, pi / 2},
        {r.left + kCornerRadius, r.top + kCornerRadius, pi},
    };
    std::vector<CPoint> points;
    for (const auto& corner : corners) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            const double angle = corner.start + pi / 2 * i / kCornerSteps;
            points.push_back(CPoint{int32_t(std::lround(corner.cx + kCornerRadius * std::cos(angle))),
                                    int32_t(std::lround(corner.cy + kCornerRadius * std::sin(angle)))});
        }
    }
    return points;
}

}  // namespace

CRoundInfoLabel::CRoundInfoLabel() { SetFont("Verdana", 12, 100, false); }

void CRoundInfoLabel::SetFont(const char* face, int height, int weight, bool italic)
{
    LOGFONT description;
    description.lfHeight = height;
    description.lfWeight = weight;
    description.lfItalic = italic ? 1 : 0;
    SetFaceName(description, face);
    m_font = CFont(description);
}

int CRoundInfoLabel::LineHeight(CDC& dc) const
{
    TEXTMETRIC metrics;
    dc.GetTextMetrics(metrics);
    return metrics.tmHeight;
}

CRect CRoundInfoLabel::GetRect(CDC& dc) const
{
    const CFont previous = dc.SelectObject(m_font);
    int width = 0;
    int height = 0;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        width = std::max(width, dc.GetTextExtent(m_lines[size_t(i)]).cx);
        height += LineHeight(dc) + 2 * m_spacing;
    }
    dc.SelectObject(previous);
    return CRect{m_x, m_y, m_x + width + 2 * m_margin, m_y + height};
}

CPoint CRoundInfoLabel::LinePosition(CDC& dc, int line) const
{
    const CFont previous = dc.SelectObject(m_font);
    int y = m_y + m_spacing;
    for (int i = 0; i < line && i < int(m_lines.size()); ++i)
        y += LineHeight(dc) + 2 * m_spacing;
    dc.SelectObject(previous);
    return CPoint{m_x + m_margin, y};
}

void CRoundInfoLabel::Draw(CDC& dc) const
{
    if (!m_visible || m_lines.empty())
        return;
    const CRect box = GetRect(dc);
    // RestoreDC brings back the caller's brush, pen, font, colours and alignment in one step at
    // the end.
    const int saved = dc.SaveDC();
    dc.SelectObject(CBrush(m_background));
    dc.SelectObject(CPen(PS_SOLID, 1, m_border));
    const std::vector<CPoint> outline = RoundedOutline(box);
    dc.Polygon(outline.data(), int(outline.size()));
    dc.SelectObject(m_font);
    dc.SetTextColor(RgbColor(0, 0, 0));
    dc.SetBkColor(m_background);
    dc.SetBkMode(OPAQUE);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (int i = 0; i < int(m_lines.size()); ++i) {
        // LinePosition puts back the font it found selected, which is m_font here, so TextOut
        // still writes in it.
        const CPoint at = LinePosition(dc, i);
        dc.TextOut(at.x, at.y, m_lines[size_t(i)]);
    }
    dc.RestoreDC(saved);
}
