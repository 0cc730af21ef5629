/*
 * Turns an entity into a reference to a block definition and reads its placement back. The kind
 * data holds the definition's name, the placement, the attribute copies and the expansion, that is
 * the placed contents. Making a reference fills these in turn: data, attributes, expansion; the
 * outline is then a box round the expansion. The other methods reach the data through one helper,
 * so on an entity of another kind they do nothing or give a neutral value.
 */
#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/BlockDef.h"
#include "drawing/entities/CurveBlockData.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "core/Transform2D.h"

#include <memory>

namespace {

CCurveBlockData* BlockDataOf(const CTLXCurve& entity)
{
    if (entity.GetKind() != CTLXCurve::kBlock)
        return nullptr;
    return entity.GetKindDataAs<CCurveBlockData>();
}

} // namespace

int CTLXCurve::MakeBlockReference(const CBlockDef& def, bool merge, CTLXCurves& drawing, const CPoint2D& insertion,
                                  double baseOffsetX, double baseOffsetY, double sx, double sy, double rotation)
{
    // A merge that fails returns before the entity is touched, so its former content survives.
    if (merge && !drawing.MergeBlockDef(def, 0, 0))
        return 0;
    // New data even when the entity referred to another definition before:
    // the old name and placement would stay otherwise.
    SetGeometry(nullptr, false, kBlock);
    SetKindData(std::make_unique<CCurveBlockData>(def, drawing, insertion, baseOffsetX, baseOffsetY, sx, sy,
                                                  rotation));
    // Attributes go first because the expansion turns them into texts. At depth 0 the three -1
    // properties are not read: the entity's own are used.
    CopyAttributeDefinitions(def);
    ExpandBlockReference(nullptr, 0, -1, -1, -1, nullptr);
    InvalidateCaches();
    return 1;
}

void CTLXCurve::CopyAttributeDefinitions(const CBlockDef& def)
{
    CCurveBlockData* block = BlockDataOf(*this);
    if (!block)
        return;
    CTLXCurves& attributes = *block->m_attributes;
    attributes.RemoveAll();
    const int16_t currentLayer = attributes.GetTableOwner().GetLayers().GetCurrentIndex();
    const CTLXCurves& defs = def.GetAttributeDefs();
    for (int i = 0; i < defs.GetCount(); ++i) {
        CTLXCurve* copy = attributes.AddNew();
        copy->CopyFrom(*defs.GetItem(i));
        // Each copy lands on the current layer of the table owner, whatever layer the definition
        // gave it.
        copy->SetLayer(currentLayer);
    }
}

void CTLXCurve::RebuildBlockOutline()
{
    CCurveBlockData* block = BlockDataOf(*this);
    if (!block)
        return;
    // The extents come from the placed contents, so the expansion must be filled before this runs.
    block->m_expansion->RecalcExtents(false);
    const CBoundingBox box = block->m_expansion->GetExtents(false);
    SetGeometry(NewBoxOutline(box.left, box.bottom, box.right, box.top), false, -1);
}

CString CTLXCurve::GetBlockName() const
{
    const CCurveBlockData* block = BlockDataOf(*this);
    return block ? block->m_blockName : CString();
}

CTLXCurves* CTLXCurve::GetBlockExpansion() const
{
    const CCurveBlockData* block = BlockDataOf(*this);
    return block ? block->m_expansion.get() : nullptr;
}

CBlockDef* CTLXCurve::GetBlockDef() const
{
    const CCurveBlockData* block = BlockDataOf(*this);
    return block ? block->GetBlockDef() : nullptr;
}

CTransform2D CTLXCurve::GetInsertTransform() const
{
    const CCurveBlockData* block = BlockDataOf(*this);
    return block ? block->GetInsertTransform() : CTransform2D();
}

CPoint2D CTLXCurve::GetInsertPoint() const
{
    const CCurveBlockData* block = BlockDataOf(*this);
    const CBlockDef* def = block ? block->GetBlockDef() : nullptr;
    if (!def)
        return CPoint2D(0.0, 0.0, 1);
    // The insert point is the image of the definition's base point under the insert transform;
    // without a definition there is no base point to map.
    CPoint2D point = block->GetBasePoint(def);
    block->GetInsertTransform(def).TransformPoint(point);
    return point;
}

double CTLXCurve::GetInsertRotation() const
{
    if (!BlockDataOf(*this))
        return 0.0;
    double angle = 0.0;
    // The angle 0 sent through the transform comes back as the rotation.
    GetInsertTransform().TransformAngle(angle);
    return angle;
}

void CTLXCurve::GetInsertScale(double& sx, double& sy) const
{
    sx = 1.0;
    sy = 1.0;
    if (!BlockDataOf(*this))
        return;
    // With the rotation taken out, the vector (1, 1) maps to the factors themselves: a scale of 2
    // by 3 gives sx 2 and sy 3.
    CTransform2D unrotated = GetInsertTransform();
    unrotated.Rotate(-GetInsertRotation());
    unrotated.TransformVector(sx, sy);
}

void CTLXCurve::ResetBlockExpansion(CTLXCurves& collection)
{
    if (CCurveBlockData* block = BlockDataOf(*this))
        block->ResetExpansion(collection);
}

void CTLXCurve::RebindBlockReference(CTLXCurves& collection)
{
    if (CCurveBlockData* block = BlockDataOf(*this))
        block->Rebind(collection);
}
