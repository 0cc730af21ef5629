#pragma once

#include "drawing/entities/CurveKindData.h"
#include "drawing/entities/DrawingLock.h"

#include "core/Point2D.h"
#include "core/Transform2D.h"
#include "platform/CString.h"

#include <memory>

class CArchive;
class CBlockDef;
class CTLXCurves;

// Kind 25: a reference to a block definition of the owning drawing, with its
// placement, its own attribute entities and the cache of its expanded
// contents. Both collections are views on the owning drawing's tables.
class CCurveBlockData : public CCurveKindData
{
public:
    // Empty name, unit ratio 1, identity placement, two empty views.
    explicit CCurveBlockData(CTLXCurves& owner);
    // Named after the definition with its units ratio; the placement scales
    // by (sx, sy), rotates by rotation and moves to the insertion point.
    CCurveBlockData(const CBlockDef& def, CTLXCurves& owner, const CPoint2D& insertion,
                    double baseOffsetX, double baseOffsetY, double sx, double sy,
                    double rotation);
    ~CCurveBlockData() override;
    CCurveBlockData(const CCurveBlockData&) = delete;
    CCurveBlockData& operator=(const CCurveBlockData&) = delete;

    // Identity placement, two new empty views on the same tables.
    void FreeMembers();
    // Name, base offsets, unit ratio, placement and copies of the attribute
    // entities; new views on the other's tables; the expansion starts empty.
    void CopyFrom(const CCurveBlockData& other);

    // Name, base offsets, unit ratio, placement, the attribute collection.
    // Write is false when an attribute could not be written. Read is false
    // when the attribute collection was refused (reported there), throws
    // CArchiveException on damage, and changes the record only on success;
    // the expansion is emptied.
    bool Write(CArchive& ar) const;
    bool Read(CArchive& ar);

    // Base offsets, unit ratio and placement are finite (the attributes are
    // not looked at).
    bool HoldsFiniteValues() const;

    // The definition of that name in the owning drawing's table, or null.
    CBlockDef* GetBlockDef() const;
    // B: the base offsets over the unit ratio plus the definition's base
    // point (null: looked up); (0, 0) without a definition.
    CPoint2D GetBasePoint(const CBlockDef* def = nullptr) const;
    // Definition to drawing coordinates: -B, the unit ratio, the placement;
    // the identity without a definition.
    CTransform2D GetInsertTransform(const CBlockDef* def = nullptr) const;
    // The placement followed by the matrix; the expansion is emptied.
    void TransformBy(const CTransform2D& matrix);
    // A new empty expansion on the collection's tables.
    void ResetExpansion(CTLXCurves& collection);
    // The attributes (keeping their ids) and a new empty expansion on the
    // collection's tables.
    void Rebind(CTLXCurves& collection);
    void SetTolerance(double tolerance) override;

    CTLXCurves& GetOwner() const { return *m_owner; }

    CString m_blockName;
    double m_baseOffsetX = 0.0;
    double m_baseOffsetY = 0.0;
    double m_unitRatio = 1.0;
    std::unique_ptr<CTransform2D> m_placement;
    std::unique_ptr<CTLXCurves> m_attributes;
    std::unique_ptr<CTLXCurves> m_expansion;
    // Held while a draw fills the expansion, so that threads drawing the
    // reference at once fill it once.
    CDrawingLock m_expansionLock;

private:
    CTLXCurves* m_owner;
};
