/*
 * Records a path of figures in device coordinates, then strokes, fills, widens, flattens or
 * reports it. The Path helpers append points mapped by the world transform in force at that
 * moment, so later transform changes do not move them. EndPath turns the recording into a finished
 * path (pathClosed), which the drawing, reshaping and reading calls require. StrokePath and
 * FillPath use the path up; WidenPath and FlattenPath replace its points and leave it finished, so
 * they can come before a draw. A figure is a PT_MOVETO and the points after it, with
 * PT_CLOSEFIGURE on the last point of a closed one.
 */
#include "platform/gui/CDC.h"

#include "platform/gui/CDCImpl.h"

#include <QPainterPathStroker>

#include <cmath>

namespace {

// A path that ends in a bare PT_MOVETO counts as open too, so the next line or curve continues
// from that point.
bool FigureOpen(const std::vector<PathPoint>& path)
{
    return !path.empty() && !(path.back().type & PT_CLOSEFIGURE);
}

// Closes the figure that ends the path: a last point back on the figure's
// first is dropped (a closed figure does not repeat it) unless it ends a
// curve.
void CloseLastFigure(std::vector<PathPoint>& path)
{
    if (!FigureOpen(path))
        return;
    size_t first = path.size() - 1;
    while (first > 0 && path[first].type != PT_MOVETO)
        --first;
    // Move (0,0) and lines to (10,0), (10,10), (0,0): the fourth point is dropped and (10,10)
    // takes the close flag. A figure of two points keeps both, so a line back onto its own start
    // does not shrink to a bare move.
    if (path.size() - first > 2 && path.back().type == PT_LINETO && path.back().point == path[first].point)
        path.pop_back();
    if (path.size() - first > 1)
        path.back().type |= PT_CLOSEFIGURE;
}

QPolygonF FlattenFigure(const std::vector<PathPoint>& path, size_t first, size_t end)
{
    QPainterPath figure;
    figure.moveTo(path[first].point);
    for (size_t i = first + 1; i < end; ++i) {
        // A curve takes three entries, two controls and the end point. The flag is masked off
        // because the last entry of a closed figure carries it on top of its type.
        if ((path[i].type & ~PT_CLOSEFIGURE) == PT_BEZIERTO && i + 2 < end) {
            figure.cubicTo(path[i].point, path[i + 1].point, path[i + 2].point);
            i += 2;
        } else {
            figure.lineTo(path[i].point);
        }
    }
    const QList<QPolygonF> pieces = figure.toSubpathPolygons();
    return pieces.isEmpty() ? QPolygonF() : pieces.front();
}

}  // namespace

void CDC::Impl::PathMoveTo(QPointF logical)
{
    const QPointF device = s.world.map(logical);
    // A move directly after a move replaces it, so no figures without lines pile up.
    if (!path.empty() && path.back().type == PT_MOVETO)
        path.back().point = device;
    else
        path.push_back({device, PT_MOVETO});
}

void CDC::Impl::PathLineTo(QPointF from, QPointF to)
{
    // The start point counts just when no figure is open, for example after CloseFigure; otherwise
    // the line continues from the last recorded point.
    if (!FigureOpen(path))
        PathMoveTo(from);
    path.push_back({s.world.map(to), PT_LINETO});
}

// Points are expected in threes, since the readers of the path take curve entries three at a time
// and treat an incomplete group at the end as straight lines.
void CDC::Impl::PathCurvesTo(QPointF from, const CPoint* points, int count)
{
    if (!FigureOpen(path))
        PathMoveTo(from);
    for (int i = 0; i < count; ++i)
        path.push_back({s.world.map(QPointF(points[i].x, points[i].y)), PT_BEZIERTO});
}

void CDC::Impl::PathAddFigure(const QPainterPath& logical, bool closed)
{
    const QPainterPath device = s.world.map(logical);
    for (int i = 0; i < device.elementCount(); ++i) {
        const QPainterPath::Element e = device.elementAt(i);
        if (e.isMoveTo()) {
            if (closed)
                CloseLastFigure(path);
            path.push_back({QPointF(e.x, e.y), PT_MOVETO});
        } else {
            // Qt stores a cubic as one curve element and two data elements; all three become
            // PT_BEZIERTO, which is the grouping the readers expect.
            path.push_back({QPointF(e.x, e.y), uint8_t(e.isLineTo() ? PT_LINETO : PT_BEZIERTO)});
        }
    }
    if (closed)
        CloseLastFigure(path);
}

QPainterPath CDC::Impl::PathAsPainterPath() const
{
    QPainterPath result;
    result.setFillRule(Qt::OddEvenFill);
    for (size_t i = 0; i < path.size(); ++i) {
        const uint8_t type = path[i].type & ~PT_CLOSEFIGURE;
        if (type == PT_MOVETO) {
            result.moveTo(path[i].point);
        } else if (type == PT_BEZIERTO && i + 2 < path.size()) {
            result.cubicTo(path[i].point, path[i + 1].point, path[i + 2].point);
            i += 2;
        } else {
            result.lineTo(path[i].point);
        }
        // After a curve i already stands on its end point, the entry that can carry the flag.
        if (path[i].type & PT_CLOSEFIGURE)
            result.closeSubpath();
    }
    return result;
}

