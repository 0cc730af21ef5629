/*
 * Lookups that the entity reader uses to place dimension overrides, turn MTEXT attachments into
 * justifications and size the records.
 */
#include "drawing/formats/DxfEntityRecords.h"

int DxfDimOverrideIndex(int code)
{
    // The position found is also the index into DxfDimOverrides::present, so both follow the order
    // of the code table.
    for (int i = 0; i < kDxfDimOverrideCount; ++i)
        if (kDxfDimOverrideCodes[i] == code)
            return i;
    return -1;
}

int16_t DxfJustificationFromAttachment(int attachment)
{
    if (attachment < 1 || attachment > 9)
        return 0;
    // Rows 1-3 top, 4-6 middle, 7-9 bottom; columns left, centre, right.
    const int row = (attachment - 1) / 3;
    const int column = (attachment - 1) % 3;
    // The vertical part counts from 3 at the top to 1 at the bottom: attachment 9 has row 2 and
    // column 2 and gives 0x0102.
    return static_cast<int16_t>(((3 - row) << 8) | column);
}

size_t DxfRecordSize(uint16_t kind)
{
    switch (kind) {
    case DXF_LINE: return sizeof(DxfLineRecord);
    case DXF_POINT: return sizeof(DxfPointRecord);
    case DXF_CIRCLE: return sizeof(DxfCircleRecord);
    case DXF_ELLIPSE: return sizeof(DxfEllipseRecord);
    case DXF_SPLINE: return sizeof(DxfSplineRecord);
    case DXF_TEXT:
    case DXF_MTEXT: return sizeof(DxfTextRecord);
    case DXF_ARC: return sizeof(DxfArcRecord);
    case DXF_SOLID: return sizeof(DxfSolidRecord);
    case DXF_INSERT: return sizeof(DxfInsertRecord);
    case DXF_POLYLINE: return sizeof(DxfPolylineRecord);
    case DXF_DIMENSION: return sizeof(DxfDimensionRecord);
    case DXF_LEADER: return sizeof(DxfLeaderRecord);
    default: return 0;
    }
}
