/*
 * Draws lines, curves, closed shapes, fills and single pixels. Straight lines are collected in a
 * queue and drawn together by FlushLines, either pixel by pixel on a plain bitmap or through the
 * painter. While a path is open, lines, curves and figures are recorded in it instead, which needs
 * no active painter. Code that reads or writes image pixels flushes the queue first, so that the
 * image is up to date. Where a painter transform is replaced by hand, Invalidate follows, so that
 * the next Prepare does not rely on the old setup.
 */
#include "platform/gui/CDC.h"

#include "platform/gui/CDCImpl.h"
#include "platform/gui/PixelLines.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr size_t kLinesPerBatch = 8192;

// Lines leave out their last pixel. The raster lines always leave out the
// right (or lower) end, so an axis-parallel line drawn leftwards or upwards
// is moved one pixel along itself to leave out its own end instead.
QLineF EndExcluded(const QLineF& line)
{
    const double dx = line.dx();
    const double dy = line.dy();
    if (dy == 0.0 && dx < 0.0)
        return line.translated(1.0, 0.0);
    if (dx == 0.0 && dy < 0.0)
        return line.translated(0.0, 1.0);
    return line;
}

// Lines that meet end to start become one figure: on paper its corners
// are joined, and a vector device gets one path instead of a figure a line.
QPainterPath Chained(const std::vector<QLine>& lines, const std::vector<CDC::Impl::QueuedCurve>& curves)
{
    QPainterPath path;
    auto curve = curves.begin();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || lines[i - 1].p2() != lines[i].p1())
            path.moveTo(lines[i].p1());
        // Curves are stored by ascending line index, so one iterator moving forward is enough. The
        // queued line supplies the curve's end point, the entry its two control points.
        if (curve != curves.end() && curve->line == i) {
            path.cubicTo(curve->first, curve->second, QPointF(lines[i].p2()));
            ++curve;
        } else {
            path.lineTo(lines[i].p2());
        }
    }
    return path;
}

bool IsTranslation(const QTransform& t)
{
    // Qt orders its transform types by complexity, so this accepts the identity and pure shifts,
    // and refuses scaling, rotation and anything beyond.
    return t.type() <= QTransform::TxTranslate;
}

QRectF ShapeBox(int32_t graphicsMode, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    QRectF box = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    // Compatible mode leaves out the right and bottom edges.
    if (graphicsMode == GM_COMPATIBLE && box.width() >= 1 && box.height() >= 1)
        box.adjust(0, 0, -1, -1);
    return box;
}

// The parametric angle (degrees) of the point where the ray from the centre
// through p meets the ellipse; counter-clockwise on the surface.
double EllipseAngle(const QRectF& box, QPointF p)
{
    // The y difference is negated because y grows downwards on the surface while angles grow
    // counter-clockwise.
    const double ray = std::atan2(-(p.y() - box.center().y()), p.x() - box.center().x());
    const double a = box.width() / 2;
    const double b = box.height() / 2;
    // The ray's angle is not the ellipse's parameter unless the box is square. With a = 100 and b
    // = 50, a ray at 45 degrees gives atan2(100, 50), about 63.4 degrees, whose point on the
    // ellipse is (44.7, 44.7) from the centre: on the ray.
    return std::atan2(a * std::sin(ray), b * std::cos(ray)) * 180.0 / std::numbers::pi;
}

}  // namespace

bool CDC::Impl::CanDrawPixelLines() const
{
    // DrawPixelLines can only shift points and cut at one rectangle, hence the demands on
    // transform and clip. The image is tested first because the later tests dereference it.
    return image && CPixelLines::CanDrawOn(*image) && image->devicePixelRatio() == 1.0 && s.pen.GetWidth() <= 1 &&
           leastPenWidth <= 1.0 && IsTranslation(s.world) && (!s.clip.path || s.clip.isRect);
}

