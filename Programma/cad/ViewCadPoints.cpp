#include "cad/ViewCad.h"

#include "cad/CadViewHost.h"
#include "cad/CadViewTexts.h"
#include "core/ActionLog.h"

#include <cmath>
#include <exception>

using namespace cadview;

namespace {

constexpr double kToDegrees = 57.29577951308232;
constexpr double kDistinct = 1e-7;

double Distance(const CPoint2D& a, const CPoint2D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double Direction(const CPoint2D& from, const CPoint2D& to) { return std::atan2(to.y - from.y, to.x - from.x); }

} // namespace

void CViewCad::ProcessPointStep(double x, double y, int px, int py, int flags, bool dragged)
{
    (void)py;
    (void)flags;
    if (!clickActive)
        return;
    const CPoint2D point(x, y);
    if (pointInputMode == 2 && !dragged)
        lastSegmentAngle = Direction(rubberAnchor, point);
    cursorPoint.x = x;
    cursorPoint.y = y;
    stepPoint = cursorPoint;
    if (!dragged) {
        if (!suspended)
            rubberAnchor = point;
        if (!referencePointLocked)
            referencePoint = point;
    }
    LogActionPoint(x, y);
    // A typed point is guarded by its typed line.
    if (px < 0) {
        AfterPoint(point, dragged);
        return;
    }
    try {
        AfterPoint(point, dragged);
    } catch (const std::exception& e) {
        RecoverFromException("CViewCad::LButtonUp", e.what());
    } catch (...) {
        RecoverFromException("CViewCad::LButtonUp", "unknown exception");
    }
}

void CViewCad::AfterPoint(const CPoint2D& point, bool dragged)
{
    if (!dragged)
        PointAtStep(point);
    CommandAfterPoint();
}

void CViewCad::PointAtStep(const CPoint2D& point)
{
    switch (step) {
    case ST_NONE:
        windowCorner1 = point;
        return;
    case ST_WINDOW_FIRST:
        windowCorner1 = point;
        step = ST_WINDOW_SECOND;
        ShowLine("Pick the opposite corner of the selecting area....");
        return;
    case ST_WINDOW_SECOND:
        windowCorner2 = point;
        step = ST_NONE;
        ShowLine("");
        return;
    case ST_PASTE_POINT:
        ReportEdit(m_host.Edits().PasteAt(point, false));
        EndCommand(true, true, false, true);
        return;
    case ST_COPYBASE_POINT:
        ReportEdit(m_host.Edits().CopyWithBasePoint(point));
        EndCommand(false, true, false, true);
        return;
    case ST_COPY_BASE:
        rubberAnchor = basePoint = point;
        BeginCommandStep(ST_COPY_SECOND, IDS_COPY_SECOND);
        return;
    case ST_COPY_SECOND: {
        const bool copied = m_host.Edits().InsertCopies(point.x - basePoint.x, point.y - basePoint.y);
        ReportEdit(copied);
        if (copied && (copyMultiple || spareOnOff))
            BeginCommandStep(ST_COPY_SECOND, IDS_COPY_SECOND);
        else
            EndCommand(true, true, false, true);
        return;
    }
    case ST_MIRROR_FIRST:
        basePoint = point;
        BeginCommandStep(ST_MIRROR_SECOND, IDS_MIRROR_SECOND);
        return;
    case ST_MIRROR_SECOND:
        secondPoint = point;
        if (Distance(basePoint, secondPoint) <= tollUnits)
            BeginCommandStep(ST_MIRROR_SECOND, IDS_MIRROR_SECOND);
        else
            BeginCommandStepWithText(ST_MIRROR_KEEP, FormatText(IDS_MIRROR_KEEP, CString(copyFlag ? "Y" : "N")));
        return;
    case ST_POLYGON_VERTEX:
        vertexList.push_back(point);
        return;
    case ST_SNAP_ORIGIN: {
        CadGridOptions grid = m_host.GetGrid();
        grid.offsetX = point.x;
        grid.offsetY = point.y;
        m_host.SetGrid(grid);
        EndCommand(false, true, false, true);
        return;
    }
    case ST_ZOOM_MAIN:
        command = CMD_ZOOM_WINDOW;
        windowCorner1 = point;
        step = ST_WINDOW_SECOND;
        ShowLine("Pick the opposite corner of the selecting area....");
        return;
    case ST_ZOOM_DYNAMIC:
    case ST_ZOOM_DYNAMIC_SIZE:
        PointAtDynamicZoom();
        return;
    case ST_ZOOM_CENTER:
        zoomCenter = point;
        BeginCommandStepWithValue(ST_ZOOM_HEIGHT, IDS_ZOOM_HEIGHT, m_host.VisibleRect().Height());
        return;
    case ST_MOVE_BASE:
    case ST_MOVE_DISPLACEMENT:
    case ST_MOVE_SECOND:
        PointAtMoveStep(point);
        return;
    case ST_ROTATE_CENTER:
    case ST_ROTATE_ANGLE:
    case ST_ROTATE_REFERENCE:
    case ST_ROTATE_POINTS:
    case ST_ROTATE_POINTS_SECOND:
        PointAtRotateStep(point);
        return;
    case ST_SCALE_BASE:
    case ST_SCALE_REFERENCE:
    case ST_SCALE_REFERENCE_SECOND:
    case ST_SCALE_POINTS:
    case ST_SCALE_POINTS_SECOND:
        PointAtScaleStep(point);
        return;
    case ST_STRETCH_FINAL:
        ReportEdit(m_host.Edits().StretchHotGrips(basePoint, point) > 0);
        EndCommand(true, true, false, true);
        return;
    case ST_ID_POINT:
        ShowLine(CString::Formatted("X = %.3lf    Y = %.3lf", point.x, point.y));
        EndCommand(false, false, true, true);
        return;
    case ST_DIST_FIRST:
        basePoint = point;
        BeginCommandStep(ST_DIST_SECOND, IDS_SECOND_POINT);
        return;
    case ST_DIST_SECOND:
        secondPoint = point;
        ShowLine(CString::Formatted("Distance = %.3lf    Angle = %.2lf°    Delta X = %.3lf    Delta Y = %.3lf",
                                    Distance(basePoint, point), Direction(basePoint, point) * kToDegrees,
                                    point.x - basePoint.x, point.y - basePoint.y));
        EndCommand(false, false, true, true);
        return;
    case ST_AREA_FIRST:
    case ST_AREA_NEXT:
        vertexList.push_back(point);
        BeginCommandStep(ST_AREA_NEXT, IDS_AREA_NEXT);
        return;
    default:
        return;
    }
}

void CViewCad::PointAtMoveStep(const CPoint2D& point)
{
    if (step == ST_MOVE_BASE) {
        basePoint = point;
        BeginCommandStep(ST_MOVE_SECOND, IDS_MOVE_SECOND);
        return;
    }
    const CPoint2D displacement =
        step == ST_MOVE_SECOND ? CPoint2D(point.x - basePoint.x, point.y - basePoint.y) : point;
    lastDisplacement = displacement;
    ReportEdit(m_host.Edits().MoveSelection(displacement.x, displacement.y));
    EndCommand(true, true, false, true);
}

void CViewCad::PointAtRotateStep(const CPoint2D& point)
{
    switch (step) {
    case ST_ROTATE_CENTER:
        pivotPoint = point;
        referenceMode = false;
        BeginCommandStepWithValue(ST_ROTATE_ANGLE, IDS_ROTATE_ANGLE, rotationAngle * kToDegrees);
        return;
    case ST_ROTATE_ANGLE:
    case ST_ROTATE_POINTS_SECOND: {
        const CPoint2D& from = step == ST_ROTATE_ANGLE ? pivotPoint : basePoint;
        if (Distance(from, point) <= kDistinct)
            return;
        rotationAngle = Direction(from, point);
        const double angle = referenceMode ? rotationAngle - referenceAngle : rotationAngle;
        ReportEdit(m_host.Edits().RotateSelection(pivotPoint, angle, copyFlag));
        EndCommand(true, true, false, true);
        return;
    }
    case ST_ROTATE_REFERENCE:
        if (!referencePicked) {
            referenceFirst = point;
            referencePicked = true;
            BeginCommandStep(ST_ROTATE_REFERENCE, IDS_SECOND_POINT);
        } else if (Distance(referenceFirst, point) > tollUnits) {
            referenceAngle = Direction(referenceFirst, point);
            referenceMode = true;
            referencePicked = false;
            BeginCommandStep(ST_ROTATE_ANGLE, IDS_ROTATE_NEW_ANGLE);
        }
        return;
    default:
        basePoint = point;
        BeginCommandStep(ST_ROTATE_POINTS_SECOND, IDS_SECOND_POINT);
        return;
    }
}

void CViewCad::PointAtScaleStep(const CPoint2D& point)
{
    switch (step) {
    case ST_SCALE_BASE:
        pivotPoint = point;
        BeginCommandStepWithValue(ST_SCALE_FACTOR, IDS_SCALE_FACTOR, scaleFactor);
        return;
    case ST_SCALE_REFERENCE:
    case ST_SCALE_POINTS:
        basePoint = point;
        BeginCommandStep(step == ST_SCALE_REFERENCE ? ST_SCALE_REFERENCE_SECOND : ST_SCALE_POINTS_SECOND,
                         IDS_SECOND_POINT);
        return;
    case ST_SCALE_REFERENCE_SECOND:
        if (Distance(basePoint, point) > kDistinct) {
            referenceLength = Distance(basePoint, point);
            BeginCommandStepWithValue(ST_SCALE_NEW_LENGTH, IDS_SCALE_NEW_LENGTH, newLength);
        }
        return;
    default:
        if (Distance(basePoint, point) > kDistinct) {
            newLength = Distance(basePoint, point);
            scaleFactor = newLength / referenceLength;
            ReportEdit(m_host.Edits().ScaleSelection(pivotPoint, scaleFactor, copyFlag));
            EndCommand(true, true, false, true);
        }
        return;
    }
}

// What the running command does once its point is in (the typed commands' part).
void CViewCad::CommandAfterPoint()
{
    // Grips are dragged click-click: the press's release lets them follow
    // the mouse, the next click puts them down.
    if (command == CMD_GRIP_DRAG_START) {
        command = CMD_GRIP_DRAG;
        return;
    }
    if (command == CMD_GRIP_DRAG) {
        ReportEdit(m_host.Edits().MoveGrabbedGrips(cursorPoint) > 0);
        EndCommand(true, true, false, true);
        return;
    }
    if (command == CMD_DRAG_MOVE) {
        const CPoint2D moved(cursorPoint.x - dragStart.x, cursorPoint.y - dragStart.y);
        if (std::fabs(moved.x) + std::fabs(moved.y) > 0.0) {
            lastDisplacement = moved;
            ReportEdit(m_host.Edits().MoveSelection(moved.x, moved.y));
        }
        EndCommand(true, true, false, true);
        return;
    }
    if (command == CMD_ZOOM_WINDOW && step == ST_NONE) {
        CBoundingBox box;
        box.SetFromCorners(windowCorner1.x, windowCorner1.y, windowCorner2.x, windowCorner2.y);
        box.InflatePercent(5.0);
        m_host.ZoomToWindow(box);
        EndCommand(false, false, true, true);
    }
}
