#pragma once

#include "drawing/entities/CurveKindData.h"

#include "platform/CString.h"

#include <cstdint>
#include <memory>

class CTLXCurves;

// Kind 28: a printing layout. Only the frame part is kept so far; the
// printer and tiling settings join with the print layout code.
class CPrintAreaData : public CCurveKindData
{
public:
    CPrintAreaData();
    ~CPrintAreaData() override;
    CPrintAreaData(const CPrintAreaData&) = delete;
    CPrintAreaData& operator=(const CPrintAreaData&) = delete;

    void CopyFrom(const CPrintAreaData& other);

    int32_t m_followsExtents = 0;  // the frame follows the drawing extents
    int32_t m_hideBoxGrips = 0;
    CString m_names[3];
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_angle = 0.0;
    double m_frameOffsetX = 0.0;
    double m_frameOffsetY = 0.0;
    std::unique_ptr<CTLXCurves> m_frame;  // the frame's geometry
};