void CDC::Impl::DrawPixelLines(const std::vector<QLine>& lines)
{
    // Black and white are plain copies in another colour; the other rops listed combine the pen
    // colour with the pixel through an Op.
    CPixelLines::Op op = CPixelLines::Op::Copy;
    COLORREF color = s.pen.GetColor();
    switch (s.rop) {
    case R2_BLACK: color = 0; break;
    case R2_WHITE: color = RgbColor(255, 255, 255); break;
    case R2_XORPEN: op = CPixelLines::Op::Xor; break;
    case R2_NOTXORPEN: op = CPixelLines::Op::NotXor; break;
    case R2_NOT: op = CPixelLines::Op::Not; break;
    case R2_MASKPEN: op = CPixelLines::Op::And; break;
    case R2_MERGEPEN: op = CPixelLines::Op::Or; break;
    default: break;
    }
    const QList<qreal> dashes = DashPattern(s.pen.GetStyle());
    std::vector<int> pattern(dashes.begin(), dashes.end());
    const QRect clip = s.clip.path ? s.clip.rect : image->rect();
    CPixelLines pixels(*image, clip, ToQColor(color).rgb(), op, pattern,
                       s.bkMode == OPAQUE && !pattern.empty(), ToQColor(s.bkColor).rgb());
    // The phase is taken over here and stored back after the batch, so a flush in the middle of a
    // dashed polyline does not restart its pattern.
    pixels.SetPhase(linePhase);
    const QPointF shift(s.world.dx(), s.world.dy());
    if (shift.isNull()) {
        for (const QLine& line : lines)
            pixels.Draw(line.p1(), line.p2());
    } else {
        // The shift may be fractional, so the sum is rounded to the nearest pixel.
        for (const QLine& line : lines)
            pixels.Draw((QPointF(line.p1()) + shift).toPoint(), (QPointF(line.p2()) + shift).toPoint());
    }
    linePhase = pixels.Phase();
}

// Must run before a change of pen, clip, transform or other state the queued lines depend on,
// because the queue holds only end points and is drawn with the state found now. The queue is
// emptied before drawing starts, so a nested call would find nothing to do.
void CDC::Impl::FlushLines()
{
    if (queuedLines.empty())
        return;
    // The queue is drawn from a spare vector and handed back empty, so that
    // its storage is reused by the next batch.
    std::vector<QLine> lines;
    lines.swap(queuedLines);
    std::vector<QueuedCurve> curves;
    curves.swap(queuedCurves);
    const auto giveBack = [&] {
        lines.clear();
        queuedLines.swap(lines);
        curves.clear();
        queuedCurves.swap(curves);
    };
    // Without an active painter the queued lines are dropped, not kept for later.
    if (!painter.isActive())
        return giveBack();
    if (CanDrawPixelLines()) {
        DrawPixelLines(lines);
        return giveBack();
    }
    Prepare(Use::Lines);
    const bool cosmetic = s.pen.GetWidth() <= 1;
    // Curves are queued only while printing, so the branch for other surfaces can ignore them and
    // draw each entry as a straight line.
    const std::optional<QPainterPath> chained = printing ? std::optional(Chained(lines, curves)) : std::nullopt;
    std::vector<QLineF> painted;
    if (!chained) {
        painted.assign(lines.begin(), lines.end());
        // Paper has no last pixel to leave out: moved there, a line would
        // part from the lines and curves it meets.
        if (cosmetic && IsTranslation(s.world))
            for (QLineF& line : painted)
                line = EndExcluded(line);
    }
    auto draw = [&] {
        if (chained)
            painter.drawPath(*chained);
        else
            painter.drawLines(painted.data(), int(painted.size()));
    };
    // A dashed pen leaves its gaps untouched, so in opaque mode the lines are first drawn solid in
    // the background colour and then dashed on top. The dashed pen is put back before the second
    // pass.
    if (cosmetic && s.pen.GetStyle() != PS_SOLID && s.bkMode == OPAQUE) {
        painter.setPen(MakeSolidPen(s.bkColor));
        draw();
        painter.setPen(MakePen());
    }
    draw();
    giveBack();
}

