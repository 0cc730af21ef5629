#pragma once
// The entity records of a DXF drawing store: one common header and one data
// record per kind. Records are trivially copyable; the arrays a record
// points to belong to the store once the record is added, and records read
// out of the store share them. Arrays hold their elements in file order.
// Comments name the DXF group codes of each field.

#include "drawing/formats/DxfTableRecords.h"

#include <cstddef>
#include <cstdint>

// Entity kind codes.
constexpr uint16_t DXF_LINE = 1;
constexpr uint16_t DXF_POINT = 2;
constexpr uint16_t DXF_CIRCLE = 3;
constexpr uint16_t DXF_ELLIPSE = 5;
constexpr uint16_t DXF_SPLINE = 6;
constexpr uint16_t DXF_TEXT = 7;
constexpr uint16_t DXF_ARC = 8;
constexpr uint16_t DXF_SOLID = 11;
constexpr uint16_t DXF_INSERT = 14;
constexpr uint16_t DXF_POLYLINE = 19;  // also LWPOLYLINE and 3DFACE
constexpr uint16_t DXF_DIMENSION = 23;
constexpr uint16_t DXF_MTEXT = 28;
constexpr uint16_t DXF_LEADER = 29;

constexpr size_t kDxfTextSize = 2048;
constexpr size_t kDxfDimTextSize = 1024;
// A block reference whose block was not found when read.
constexpr uint32_t kDxfNoBlock = 0xFFFFFFFFu;
// Default of the spline tolerances 42, 43 and 44.
constexpr double kDxfSplineToleranceDefault = 0.0000001;

struct DxfEntityHeader {
    uint16_t kind;
    uint32_t handle;
    uint32_t layer;           // 0 when none
    uint32_t lineType;        // 0: the layer's
    uint32_t deleted;         // 0 live
    int16_t color;            // 0 by block, 256 by layer, 1-255
    double thickness;         // 39
    double lineTypeScale;     // 48
    DxfPoint3 extrusion;      // 210, 220, 230
    int16_t lineWeight;       // 370, hundredths of a millimetre
    uint32_t inBlock;
    double constantWidth;     // 43 of a polyline
    uint32_t paperSpace;      // 67
    uint32_t previousRecord;  // set when appended
    uint32_t end;             // set when appended
};

// A vertex of a polyline or leader with the bulge of the segment starting
// at it (tangent of a quarter of the included angle, positive counter-clockwise).
struct DxfVertex {
    double x;
    double y;
    double z;
    double bulge;
};

struct DxfLineRecord {
    DxfPoint3 start;  // 10
    DxfPoint3 end;    // 11
};

struct DxfPointRecord {
    DxfPoint3 point;  // 10
};

struct DxfCircleRecord {
    DxfPoint3 centre;  // 10
    double radius;     // 40
};

struct DxfEllipseRecord {
    DxfPoint3 centre;     // 10
    DxfPoint3 majorAxis;  // 11, relative to the centre
    double ratio;         // 40
    double startParam;    // 41, radians
    double endParam;      // 42, radians
};

struct DxfSplineRecord {
    DxfPoint3* controlPoints;  // 10
    uint32_t controlCount;
    DxfPoint3* fitPoints;      // 11
    uint32_t fitCount;
    double* knots;             // 40
    uint32_t knotCount;
    double* weights;           // 41
    uint32_t weightCount;
    int16_t flags;             // 70
    int16_t degree;            // 71
    double knotTolerance;      // 42
    double controlTolerance;   // 43
    double fitTolerance;       // 44
    DxfPoint3 startTangent;    // 12
    DxfPoint3 endTangent;      // 13
};

// TEXT (7) and MTEXT (28). The justification holds the horizontal alignment
// (72) in its low byte and the vertical one (73) in its high byte.
struct DxfTextRecord {
    DxfPoint3 insertion;    // 10
    double height;          // 40
    double rotation;        // 50, degrees
    double widthFactor;     // 41
    double obliqueAngle;
    uint8_t reserved;
    int16_t justification;
    DxfPoint3 second;       // 11: alignment point, or the x direction of an MTEXT
    uint32_t style;         // text style handle, 0 when none
    char text[kDxfTextSize];  // last, so the store keeps only its used part
};

