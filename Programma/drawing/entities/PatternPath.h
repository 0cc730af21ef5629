#pragma once

#include "core/PtrArray.h"

#include <cstdint>

// One primitive of a pattern path: a line, arc, circle, fill seed, colour
// change or character, with float coordinates relative to the path origin.
class CPatternSegment
{
public:
    virtual ~CPatternSegment() = default;

    uint8_t m_type = 255;
    int16_t m_color = 0;
    float m_values[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};

// The cached display list of an entity, built by the drawing code and kept
// with the entity until its geometry changes. Only its storage lives here.
class CPatternPath
{
public:
    CPatternPath() = default;
    virtual ~CPatternPath() = default;
    CPatternPath(const CPatternPath&) = delete;
    CPatternPath& operator=(const CPatternPath&) = delete;

    int GetCount() const { return m_segments.GetSize(); }
    const CPatternSegment* GetAt(int index) const { return m_segments.GetItem(index); }
    int AddSegment(const CPatternSegment& segment);
    void RemoveAll() { m_segments.RemoveAll(); }
    // Replaces the segments and the origin by copies of the other path's.
    void CopyFrom(const CPatternPath& other);

    double m_originX = 0.0;
    double m_originY = 0.0;

private:
    CPtrArrayEx<CPatternSegment> m_segments;
};
