/*
 * Draws and measures UTF-8 text with the surface's current font. TextOut turns the alignment flags
 * into a left edge and a baseline, then either adds the glyph outlines to an open path or paints
 * them; the measuring calls take their numbers from the same font, so layout and drawing agree.
 */
#include "platform/gui/CDC.h"

#include "platform/gui/CDCImpl.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>

namespace {

// The length counts bytes, not characters; a negative one means the text ends at its terminator.
// Null text gives an empty string.
QString ToQString(const char* text, int length)
{
    if (!text)
        return QString();
    return QString::fromUtf8(text, length < 0 ? -1 : length);
}

}  // namespace

bool CDC::TextOut(int32_t x, int32_t y, const char* text, int length)
{
    Impl& d = *m_impl;
    const QString string = ToQString(text, length);
    const QFont& font = d.MakeFont();
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(string);
    const uint32_t align = d.s.textAlign;
    const bool atPosition = align & TA_UPDATECP;
    const QPointF origin = atPosition ? QPointF(d.s.position.x, d.s.position.y) : QPointF(x, y);

    double left = origin.x();
    // TA_RIGHT shares its bits with TA_CENTER, so the masked value is compared as a whole instead
    // of testing single flags. Width 40 at x 100 starts at 80 when centred and at 60 when
    // right-aligned.
    switch (align & TA_CENTER) {
    case TA_CENTER: left -= width / 2; break;
    case TA_RIGHT: left -= width; break;
    default: break;
    }
    double baseline = origin.y();
    switch (align & TA_BASELINE) {
    case TA_BASELINE: break;
    case TA_BOTTOM: baseline -= metrics.descent(); break;
    default: baseline += metrics.ascent(); break;
    }
    // The position moves before the early returns below, so it advances even when nothing is
    // painted. Right-aligned text moves it left by the width, centred text not at all.
    if (atPosition && (align & TA_CENTER) != TA_CENTER) {
        const double moved = (align & TA_CENTER) == TA_RIGHT ? -width : width;
        d.s.position.x += int32_t(std::lround(moved));
    }

    if (d.pathOpen) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(left, baseline), font, string);
        d.PathAddFigure(glyphs, true);
        return true;
    }
    if (!d.IsActive())
        return false;
    if (d.DrawsNothing())
        return true;
    d.Prepare(Impl::Use::Text);
    if (d.s.bkMode == OPAQUE)
        d.painter.fillRect(QRectF(left, baseline - metrics.ascent(), width,
                                  metrics.ascent() + metrics.descent()),
                           ToQColor(d.s.bkColor));
    d.painter.drawText(QPointF(left, baseline), string);
    return true;
}

CSize CDC::GetTextExtent(const char* text, int length) const
{
    const QFont& font = m_impl->MakeFont();
    const QFontMetrics whole(font);
    const double width = QFontMetricsF(font).horizontalAdvance(ToQString(text, length));
    // The height is the sum of the whole-pixel ascent and descent, the same sum GetTextMetrics
    // reports as tmHeight.
    return CSize{int32_t(std::lround(width)), whole.ascent() + whole.descent()};
}

bool CDC::GetTextMetrics(TEXTMETRIC& out) const
{
    const QFont& font = m_impl->MakeFont();
    const QFontMetrics metrics(font);
    out.tmAscent = metrics.ascent();
    out.tmDescent = metrics.descent();
    out.tmHeight = out.tmAscent + out.tmDescent;
    // The part of the cell beyond the em: ascent 15 and descent 4 with a 16 pixel font give 3.
    out.tmInternalLeading = std::max(0, out.tmHeight - font.pixelSize());
    out.tmExternalLeading = std::max(0, metrics.leading());
    out.tmAveCharWidth = metrics.averageCharWidth();
    out.tmMaxCharWidth = metrics.maxWidth();
    return true;
}
