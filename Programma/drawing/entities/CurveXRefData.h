#pragma once

#include "drawing/entities/CurveKindData.h"

#include "core/Point2D.h"
#include "core/Transform2D.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>

class CArchive;
class CTLXCurves;
class CTLXLayers;

// Kind 27: a reference to another drawing file, shown in place. The
// referenced entities live in a collection of their own, already placed.
// Only the reference itself is stored: path, placement and layer states.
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

    // After the entity's outline: path, path kind, nested-skip flag, the two
    // stored values, scale, placement and the layer states. Reading replaces
    // the stored fields and the layer states, answers false when the layer
    // table's version is newer than this program knows, and throws
    // CArchiveException on damage.
    void Write(CArchive& ar) const;
    bool Read(CArchive& ar);

    // Empties the referenced collection and clears the loaded flag.
    void Unload();
    void SetTolerance(double tolerance) override;
    // Where the referenced drawing lands: moved by minus its base point,
    // scaled, then the placement.
    CTransform2D GetTransform() const;
    // The placement followed by the transform. Loaded contents move with
    // it in place: reading the file again for every nested reference of
    // every transform would grow without bound.
    void ApplyTransform(const CTransform2D& transform);
    // True when a load was tried and found no usable file: the reference is
    // kept as stored and written back unchanged.
    bool IsUnresolved() const { return m_unresolved != 0; }

    enum PathKind : int16_t { kAsStored = 0, kRelativeToBase = 1, kAsStoredToo = 2 };

    CString m_path;              // kept byte for byte as stored
    int16_t m_pathKind = 0;      // 0, 2 as is; 1 relative to the base file
    int16_t m_nestedSkip = 0;    // 1: not loaded inside another reference
    double m_storedValues[2] = {0.0, 0.0};
    double m_scale = 1.0;
    std::unique_ptr<CTransform2D> m_placement;
    std::unique_ptr<CTLXLayers> m_layerStates;
    std::unique_ptr<CTLXCurves> m_curves;  // the referenced drawing's entities
    CPoint2D m_basePoint;        // the referenced drawing's, not stored
    uint8_t m_loaded = 0;
    uint8_t m_unresolved = 0;
    CString m_resolvedPath;      // native and absolute
    int32_t m_fileTime;
};
