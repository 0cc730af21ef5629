#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/entities/DrawingLock.h"

#include "core/Point2D.h"
#include "core/Transform2D.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CArchive;

// Kind 16: a raster picture placed as a rotated, transformed rectangle. The
// decoded picture joins the record with the image kit; until then an
// embedded picture is kept as its encoded bytes.
class CCurveRasterData : public CCurveKindData
{
public:
    CCurveRasterData();
    ~CCurveRasterData() override;
    CCurveRasterData(const CCurveRasterData&) = delete;
    CCurveRasterData& operator=(const CCurveRasterData&) = delete;

    void CopyFrom(const CCurveRasterData& other);

    // The stream form inside the entity record: reference x, y, width,
    // height, rotation, file name, embedded, option, the encoded picture
    // (size and bytes) when embedded, then the transform.
    void Write(CArchive& ar) const;
    // Throws CArchiveException on a damaged stream; the reference point gets
    // kind 1.
    void Read(CArchive& ar);

    CPoint2D m_reference;        // rectangle centre
    double m_width = 100.0;
    double m_height = 100.0;
    double m_rotation = 0.0;     // radians, about the centre
    CString m_fileName;
    int32_t m_embedded = 0;
    int32_t m_option = 0;        // non-zero: corner drags keep the picture's width-to-height ratio
    std::vector<uint8_t> m_encodedPicture;  // format of the file name's extension
    std::unique_ptr<CTransform2D> m_transform;
    // The drawing code's decoded picture and its width-to-height ratio, dropped
    // whenever the picture may have changed (copies and reads start without
    // one): a cache the drawing fills while it reads the entity const.
    mutable double m_aspect = 1.0;
    mutable std::shared_ptr<void> m_decodedPicture;
    // Held while the drawing code decodes the picture.
    CDrawingLock m_drawingLock;
};
