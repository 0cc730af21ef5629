#include "drawing/entities/PrintAreaData.h"

#include "drawing/entities/TLXCurves.h"

CPrintAreaData::CPrintAreaData() = default;
CPrintAreaData::~CPrintAreaData() = default;

void CPrintAreaData::CopyFrom(const CPrintAreaData& other)
{
    if (&other == this)
        return;
    m_followsExtents = other.m_followsExtents;
    m_hideBoxGrips = other.m_hideBoxGrips;
    for (int i = 0; i < 3; ++i)
        m_names[i] = other.m_names[i];
    m_originX = other.m_originX;
    m_originY = other.m_originY;
    m_width = other.m_width;
    m_height = other.m_height;
    m_angle = other.m_angle;
    m_frameOffsetX = other.m_frameOffsetX;
    m_frameOffsetY = other.m_frameOffsetY;
    m_frame.reset();
    if (other.m_frame) {
        m_frame = std::make_unique<CTLXCurves>();
        m_frame->CopyAllFrom(*other.m_frame);
    }
}