void CDC::Impl::ClearPath()
{
    path.clear();
    pathOpen = false;
    pathClosed = false;
}

QPen CDC::Impl::DevicePen() const
{
    QPen pen = MakePen();
    // The path is drawn without a world transform, so a wide pen is scaled here by the square root
    // of the area factor: width 3 under a scale of 2 on both axes (determinant 4) gives 6. Widths
    // up to 1 stay as they are.
    if (pen.widthF() > 1.0)
        pen.setWidthF(pen.widthF() * std::sqrt(std::fabs(s.world.determinant())));
    return pen;
}

bool CDC::BeginPath()
{
    m_impl->FlushLines();
    // Drops an earlier path, finished or not.
    m_impl->ClearPath();
    m_impl->pathOpen = true;
    return true;
}

bool CDC::EndPath()
{
    if (!m_impl->pathOpen)
        return false;
    m_impl->pathOpen = false;
    m_impl->pathClosed = true;
    return true;
}

bool CDC::AbortPath()
{
    m_impl->ClearPath();
    return true;
}

bool CDC::CloseFigure()
{
    if (!m_impl->pathOpen || !FigureOpen(m_impl->path))
        return false;
    CloseLastFigure(m_impl->path);
    return true;
}

bool CDC::StrokePath()
{
    Impl& d = *m_impl;
    if (!d.pathClosed || !d.IsActive())
        return false;
    d.FlushLines();
    d.Prepare(Impl::Use::Lines);
    // The points were mapped when they were recorded; a world transform here would apply twice.
    d.painter.setWorldTransform(QTransform());
    d.painter.setPen(d.DevicePen());
    d.painter.drawPath(d.PathAsPainterPath());
    d.Invalidate();
    d.ClearPath();
    return true;
}

bool CDC::FillPath()
{
    Impl& d = *m_impl;
    if (!d.pathClosed || !d.IsActive())
        return false;
    d.Prepare(Impl::Use::Shapes);
    d.painter.setWorldTransform(QTransform());
    QBrush brush = d.MakeBrush(d.s.brush);
    brush.setTransform(QTransform());
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(brush);
    QPainterPath filled = d.PathAsPainterPath();
    // Closes a last figure left open; the stroke in StrokePath leaves such a gap as it is.
    filled.closeSubpath();
    d.painter.drawPath(filled);
    d.Invalidate();
    d.ClearPath();
    return true;
}

bool CDC::StrokeAndFillPath()
{
    Impl& d = *m_impl;
    if (!d.pathClosed)
        return false;
    // FillPath clears the path when it succeeds, so a copy is put back and marked finished for
    // StrokePath, which clears it again. When FillPath fails the path is still there.
    const std::vector<PathPoint> kept = d.path;
    if (!FillPath())
        return false;
    d.path = kept;
    d.pathClosed = true;
    return StrokePath();
}

bool CDC::WidenPath()
{
    Impl& d = *m_impl;
    if (!d.pathClosed)
        return false;
    const QPen pen = d.DevicePen();
    QPainterPathStroker stroker;
    stroker.setWidth(std::max(1.0, pen.widthF()));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The raw stroke outline can overlap itself, and the odd-even rule would turn overlaps into
    // holes; simplified() merges them.
    const QPainterPath outline = stroker.createStroke(d.PathAsPainterPath()).simplified();
    d.path.clear();
    const QTransform world = d.s.world;
    // The outline is already in device coordinates, and PathAddFigure maps what it gets by the
    // world transform, so that is the identity for this one call.
    d.s.world = QTransform();
    d.PathAddFigure(outline, true);
    d.s.world = world;
    return true;
}

bool CDC::FlattenPath()
{
    Impl& d = *m_impl;
    if (!d.pathClosed)
        return false;
    std::vector<PathPoint> flat;
    for (size_t first = 0; first < d.path.size();) {
        size_t end = first + 1;
        while (end < d.path.size() && d.path[end].type != PT_MOVETO)
            ++end;
        // Read from the old points, because flattening loses the flag. A closed curve that ends on
        // its start now ends in a PT_LINETO there, which CloseLastFigure can drop.
        const bool closed = d.path[end - 1].type & PT_CLOSEFIGURE;
        const QPolygonF polygon = FlattenFigure(d.path, first, end);
        for (int i = 0; i < polygon.size(); ++i)
            flat.push_back({polygon[i], uint8_t(i == 0 ? PT_MOVETO : PT_LINETO)});
        if (closed)
            CloseLastFigure(flat);
        first = end;
    }
    d.path = std::move(flat);
    return true;
}

int CDC::GetPath(std::vector<CPoint>& points, std::vector<uint8_t>& types) const
{
    const Impl& d = *m_impl;
    points.clear();
    types.clear();
    if (!d.pathClosed)
        return -1;
    // Points go back through the transform in force now, which may differ from the one they were
    // recorded under, and are rounded to whole units.
    const QTransform back = d.s.world.inverted();
    for (const PathPoint& p : d.path) {
        const QPointF logical = back.map(p.point);
        points.push_back(CPoint{int32_t(std::lround(logical.x())), int32_t(std::lround(logical.y()))});
        types.push_back(p.type);
    }
    return int(points.size());
}
