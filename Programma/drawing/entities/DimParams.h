#pragma once

#include "core/Point2D.h"
#include "core/PointArray.h"
#include "platform/CString.h"

#include <cstdint>

class CDimStyle;
class CLineType;

// What the set routines of the dimension kinds take. A null style gives the
// "Standard" defaults.

struct CDimLinearParams  // kind 17
{
    CPoint2D first, second;
    CPoint2D location;  // a point of the dimension line
    double rotation = 0.0;
    int16_t mode = 0;  // 0 automatic, 1 horizontal, 2 vertical, 3 aligned, other: the rotation
    double textAngle = 0.0;
    uint8_t textAngleFixed = 0;
    CString text;
    const CDimStyle* style = nullptr;
    int32_t words[4] = {0, 0, 0, 0};
};

struct CDimArcLengthParams  // kind 18
{
    CPoint2D centre;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double radius = 0.0;
    CPoint2D location;
    double textAngle = 0.0;
    uint8_t textAngleFixed = 0;
    CString text;
    const CDimStyle* style = nullptr;
};

struct CDimOrdinateParams  // kind 19
{
    CPoint2D datum, feature, leaderEnd;
    int16_t axis = 0;  // 0: chosen from the leader end
    double textAngle = 0.0;
    uint8_t textAngleFixed = 0;
    CString text;
    const CDimStyle* style = nullptr;
};

struct CDimAngularParams  // kind 20
{
    CPoint2D vertex, first, second;
    CPoint2D location;  // a point the dimension arc passes through
    double textAngle = 0.0;
    uint8_t textAngleFixed = 0;
    CString text;
    const CDimStyle* style = nullptr;
};

struct CDimRadialParams  // kind 21
{
    CPoint2D centre;
    CPoint2D circlePoint;
    CPoint2D textPosition;
    double textAngle = 0.0;
    uint8_t textAngleFixed = 0;
    CString text;
    const CDimStyle* style = nullptr;
    uint8_t diameter = 0;
};

// The pens a dimension's lines are generated with, as the drawing resolved
// them from the style: colour index, line type (null: continuous) and the
// pattern scale.
struct CDimPens
{
    int16_t lineColor = 7;
    const CLineType* lineType = nullptr;
    int16_t extColor = 7;
    const CLineType* ext1Type = nullptr;
    const CLineType* ext2Type = nullptr;
    double patternScale = 1.0;
};

// One arrowhead for export: style (-1 none), size, tip and the direction it
// points in.
struct CDimArrow
{
    int style = -1;
    double size = 0.0;
    CPoint2D tip;
    double direction = 0.0;
};
