/*
 * Copies entities into a collection, singly or from a whole other collection. Single copies go
 * through InsertCopy, which takes style indexes as they stand, while CopyCurvesFrom translates
 * them by importing the source's line types, hatch styles and layers into this collection's
 * tables. CopyAllFrom instead copies the line type and layer tables themselves, unless they are
 * shared, and so keeps indexes and ids. Block references get their definitions brought over after
 * the entity's own data is in place. The insertions nest LockEntities, so that lock must allow
 * being taken again by its holder.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveProperties.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "platform/Reporter.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <mutex>

namespace {

constexpr unsigned IDS_NOT_COPIED_FOR_LAYER_STATUS = 63598;

// The default text is registered once per process, and before LoadResString asks for it.
void ReportSkippedForLayerStatus(int skipped, int total)
{
    static std::once_flag once;
    std::call_once(once, [] {
        static constexpr StringRow row{IDS_NOT_COPIED_FOR_LAYER_STATUS,
                                       "%i objects of %i not copied cause Layer status"};
        RegisterDefaultStrings(&row, 1);
    });
    AfxMessageBox(CString::Formatted(LoadResString(IDS_NOT_COPIED_FOR_LAYER_STATUS).c_str(), skipped, total),
                  MessageKind::Info);
}

bool IsLive(const CTLXCurve& curve)
{
    return !curve.IsErased() && curve.GetKind() > 0;
}

bool IsCopied(const CTLXCurve& curve, bool selectedOnly)
{
    return IsLive(curve) && (!selectedOnly || curve.IsSelected());
}

// Gives -1 for a curve without region data, the same value as for a region without a style, so
// callers need only test for 0 or more.
int16_t HatchStyleOf(const CTLXCurve& curve)
{
    const auto* region = curve.GetKindDataAs<CRegionData>();
    return region ? region->m_hatchStyle : int16_t{-1};
}

void SetHatchStyle(CTLXCurve& curve, int16_t style)
{
    if (auto* region = curve.GetKindDataAs<CRegionData>())
        region->m_hatchStyle = style;
}

} // namespace

// --- Copies into this collection ----------------------------------------------------------

int CTLXCurves::ClampLayer(int layer) const
{
    return layer >= 0 && layer < GetLayers().GetCount() ? layer : 0;
}

// The caller chooses index and id, and has to keep m_nextId in step with the id. With kKeepLayer
// the entity's layer number is used in this collection's own layer table, without a lookup by
// name.
CTLXCurve& CTLXCurves::InsertCopy(int index, int32_t id, const CTLXCurve& entity,
                                  const CCurveProperties* properties, int layer)
{
    auto lock = LockEntities();
    CTLXCurve& copy = *InsertNewAt(index, id);
    copy.CopyFrom(entity);
    // These must follow CopyFrom, which would otherwise put the entity's own values back over
    // them.
    if (properties) {
        copy.SetColor(properties->color);
        copy.SetLineType(properties->lineType);
        copy.SetLineWeight(properties->lineWeight);
        copy.SetLineTypeScale(properties->lineTypeScale);
    }
    if (layer == kKeepLayer)
        layer = entity.GetLayer();
    else if (layer == kCurrentLayer)
        layer = GetLayers().GetCurrentIndex();
    copy.SetLayer(static_cast<int16_t>(ClampLayer(layer)));
    BindBlockReference(copy);
    return copy;
}

void CTLXCurves::BindBlockReference(CTLXCurve& copy)
{
    // A copied reference is still bound to its source's tables.
    if (CTLXCurves* expansion = copy.GetBlockExpansion())
        ImportBlockOfReference(copy, expansion->GetTableOwner());
}

int CTLXCurves::AddCopy(const CTLXCurve& entity, const CCurveProperties* properties, int layer)
{
    auto lock = LockEntities();
    // Read under the lock, so that the index returned is the one where the copy lands.
    const int index = GetCount();
    InsertCopy(index, ++m_nextId, entity, properties, layer);
    return index;
}

// An index outside the list is moved to its nearer end: among five entities, -1 becomes 0 and 12
// becomes 5. The copy gets a new id.
void CTLXCurves::InsertCopyAt(int index, const CTLXCurve& entity)
{
    auto lock = LockEntities();
    InsertCopy(std::clamp(index, 0, GetCount()), ++m_nextId, entity, nullptr, kKeepLayer);
}

// m_nextId holds the last id given out, as new ids come from ++m_nextId. If it is 7 and the
// entity's id is 12, it becomes 12 and the next new entity gets 13.
int CTLXCurves::InsertWithSameId(const CTLXCurve& entity)
{
    auto lock = LockEntities();
    bool found = false;
    const int index = FindIndexById(entity.GetId(), found);
    InsertCopy(index, entity.GetId(), entity, nullptr, kKeepLayer);
    // Later entities must not get the id again.
    m_nextId = std::max(m_nextId, entity.GetId());
    return index;
}

// Ids that the source does not hold are passed over, and repeated ones are copied once: {5, 3, 5}
// becomes {3, 5}. The copies go on the current layer, not on their source's.
void CTLXCurves::AddCopiesKeepingIds(const CTLXCurves& source, const std::vector<int32_t>& ids)
{
    std::vector<int32_t> unique(ids);
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    auto lock = LockEntities();
    for (int32_t id : unique) {
        const CTLXCurve* entity = source.FindById(id);
        if (!entity)
            continue;
        // At the id's sorted place, so that searches by id keep working.
        bool found = false;
        InsertCopy(FindIndexById(id, found), id, *entity, nullptr, kCurrentLayer);
    }
    ResetNextId();
}

// --- Copies from another collection ---------------------------------------------------------

int CTLXCurves::ImportSourceLayer(int index, const CTLXCurves& source, bool clampToLast)
{
    const CTLXLayers& layers = source.GetLayers();
    if (clampToLast)
        index = std::min(index, layers.GetCount() - 1);
    const CTLXLayer* layer = layers.GetItem(index);
    if (!layer || layer->m_name.IsEmpty())
        return 0;
    return ImportLayer(layer, &source.GetLineTypes());
}

// Expects a copy whose indexes still refer to the source's tables, and replaces them with this
// collection's. Negative line type and hatch indexes mean none and are left alone.
void CTLXCurves::ImportStylesFrom(CTLXCurve& copy, const CTLXCurves& source, int layer,
                                  bool clampToLast)
{
    if (copy.GetLineType() >= 0)
        copy.SetLineType(static_cast<int16_t>(ImportLineType(source.GetLineTypes().GetAt(copy.GetLineType()))));
    if (HatchStyleOf(copy) >= 0)
        SetHatchStyle(copy, static_cast<int16_t>(ImportHatchStyle(source.GetHatchStyles().GetAt(HatchStyleOf(copy)))));
    if (layer == kKeepLayer)
        layer = ImportSourceLayer(copy.GetLayer(), source, clampToLast);
    else if (layer == kCurrentLayer)
        layer = GetLayers().GetCurrentIndex();
    copy.SetLayer(static_cast<int16_t>(ClampLayer(layer)));

    CCurveCamData* cam = copy.GetCamData(false);
    if (!cam)
        return;
    // The saved values are indexes into the source's tables too. The saved layer is imported even
    // when the caller chose another layer for the copy itself.
    cam->m_savedLayer = static_cast<int16_t>(ImportSourceLayer(cam->m_savedLayer, source, clampToLast));
    if (cam->m_savedLineType >= 0)
        cam->m_savedLineType = static_cast<int16_t>(ImportLineType(source.GetLineTypes().GetAt(cam->m_savedLineType)));
    if (cam->m_savedHatchStyle >= 0)
        cam->m_savedHatchStyle =
            static_cast<int16_t>(ImportHatchStyle(source.GetHatchStyles().GetAt(cam->m_savedHatchStyle)));
}

// The layer tested follows the choice CopyCurvesFrom makes for the copy, except that kKeepLayer
// tests the source's layer, as the copy has not been made yet. When no layer is found, the copy is
// accepted. Change both methods together.
bool CTLXCurves::AcceptsCopyOf(const CTLXCurve& entity, const CTLXCurves& source,
                               const CCurveProperties* properties, int layer) const
{
    const CTLXLayer* receiving = nullptr;
    if (properties || layer == kCurrentLayer)
        receiving = GetLayers().GetCurrentLayer();
    else if (layer == kKeepLayer)
        receiving = source.GetLayers().GetItem(entity.GetLayer());
    else
        receiving = GetLayers().GetItem(ClampLayer(layer));
    return !receiving || receiving->m_add;
}

int CTLXCurves::CopyFromView(const CTLXCurves& view, bool selectedOnly)
{
    int copied = 0;
    for (int i = 0; i < view.GetCount(); ++i) {
        const CTLXCurve& entity = *view.GetItem(i);
        // The view holds no tables to bring a definition from.
        if (!IsCopied(entity, selectedOnly) || entity.GetKind() == CTLXCurve::kBlock)
            continue;
        CTLXCurve& copy = *AddNew();
        copy.CopyFrom(entity);
        // Indexes from the view could not be looked up, so the copy drops its line type and hatch
        // style and goes on layer 0.
        copy.SetLineType(-1);
        SetHatchStyle(copy, -1);
        copy.SetLayer(0);
        ++copied;
    }
    return copied;
}

// Returns the number of entities copied; those refused for their layer's status are not counted. A
// view as the target takes nothing, and a view as the source goes through CopyFromView, where
// neither properties nor layer status apply.
int CTLXCurves::CopyCurvesFrom(const CTLXCurves& source, bool selectedOnly,
                               const CCurveProperties* properties, int layer,
                               bool honourLayerStatus)
{
    if (IsView())
        return 0;
    auto lock = LockEntities();
    if (source.IsView())
        return CopyFromView(source, selectedOnly);
    // A collection copied into itself copies what it held at the start.
    const int count = source.GetCount();
    int copied = 0;
    int skipped = 0;
    for (int i = 0; i < count; ++i) {
        const CTLXCurve& entity = *source.GetItem(i);
        if (!IsCopied(entity, selectedOnly))
            continue;
        if (honourLayerStatus && !AcceptsCopyOf(entity, source, properties, layer)) {
            ++skipped;
            continue;
        }
        CTLXCurve& copy = *AddNew();
        copy.CopyFrom(entity);
        // Indexes given in properties are set without translation, so they must already belong to
        // this collection's tables.
        if (properties) {
            copy.SetLineType(properties->lineType);
            SetHatchStyle(copy, properties->hatchStyle);
            copy.SetLayer(GetLayers().GetCurrentIndex());
        } else {
            ImportStylesFrom(copy, source, layer, true);
        }
        ImportBlockReference(entity, copy);
        ++copied;
    }
    // Print areas that follow the drawing take in what came.
    if (copied > 0)
        RecalcExtents(false);
    RebuildPrintAreas(nullptr);
    // With 3 skipped and 7 copied the message speaks of 3 objects of 10; erased and unselected
    // entities are in neither number.
    if (skipped > 0)
        ReportSkippedForLayerStatus(skipped, skipped + copied);
    return copied;
}

void CTLXCurves::CopyFrom(const CTLXCurves& other)
{
    // Without this test RemoveAll would empty the source before it was read.
    if (&other == this)
        return;
    RemoveAll();
    CopyCurvesFrom(other, false, nullptr, kKeepLayer, false);
    m_lineTypeScale = other.m_lineTypeScale;
    m_unitName = other.m_unitName;
    m_unitShortName = other.m_unitShortName;
    m_unitFactor = other.m_unitFactor;
    m_unitScale = other.m_unitScale;
}

void CTLXCurves::CopyAllFrom(const CTLXCurves& other)
{
    if (&other == this)
        return;
    RemoveAll();
    auto lock = LockEntities();
    // Shared tables are left untouched, so the copied indexes are then read against the tables
    // already in use.
    if (!m_sharesTables) {
        m_lineTypes->CopyFrom(other.GetLineTypes());
        m_layers->CopyFrom(other.GetLayers());
    }
    for (int i = 0; i < other.GetCount(); ++i) {
        const CTLXCurve& source = *other.m_curves.GetAt(i);
        if (!IsLive(source))
            continue;
        // Appending in the source's order with the source's ids keeps whatever id order it had.
        CTLXCurve& copy = *InsertNewAt(GetCount(), source.GetId());
        copy.CopyFrom(source);
        BindBlockReference(copy);
    }
    // If other's last given id is 20 and the last entity copied has 15, 20 is kept and the next
    // new entity gets 21, so ids of entities since removed do not return. An empty list counts as
    // 0.
    m_nextId = std::max(other.m_nextId, GetLast() ? GetLast()->GetId() : 0);
    m_kindFilter = other.m_kindFilter;
}
