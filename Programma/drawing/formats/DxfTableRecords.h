#pragma once
// The table and block records of a DXF drawing store. They are plain,
// trivially copyable records: a find copies one whole record into the
// caller's buffer. Every record begins with its handle and its name, so a
// search by name or handle can look at any of them through DxfTableRecord.

#include "drawing/formats/DxfNames.h"

#include <cstddef>
#include <cstdint>

// Table type codes.
constexpr int DXF_TABLE_DIMSTYLE = 4;
constexpr int DXF_TABLE_LAYER = 8;
constexpr int DXF_TABLE_LTYPE = 16;
constexpr int DXF_TABLE_STYLE = 32;

constexpr int kDxfMaxLayers = 128;
constexpr int kDxfMaxLineTypes = 128;
constexpr int kDxfMaxTextStyles = 128;
constexpr int kDxfMaxDimStyles = 64;
constexpr int kDxfMaxBlocks = 2048;
constexpr int kDxfMaxLineTypeElements = 30;

struct DxfPoint3 {
    double x;
    double y;
    double z;
};

struct DxfTableRecordHead {
    uint32_t handle;
    char name[kDxfNameSize];
};

struct DxfLayerRecord {
    uint32_t handle;
    char name[kDxfNameSize];
    uint8_t flags;        // bit 0: frozen
    int16_t color;        // magnitude of group 62
    uint32_t lineType;    // handle of a line type; 0 for a layer made for an entity
    int16_t lineWeight;   // group 370
    int32_t on;           // 0 when the file gave a negative colour
    int32_t plot;         // group 290: 0 the layer is not printed
};

struct DxfLineTypeRecord {
    uint32_t handle;
    char name[kDxfNameSize];
    uint8_t flags;
    char description[kDxfNameSize];
    int16_t elementCount;
    double elements[kDxfMaxLineTypeElements];  // dashes > 0, gaps < 0, dots 0
    double patternLength;
};

struct DxfTextStyleRecord {
    uint32_t handle;
    char name[kDxfNameSize];
    uint8_t flags;
    uint8_t generationFlags;  // 2 backwards, 4 upside down
    char fontFile[kDxfNameSize];
    double obliqueAngle;      // degrees
    double fixedHeight;       // 0: not fixed
    double widthFactor;
    double lastHeight;
};

// The dimension variables a dimension style and a dimension's overrides
// carry, by group code, in their stored order.
constexpr int kDxfDimStringCount = 5;
constexpr int kDxfDimRealCount = 15;
constexpr int kDxfDimIntCount = 26;
inline constexpr int kDxfDimStringCodes[kDxfDimStringCount] = {3, 4, 5, 6, 7};
inline constexpr int kDxfDimRealCodes[kDxfDimRealCount] = {40, 41, 42, 43, 44, 45, 46, 47,
                                                           48, 140, 141, 143, 146, 147, 148};
inline constexpr int kDxfDimIntCodes[kDxfDimIntCount] = {
    71, 73, 75, 76, 77, 170, 171, 172, 175, 177, 178, 179, 271,
    272, 273, 274, 275, 277, 278, 280, 281, 282, 283, 288, 371, 372};

struct DxfDimVariables {
    char strings[kDxfDimStringCount][kDxfNameSize];
    double reals[kDxfDimRealCount];
    int32_t integers[kDxfDimIntCount];
};

// Index of a code in one of the lists above, or -1.
int DxfDimStringIndex(int code);
int DxfDimRealIndex(int code);
int DxfDimIntIndex(int code);

struct DxfDimStyleRecord {
    uint32_t handle;
    char name[kDxfNameSize];
    int32_t flags;
    int16_t dimLineColor;  // group 176
    uint32_t textStyle;    // handle of a text style; must exist when added
    DxfDimVariables values;
};

union DxfTableRecord {
    DxfTableRecordHead head;
    DxfLayerRecord layer;
    DxfLineTypeRecord lineType;
    DxfTextStyleRecord textStyle;
    DxfDimStyleRecord dimStyle;
};

// The walk state of an entity list, copied out with its block.
struct DxfEntityListInfo {
    uint32_t capacity;
    uint32_t used;
    uint32_t lastRecord;
    uint32_t cursor;
    uint32_t count;
};

struct DxfBlockRecord {
    uint32_t handle;
    char name[kDxfNameSize];        // anonymous dimension blocks: "*D" and a number
    char secondName[kDxfNameSize];
    int32_t flags;
    DxfPoint3 basePoint;
    uint32_t layer;                 // 0 when the layer is not in the store
    DxfEntityListInfo entities;
};