CPoint CDC::MoveTo(int32_t x, int32_t y)
{
    Impl& d = *m_impl;
    if (d.pathOpen)
        d.PathMoveTo(QPointF(x, y));
    // Queued lines hold both of their end points, so moving the position needs no flush.
    return std::exchange(d.s.position, CPoint{x, y});
}

bool CDC::LineTo(int32_t x, int32_t y)
{
    Impl& d = *m_impl;
    // The position moves on even when nothing is drawn: with a null pen, a rop that draws nothing,
    // or no active painter.
    const CPoint from = std::exchange(d.s.position, CPoint{x, y});
    if (d.pathOpen) {
        d.PathLineTo(QPointF(from.x, from.y), QPointF(x, y));
        return true;
    }
    if (!d.IsActive())
        return false;
    // Drawing nothing counts as success here, and keeps invisible lines out of the queue.
    if (d.s.pen.GetStyle() == PS_NULL || d.DrawsNothing())
        return true;
    d.queuedLines.emplace_back(from.x, from.y, x, y);
    if (d.queuedLines.size() >= kLinesPerBatch)
        d.FlushLines();
    return true;
}

CPoint CDC::GetCurrentPosition() const
{
    return m_impl->s.position;
}

bool CDC::Polyline(const CPoint* points, int count)
{
    Impl& d = *m_impl;
    if (!points || count < 2)
        return false;
    if (d.pathOpen) {
        d.PathMoveTo(QPointF(points[0].x, points[0].y));
        for (int i = 1; i < count; ++i)
            d.PathLineTo(QPointF(points[i - 1].x, points[i - 1].y), QPointF(points[i].x, points[i].y));
        return true;
    }
    if (!d.IsActive())
        return false;
    if (d.s.pen.GetStyle() == PS_NULL || d.DrawsNothing())
        return true;
    // The limit is checked once, after the loop, so a long polyline can exceed it and still goes
    // out as one batch. The current position is neither used nor changed.
    for (int i = 1; i < count; ++i)
        d.queuedLines.emplace_back(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    if (d.queuedLines.size() >= kLinesPerBatch)
        d.FlushLines();
    return true;
}

bool CDC::PolyBezierTo(const CPoint* points, int count)
{
    Impl& d = *m_impl;
    // Each curve takes two control points and an end, and starts where the previous one ended: 6
    // points make 2 curves. The test comes before the position changes, so a refused call leaves
    // it alone.
    if (!points || count < 3 || count % 3 != 0)
        return false;
    const CPoint from = std::exchange(d.s.position, points[count - 1]);
    const auto at = [&](int i) { return QPointF(points[i].x, points[i].y); };
    if (d.pathOpen) {
        d.PathCurvesTo(QPointF(from.x, from.y), points, count);
        return true;
    }
    if (!d.IsActive())
        return false;
    if (d.s.pen.GetStyle() == PS_NULL || d.DrawsNothing())
        return true;
    if (!d.printing) {
        // Raster surfaces draw the curves at once; only paper keeps them
        // in the queue, to join them with the lines around them.
        QPainterPath curves(QPointF(from.x, from.y));
        for (int i = 0; i < count; i += 3)
            curves.cubicTo(at(i), at(i + 1), at(i + 2));
        // Earlier lines go first to stay beneath the curves, and before Prepare, since flushing
        // may set the painter up itself.
        d.FlushLines();
        d.Prepare(Impl::Use::Lines);
        d.painter.drawPath(curves);
        return true;
    }
    QPoint start(from.x, from.y);
    for (int i = 0; i < count; i += 3) {
        // The index must be read before the line is added: with 4 lines queued, the curve gets
        // index 4, which is the line appended just below.
        d.queuedCurves.push_back({d.queuedLines.size(), at(i), at(i + 1)});
        const QPoint end(points[i + 2].x, points[i + 2].y);
        d.queuedLines.emplace_back(start, end);
        start = end;
    }
    if (d.queuedLines.size() >= kLinesPerBatch)
        d.FlushLines();
    return true;
}

bool CDC::Polygon(const CPoint* points, int count)
{
    if (!points || count < 2)
        return false;
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << QPointF(points[i].x, points[i].y);
    QPainterPath figure;
    // Odd-even filling leaves areas that the outline encloses twice unfilled, such as the middle
    // of a five-pointed star.
    figure.setFillRule(Qt::OddEvenFill);
    figure.addPolygon(polygon);
    figure.closeSubpath();
    return m_impl->DrawClosedShape(figure);
}

// The common end of Polygon, Rectangle and Ellipse. An open path takes the figure before the
// painter is even looked at. A null pen is no reason to stop, unlike for lines, because the brush
// may still fill.
bool CDC::Impl::DrawClosedShape(const QPainterPath& figure)
{
    if (pathOpen) {
        PathAddFigure(figure, true);
        return true;
    }
    if (!IsActive())
        return false;
    if (DrawsNothing())
        return true;
    Prepare(Use::Shapes);
    painter.drawPath(figure);
    return true;
}

bool CDC::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    QPainterPath figure;
    figure.addRect(ShapeBox(m_impl->s.graphicsMode, left, top, right, bottom));
    return m_impl->DrawClosedShape(figure);
}