struct DxfArcRecord {
    DxfPoint3 centre;   // 10
    double radius;      // 40
    double startAngle;  // 50, degrees, counter-clockwise to the end
    double endAngle;    // 51
};

struct DxfSolidRecord {
    DxfPoint3 corners[4];  // 10 .. 13
};

struct DxfInsertRecord {
    DxfPoint3 insertion;  // 10
    double xScale;        // 41
    double yScale;        // 42
    double zScale;        // 43
    double rotation;      // 50, degrees
    uint32_t block;       // block handle, kDxfNoBlock when not found
    char blockName[kDxfNameSize];  // 2; last, so the store keeps only its used part
};

struct DxfPolylineRecord {
    DxfVertex* vertices;
    uint32_t count;
    int16_t flags;      // 70: bit 0 closed
    double elevation;   // 30 of the POLYLINE itself
};

constexpr int kDxfDimOverrideCount = 47;
// The codes of the presence flags, in their order.
inline constexpr int kDxfDimOverrideCodes[kDxfDimOverrideCount] = {
    176, 3, 4, 5, 6, 7, 40, 41, 42, 43, 44, 45, 46, 47, 48, 140, 141, 143, 146, 147, 148, 71, 73, 75,
    76, 77, 170, 171, 172, 175, 177, 178, 179, 271, 272, 273, 274, 275, 277, 278, 280, 281, 282, 283,
    288, 371, 372};
// Index of a code among the presence flags, or -1.
int DxfDimOverrideIndex(int code);

struct DxfDimOverrides {
    int16_t dimLineColor;  // 176
    DxfDimVariables values;
    uint8_t present[kDxfDimOverrideCount];
};

// Dimension types of group 70.
constexpr int32_t kDxfDimRotated = 0;
constexpr int32_t kDxfDimAligned = 1;
constexpr int32_t kDxfDimAngular3Point = 5;
constexpr int32_t kDxfDimOrdinateY = 6;
constexpr int32_t kDxfDimOrdinateX = 70;
constexpr int32_t kDxfDimDiameter = 131;
constexpr int32_t kDxfDimRadius = 132;

struct DxfDimensionRecord {
    DxfPoint3 textMidpoint;  // 11
    DxfPoint3 point12;       // 12
    DxfPoint3 defPoint1;     // 13
    DxfPoint3 defPoint2;     // 14
    DxfPoint3 defPoint3;     // 15
    DxfPoint3 defPoint4;     // 16
    double rotation;         // 50
    double textRotation;     // 53
    DxfPoint3 definition;    // 10
    uint32_t block;          // 0 when none
    char blockName[kDxfNameSize];     // 2
    uint32_t dimStyle;                // 0 when none
    char dimStyleName[kDxfNameSize];  // 3
    char text[kDxfDimTextSize];       // 1
    int32_t type;                     // 70
    DxfDimOverrides overrides;
};

struct DxfLeaderRecord {
    DxfVertex* vertices;
    uint32_t count;
    double arrowSize;  // last 1040 of the extended data, 0 when none
    int32_t pathType;  // 72
};

// A buffer for the data record of any kind.
union DxfEntityData {
    DxfLineRecord line;
    DxfPointRecord point;
    DxfCircleRecord circle;
    DxfEllipseRecord ellipse;
    DxfSplineRecord spline;
    DxfTextRecord text;
    DxfArcRecord arc;
    DxfSolidRecord solid;
    DxfInsertRecord insert;
    DxfPolylineRecord polyline;
    DxfDimensionRecord dimension;
    DxfLeaderRecord leader;
};

// Bytes of a kind's whole data record; 0 for a kind the store does not keep.
size_t DxfRecordSize(uint16_t kind);

// The MTEXT attachment point (1-9) as a justification; 0 outside.
int16_t DxfJustificationFromAttachment(int attachment);
