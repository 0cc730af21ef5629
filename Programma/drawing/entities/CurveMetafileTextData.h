#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/entities/DrawingLock.h"

#include "core/Transform2D.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;

// Kind 15: a formatted text block placed as a rotated, transformed box.
class CCurveMetafileTextData : public CCurveKindData
{
public:
    CCurveMetafileTextData();
    ~CCurveMetafileTextData() override;
    CCurveMetafileTextData(const CCurveMetafileTextData&) = delete;
    CCurveMetafileTextData& operator=(const CCurveMetafileTextData&) = delete;

    // Everything but the rendering cache, which the copy rebuilds when drawn.
    void CopyFrom(const CCurveMetafileTextData& other);

    // The stream form inside the entity record: block size and bytes, centre,
    // width, height, rotation, text scale, margin, opaque, transform. Read
    // throws CArchiveException on a damaged stream.
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

    std::vector<uint8_t> m_richText;  // bytes of the rich-text editor
    // The page size of the last rendering (not stored).
    mutable int32_t m_cachedWidth = 0;
    mutable int32_t m_cachedHeight = 0;
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    double m_width = 100.0;
    double m_height = 100.0;
    double m_rotation = 0.0;
    double m_textScale = 1.0;
    double m_margin = 1.0;   // percent of the box size
    int32_t m_opaque = 1;
    std::unique_ptr<CTransform2D> m_transform;
    // The drawing code's rendering of the block at the cached size; never
    // copied or stored, built while the drawing reads the entity const.
    mutable std::shared_ptr<void> m_rendering;
    // Held while the drawing code renders the block and draws the rendering.
    CDrawingLock m_drawingLock;
};