bool CDC::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    QPainterPath figure;
    figure.addEllipse(ShapeBox(m_impl->s.graphicsMode, left, top, right, bottom));
    return m_impl->DrawClosedShape(figure);
}

bool CDC::Arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1, int32_t y1,
              int32_t x2, int32_t y2)
{
    Impl& d = *m_impl;
    const QRectF box = ShapeBox(d.s.graphicsMode, left, top, right, bottom);
    if (box.width() <= 0 || box.height() <= 0)
        return false;
    const double start = EllipseAngle(box, QPointF(x1, y1));
    // The angles differ by at most 360 either way, so adding 720 keeps fmod's input positive. From
    // 90 to 0 degrees gives 630, hence a sweep of 270 counter-clockwise. Equal angles give 0,
    // which the next test turns into a full ellipse.
    double sweep = std::fmod(EllipseAngle(box, QPointF(x2, y2)) - start + 720.0, 360.0);
    if (sweep < 1e-9)
        sweep = 360.0;
    QPainterPath figure;
    figure.arcMoveTo(box, start);
    figure.arcTo(box, start, sweep);
    if (d.pathOpen) {
        d.PathAddFigure(figure, false);
        return true;
    }
    if (!d.IsActive())
        return false;
    if (d.DrawsNothing())
        return true;
    d.FlushLines();
    d.Prepare(Impl::Use::Lines);
    d.painter.drawPath(figure);
    return true;
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    Impl& d = *m_impl;
    if (!d.IsActive())
        return;
    // Fills go straight to the painter, even while a path is open.
    d.Prepare(Impl::Use::Copy);
    d.painter.fillRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

bool CDC::FillRect(const CRect& rect, const CBrush& brush)
{
    Impl& d = *m_impl;
    if (!d.IsActive())
        return false;
    d.Prepare(Impl::Use::Copy);
    d.painter.fillRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()), d.MakeBrush(brush));
    return true;
}

namespace {

// The device pixel of a logical point, or none outside the surface or the clip.
std::optional<QPoint> DevicePixel(const CDC::Impl& d, int32_t x, int32_t y)
{
    const QPointF mapped = d.s.world.map(QPointF(x, y));
    // Halves round up, for negative values too: 2.5 gives 3 and -0.5 gives 0.
    const QPoint pixel(int(std::floor(mapped.x() + 0.5)), int(std::floor(mapped.y() + 0.5)));
    if (!d.DeviceRect().contains(pixel))
        return std::nullopt;
    if (d.s.clip.path) {
        // A path clip is tested at the pixel's centre, half a pixel in from its corner.
        const bool inside = d.s.clip.isRect ? d.s.clip.rect.contains(pixel)
                                            : d.s.clip.path->contains(QPointF(pixel) + QPointF(0.5, 0.5));
        if (!inside)
            return std::nullopt;
    }
    return pixel;
}

}  // namespace

