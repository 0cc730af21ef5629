#include "drawing/entities/PatternPath.h"

#include <memory>

int CPatternPath::AddSegment(const CPatternSegment& segment)
{
    return m_segments.Add(std::make_unique<CPatternSegment>(segment));
}

void CPatternPath::CopyFrom(const CPatternPath& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetCount(); ++i)
        AddSegment(*other.GetAt(i));
    m_originX = other.m_originX;
    m_originY = other.m_originY;
}
