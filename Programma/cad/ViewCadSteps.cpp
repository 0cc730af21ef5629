#include "cad/ViewCad.h"

#include "cad/CadViewHost.h"
#include "cad/CadViewTexts.h"

#include <cmath>

using namespace cadview;

namespace {

constexpr double kToDegrees = 57.29577951308232;
// Spacings, lengths and factors at or below this are refused: the grid and
// the scale divide by them.
constexpr double kSmallest = 1e-7;

// A token a click would answer: the step takes it as a point.
bool LooksLikeCoordinate(const CString& token)
{
    return token.Find(',') >= 0 || token.Find('<') >= 0 || token.Find('>') >= 0 || token.Find('@') >= 0;
}

double PolygonArea(const std::vector<CPoint2D>& outline)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const CPoint2D& a = outline[i];
        const CPoint2D& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

double ClosedLength(const std::vector<CPoint2D>& outline)
{
    double length = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const CPoint2D& a = outline[i];
        const CPoint2D& b = outline[(i + 1) % outline.size()];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

} // namespace

int CViewCad::AnswerStep(const CString& token)
{
    switch (step) {
    case ST_COPY_BASE:
    case ST_COPY_SECOND:
    case ST_MIRROR_KEEP:
        return AnswerCopyOrMirror(token);
    case ST_POLYGON_VERTEX:
        if (token == "U") {
            if (vertexList.size() > 1) {
                vertexList.pop_back();
                stepPoint = referencePoint = vertexList.back();
            }
            return BeginCommandStep(ST_POLYGON_VERTEX, IDS_POLYGON_VERTEX);
        }
        if (!token.IsEmpty())
            return -1;
        if (vertexList.size() > 2) {
            vertexList.push_back(vertexList.front());
            m_host.SelectInPolygon(vertexList, windowPolygon);
        }
        return EndCommand(true, true, false, true);
    case ST_SNAP_MAIN:
    case ST_SNAP_X:
    case ST_SNAP_Y:
    case ST_SNAP_ROTATION:
    case ST_SNAP_ORIGIN:
        return AnswerSnap(token);
    case ST_ON_OFF:
        if (onOffTarget && (token == "ON" || token == "OFF"))
            *onOffTarget = token == "ON";
        if (suspended)
            ResumeCommand(true);
        else
            EndCommand(false, true, false, true);
        m_host.Redraw();
        m_host.SnapSwitchesChanged();
        return 1;
    case ST_ZOOM_MAIN:
    case ST_ZOOM_HEIGHT:
    case ST_ZOOM_DYNAMIC:
    case ST_ZOOM_DYNAMIC_SIZE:
        return AnswerZoom(token);
    case ST_WAIT_SELECTION: {
        const CString word = pendingWord;
        return ParseCommand(word, false);
    }
    case ST_MOVE_BASE:
    case ST_MOVE_DISPLACEMENT:
    case ST_MOVE_SECOND:
        return AnswerMove(token);
    case ST_ROTATE_ANGLE:
    case ST_ROTATE_REFERENCE:
        return AnswerRotate(token);
    case ST_SCALE_FACTOR:
    case ST_SCALE_REFERENCE:
    case ST_SCALE_NEW_LENGTH:
        return AnswerScale(token);
    case ST_AREA_FIRST:
    case ST_AREA_OBJECT:
    case ST_AREA_NEXT:
        return AnswerArea(token);
    default:
        return -1;
    }
}

int CViewCad::AnswerCopyOrMirror(const CString& token)
{
    if (step == ST_COPY_BASE) {
        if (token != "M")
            return -1;
        copyMultiple = true;
        return BeginCommandStep(ST_COPY_BASE, IDS_COPY_BASE_MULTIPLE);
    }
    if (step == ST_COPY_SECOND) {
        if (!token.IsEmpty() && token != "E")
            return -1;
        const bool copied = m_host.Edits().InsertCopies(basePoint.x, basePoint.y);
        ReportEdit(copied);
        if (!copied || (!copyMultiple && !spareOnOff))
            return EndCommand(true, true, false, true);
        return BeginCommandStep(ST_COPY_SECOND, IDS_COPY_SECOND);
    }
    const char answer = token.IsEmpty() ? '\0' : token[0];
    if (answer != '\0' && answer != 'N' && answer != 'Y')
        return -1;
    if (answer != '\0')
        copyFlag = answer == 'Y';
    ReportEdit(m_host.Edits().MirrorSelection(basePoint, secondPoint, copyFlag));
    EndCommand(true, true, false, true);
    RepeatIfSpareFlag();
    return 1;
}

int CViewCad::SetGridValue(const CString& token, int nextStep)
{
    CadGridOptions grid = m_host.GetGrid();
    double value = step == ST_SNAP_Y ? grid.sizeY : grid.sizeX;
    m_typed.ParseLengthToken(token, value, 1.0);
    if (!(value > kSmallest)) {
        ShowLine(CString::Formatted("The spacing must be greater than %g", kSmallest));
        return OnUnhandledToken(token);
    }
    if (step == ST_SNAP_MAIN)
        grid.sizeX = grid.sizeY = value;
    else if (step == ST_SNAP_X)
        grid.sizeX = value;
    else
        grid.sizeY = value;
    m_host.SetGrid(grid);
    if (nextStep == ST_SNAP_Y)
        return BeginCommandStepWithValue(ST_SNAP_Y, IDS_SNAP_Y, grid.sizeY);
    return EndCommand(false, true, false, true);
}

int CViewCad::AnswerSnap(const CString& token)
{
    CadGridOptions grid = m_host.GetGrid();
    switch (step) {
    case ST_SNAP_MAIN:
        if (token == "ON" || token == "OFF") {
            const bool on = token == "ON";
            if (gridSnap == on)
                return EndCommand(false, false, true, true);
            gridSnap = on;
            m_host.SnapSwitchesChanged();
            return EndCommand(false, true, false, true);
        }
        if (token == "O")
            return BeginCommandStepWithText(ST_SNAP_ORIGIN, FormatText(IDS_SNAP_ORIGIN, grid.offsetX, grid.offsetY));
        if (token == "A")
            return BeginCommandStepWithValue(ST_SNAP_X, IDS_SNAP_X, grid.sizeX);
        if (token == "R")
            return BeginCommandStepWithValue(ST_SNAP_ROTATION, IDS_SNAP_ROTATION, grid.angle * kToDegrees);
        return SetGridValue(token, ST_NONE);
    case ST_SNAP_X:
        return SetGridValue(token, ST_SNAP_Y);
    case ST_SNAP_Y:
        return SetGridValue(token, ST_NONE);
    case ST_SNAP_ROTATION:
        m_typed.ParseAngleToken(token, grid.angle);
        m_host.SetGrid(grid);
        return EndCommand(false, true, false, true);
    default:
        // A typed point sets the origin as a click does; Enter keeps it.
        if (!token.IsEmpty())
            return -1;
        return EndCommand(false, false, true, true);
    }
}

int CViewCad::ZoomWithHeight(const CString& token)
{
    const CBoundingBox visible = m_host.VisibleRect();
    const double height = visible.Height();
    double wanted = height;
    m_typed.ParseLengthToken(token, wanted, 1.0);
    if (!(wanted > kSmallest) || !(height > kSmallest))
        return OnUnhandledToken(token);
    const double ratio = wanted / height;
    if (ratio > 1.0)
        m_host.ZoomByFactor(ratio, cursorPoint);
    const double halfWidth = visible.Width() * ratio / 2.0;
    CBoundingBox box;
    box.SetFromCorners(zoomCenter.x - halfWidth, zoomCenter.y - wanted / 2.0, zoomCenter.x + halfWidth,
                       zoomCenter.y + wanted / 2.0);
    m_host.ZoomToWindow(box);
    return EndCommand(false, false, true, true);
}

int CViewCad::AnswerZoom(const CString& token)
{
    if (step == ST_ZOOM_HEIGHT)
        return ZoomWithHeight(token);
    if (step == ST_ZOOM_DYNAMIC || step == ST_ZOOM_DYNAMIC_SIZE) {
        m_host.ZoomToWindow(dynamicZoomBox);
        return EndCommand(false, true, true, true);
    }
    if (token == "A" || token == "P") {
        token == "A" ? m_host.ZoomExtents() : m_host.ZoomPrevious();
        return EndCommand(false, false, true, true);
    }
    if (token == "C")
        return BeginCommandStep(ST_ZOOM_CENTER, IDS_ZOOM_CENTER);
    if (token == "D")
        return BeginDynamicZoom();
    if (LooksLikeCoordinate(token))
        return -1;
    double factor = 1.0;
    m_typed.ParseLengthToken(token, factor, 1.0);
    factor = std::fabs(factor);
    if (factor < 0.001)
        factor = 0.001;
    m_host.ZoomByFactor(factor, cursorPoint);
    return EndCommand(false, false, true, true);
}

int CViewCad::AnswerMove(const CString& token)
{
    if (step == ST_MOVE_BASE) {
        if (!token.IsEmpty() && token != "D")
            return -1;
        return BeginCommandStepWithText(ST_MOVE_DISPLACEMENT,
                                        FormatText(IDS_MOVE_DISPLACEMENT, lastDisplacement.x, lastDisplacement.y));
    }
    if (step == ST_MOVE_SECOND && !token.IsEmpty())
        return -1;
    CPoint2D displacement = step == ST_MOVE_SECOND ? basePoint : lastDisplacement;
    if (step == ST_MOVE_DISPLACEMENT && !token.IsEmpty()) {
        CPoint2D typed(0, 0);
        if (m_typed.ParseCoordinate(token, CPoint2D(0, 0), typed) != TypedCoordinate::Point)
            return EndCommand(true, true, false, true);
        displacement = typed;
    }
    lastDisplacement = CPoint2D(displacement.x, displacement.y);
    ReportEdit(m_host.Edits().MoveSelection(displacement.x, displacement.y));
    return EndCommand(true, true, false, true);
}

int CViewCad::AnswerRotate(const CString& token)
{
    if (LooksLikeCoordinate(token))
        return -1;
    if (step == ST_ROTATE_REFERENCE) {
        m_typed.ParseAngleToken(token, referenceAngle);
        referenceMode = true;
        return BeginCommandStep(ST_ROTATE_ANGLE, IDS_ROTATE_NEW_ANGLE);
    }
    if (token == "C") {
        copyFlag = true;
        ShowLineId(IDS_ROTATE_COPY);
        return BeginCommandStepWithValue(ST_ROTATE_ANGLE, IDS_ROTATE_ANGLE_AFTER_COPY, rotationAngle * kToDegrees);
    }
    if (token == "R")
        return BeginCommandStepWithValue(ST_ROTATE_REFERENCE, IDS_ROTATE_REFERENCE, referenceAngle * kToDegrees);
    if (token == "P")
        return BeginCommandStep(ST_ROTATE_POINTS, IDS_FIRST_POINT);
    m_typed.ParseAngleToken(token, rotationAngle);
    const double angle = referenceMode ? rotationAngle - referenceAngle : rotationAngle;
    ReportEdit(m_host.Edits().RotateSelection(pivotPoint, angle, copyFlag));
    return EndCommand(true, true, false, true);
}

int CViewCad::AnswerScale(const CString& token)
{
    if (step == ST_SCALE_FACTOR) {
        if (token == "C") {
            copyFlag = true;
            ShowLineId(IDS_SCALE_COPY);
            return BeginCommandStepWithValue(ST_SCALE_FACTOR, IDS_SCALE_FACTOR_AFTER_COPY, scaleFactor);
        }
        if (token == "R")
            return BeginCommandStepWithValue(ST_SCALE_REFERENCE, IDS_SCALE_REFERENCE, referenceLength);
        double factor = scaleFactor;
        m_typed.ParseLengthToken(token, factor, 1.0);
        // A zero factor would collapse the selection into its base point.
        if (!(std::fabs(factor) > kSmallest))
            return OnUnhandledToken(token);
        scaleFactor = std::fabs(factor);
        ReportEdit(m_host.Edits().ScaleSelection(pivotPoint, scaleFactor, copyFlag));
        extentsShown = false;
        return EndCommand(true, true, false, true);
    }
    if (LooksLikeCoordinate(token))
        return -1;
    if (step == ST_SCALE_NEW_LENGTH && token == "P")
        return BeginCommandStep(ST_SCALE_POINTS, IDS_FIRST_POINT);
    double& length = step == ST_SCALE_REFERENCE ? referenceLength : newLength;
    m_typed.ParseLengthToken(token, length, 1.0);
    length = std::fabs(length);
    if (!(length > kSmallest)) {
        length = 1.0;
        return -1;
    }
    if (step == ST_SCALE_REFERENCE)
        return BeginCommandStepWithValue(ST_SCALE_NEW_LENGTH, IDS_SCALE_NEW_LENGTH, newLength);
    scaleFactor = newLength / referenceLength;
    ReportEdit(m_host.Edits().ScaleSelection(pivotPoint, scaleFactor, copyFlag));
    return EndCommand(true, true, false, true);
}

CString CViewCad::AreaModeText() const
{
    if (areaMode == 0)
        return "";
    return CadViewText(areaMode > 0 ? IDS_MODE_ADD : IDS_MODE_SUBTRACT);
}

int CViewCad::AnswerArea(const CString& token)
{
    if (step == ST_AREA_NEXT)
        return token.IsEmpty() ? AreaTotal() : -1;
    if (step == ST_AREA_OBJECT) {
        if (!token.IsEmpty())
            return -1;
        areaMode = 0;
        return BeginCommandStep(ST_AREA_FIRST, IDS_AREA_FIRST);
    }
    if (token == "O")
        return BeginCommandStepWithText(ST_AREA_OBJECT, CString(AreaModeText().str() + CadViewText(IDS_SELECT_OBJECTS).str()));
    if (token == "A" || token == "S") {
        areaMode = token == "A" ? 1 : -1;
        return BeginCommandStep(ST_AREA_FIRST, areaMode > 0 ? IDS_AREA_FIRST_ADD : IDS_AREA_FIRST_SUBTRACT);
    }
    return -1;
}

int CViewCad::AreaTotal()
{
    const std::vector<CPoint2D> outline = vertexList;
    vertexList.clear();
    pointInputMode = 0;
    const double area = outline.size() >= 3 ? PolygonArea(outline) : 0.0;
    if (!(area > 0.0)) {
        ShowLineId(IDS_INVALID_AREA);
    } else {
        ShowLine(FormatText(IDS_AREA_RESULT, area, ClosedLength(outline)));
        if (areaMode != 0) {
            areaTotal += areaMode * area;
            ShowLine(FormatText(IDS_TOTAL_AREA, areaTotal));
        }
    }
    if (areaMode == 0)
        return EndCommand(false, true, true, true);
    return BeginCommandStepWithText(
        ST_AREA_FIRST,
        CString(AreaModeText().str() + CadViewText(areaMode > 0 ? IDS_AREA_FIRST_ADD : IDS_AREA_FIRST_SUBTRACT).str()));
}
