#pragma once

#include "drawing/entities/CurveKindData.h"

#include "core/Transform2D.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>

class CTLXCurves;
class CTLXLayers;

// Kind 27: a reference to another drawing file, shown in place. The
// referenced entities live in a collection of their own, already placed.
class CCurveXRefData : public CCurveKindData
{
public:
    CCurveXRefData();
    ~CCurveXRefData() override;
    CCurveXRefData(const CCurveXRefData&) = delete;
    CCurveXRefData& operator=(const CCurveXRefData&) = delete;

    // Copies the reference and what it has loaded (never reading the file
    // again); a resolved location becomes the copy's stored path.
    void CopyFrom(const CCurveXRefData& other);

    CString m_path;
    int16_t m_pathKind = 0;      // 0, 2 as is; 1 relative to the base file
    int16_t m_nestedSkip = 0;
    double m_storedValues[2] = {0.0, 0.0};
    double m_scale = 1.0;
    std::unique_ptr<CTransform2D> m_placement;
    std::unique_ptr<CTLXLayers> m_layerStates;
    std::unique_ptr<CTLXCurves> m_curves;  // the referenced drawing's entities
    uint8_t m_loaded = 0;
    CString m_resolvedPath;
    int32_t m_fileTime;
};