COLORREF CDC::SetPixel(int32_t x, int32_t y, COLORREF color)
{
    Impl& d = *m_impl;
    if (!d.IsActive())
        return CLR_INVALID;
    const std::optional<QPoint> pixel = DevicePixel(d, x, y);
    if (!pixel)
        return CLR_INVALID;
    // Queued lines were drawn earlier, so they must reach the surface before the pixel covers
    // them.
    d.FlushLines();
    if (d.image && d.image->devicePixelRatio() == 1.0) {
        d.image->setPixel(*pixel, ToQColor(color).rgb());
    } else {
        d.Prepare(Impl::Use::Copy);
        // The pixel is already in device space; the world transform set by Prepare would map it a
        // second time.
        d.painter.setWorldTransform(QTransform());
        d.painter.fillRect(QRect(*pixel, QSize(1, 1)), ToQColor(color));
        d.Invalidate();
    }
    return color & 0x00FFFFFFu;
}

COLORREF CDC::GetPixel(int32_t x, int32_t y) const
{
    Impl& d = *m_impl;
    if (!d.image)
        return CLR_INVALID;
    const std::optional<QPoint> pixel = DevicePixel(d, x, y);
    if (!pixel)
        return CLR_INVALID;
    // Lines still in the queue are not in the image yet, and reading first would miss them.
    d.FlushLines();
    return FromQRgb(d.image->pixel(*pixel));
}

namespace {

// The spans of the 4-connected area around the seed whose pixels are not
// the border colour.
std::vector<QRect> FloodSpans(const QImage& image, QPoint seed, QRgb border)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<uint8_t> done(size_t(width) * size_t(height), 0);
    auto open = [&](int x, int y) {
        return !done[size_t(y) * size_t(width) + size_t(x)] && (image.pixel(x, y) & 0xFFFFFF) != border;
    };
    std::vector<QRect> spans;
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        // A seed may have been covered by another run since it was pushed; skipping it keeps the
        // spans from overlapping.
        if (!open(p.x(), p.y()))
            continue;
        int left = p.x();
        int right = p.x();
        while (left > 0 && open(left - 1, p.y()))
            --left;
        while (right + 1 < width && open(right + 1, p.y()))
            ++right;
        for (int x = left; x <= right; ++x)
            done[size_t(p.y()) * size_t(width) + size_t(x)] = 1;
        spans.emplace_back(QPoint(left, p.y()), QPoint(right, p.y()));
        for (int dy : {-1, 1}) {
            const int y = p.y() + dy;
            if (y < 0 || y >= height)
                continue;
            for (int x = left; x <= right; ++x)
                if (open(x, y) && (x == left || !open(x - 1, y)))
                    stack.emplace_back(x, y);
        }
    }
    return spans;
}

}  // namespace

bool CDC::FloodFill(int32_t x, int32_t y, COLORREF border)
{
    Impl& d = *m_impl;
    if (!d.image || !d.IsActive())
        return false;
    const std::optional<QPoint> seed = DevicePixel(d, x, y);
    if (!seed)
        return false;
    d.FlushLines();
    const QRgb borderRgb = ToQColor(border).rgb() & 0xFFFFFF;
    if ((d.image->pixel(*seed) & 0xFFFFFF) == borderRgb)
        return false;
    // All spans are found before painting begins, so the new colour cannot influence the search.
    const std::vector<QRect> spans = FloodSpans(*d.image, *seed, borderRgb);
    d.Prepare(Impl::Use::Copy);
    d.painter.setWorldTransform(QTransform());
    QBrush brush = d.MakeBrush(d.s.brush);
    // Spans are device pixels, so neither the painter nor the brush pattern may carry a transform.
    brush.setTransform(QTransform());
    for (const QRect& span : spans)
        d.painter.fillRect(span, brush);
    d.Invalidate();
    return true;
}
