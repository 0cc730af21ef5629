/*
 * Holds the entities of a drawing together with its layers, styles and block definitions, and
 * keeps ids, extents and erase stamps for them. A collection owns its tables, shares those of
 * another, or is a view that lists entities without owning them and keeps copies in a pool.
 * Methods that change the entity list take a recursive lock, so they can call one another, and
 * those that remove entities first wait until the collection is no longer busy. Erasing only
 * stamps an entity, which lets it be undone until PurgeErased deletes it.
 */
#include "drawing/entities/TLXCurves.h"

#include "drawing/entities/BlockDefArray.h"
#include "drawing/entities/CurveProperties.h"
#include "drawing/entities/DimStyleArray.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/TextStyleArray.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr auto kBusyPoll = std::chrono::milliseconds(250);

void GrowBox(CBoundingBox& target, const CBoundingBox& box)
{
    // A null box is replaced, not united, so its coordinates never count as part of the extents.
    if (target.IsNull()) {
        target = box;
        return;
    }
    target.Union(target, box);
}

// The box an entity adds to its collection's extents; false for none.
bool ExtentsToAdd(const CTLXCurve& curve, CBoundingBox& box)
{
    if (curve.IsErased() || !curve.GetGeometry(1))
        return false;
    curve.GetExtents(box);
    // An external reference whose drawing is missing has nothing to show.
    return curve.GetKind() != CTLXCurve::kXRef || !box.IsNull();
}

// A curve's extents into the drawing's or, for a print area, the print
// extents.
void AddExtentsOf(const CTLXCurve& curve, CBoundingBox& extents, CBoundingBox& printExtents)
{
    CBoundingBox box;
    if (ExtentsToAdd(curve, box))
        GrowBox(curve.GetKind() == CTLXCurve::kPrintArea ? printExtents : extents, box);
}

// Bit for bit, so that a box measured again the same is never stored again.
void StoreIfChanged(CBoundingBox& stored, const CBoundingBox& measured)
{
    if (std::memcmp(&stored, &measured, sizeof stored) != 0)
        stored = measured;
}

} // namespace

// The deleter of the entity array: it frees an entity only in slots that own it, which lets a view
// hold plain references in the same kind of array.
void CCurveHolding::operator()(CTLXCurve* curve) const
{
    if (owned)
        delete curve;
}

CTLXCurves::CTLXCurves()
    : m_layers(std::make_unique<CTLXLayers>()),
      m_lineTypes(std::make_unique<CLineTypeTable>()),
      m_hatchStyles(std::make_unique<CHatchPatternTable>()),
      m_textStyles(std::make_unique<CTextStyleArray>()),
      m_dimStyles(std::make_unique<CDimStyleArray>()),
      m_blockDefs(NewBlockDefTable()),
      m_tableOwner(this)
{
}

// The new collection points at the owner of the tables, even when the given collection only shares
// them itself. It creates no tables of its own, so that owner must outlive it.
CTLXCurves::CTLXCurves(CTLXCurves& tableOwner)
    : m_tolerance(tableOwner.GetTolerance()),
      m_sharesTables(true),
      m_tableOwner(&tableOwner.GetTableOwner())
{
}

// A view: it borrows the tables of its own pool, which also owns the entities copied into the
// view, and takes at most capacity entries.
CTLXCurves::CTLXCurves(int capacity)
    : m_sharesTables(true),
      m_pool(std::make_unique<CTLXCurves>()),
      m_capacity(capacity)
{
    m_tableOwner = m_pool.get();
}

CTLXCurves::~CTLXCurves()
{
    // Entities must not be freed while work on the collection is still running.
    WaitWhileBusy();
    m_curves.RemoveAll();
}

// --- Entities ---------------------------------------------------------------------------

std::unique_lock<CRecursiveMutex> CTLXCurves::LockEntities() const
{
    // The mutex is recursive, so a method that holds the lock can call another that takes it, as
    // AddCurveRecord does with AddNew.
    return std::unique_lock<CRecursiveMutex>(m_entityLock);
}

CTLXCurve* CTLXCurves::InsertNewAt(int index, int32_t id)
{
    auto curve = std::make_unique<CTLXCurve>(id, m_tolerance);
    CTLXCurve* inserted = curve.get();
    m_curves.InsertAt(index, std::move(curve));
    return inserted;
}

CTLXCurve* CTLXCurves::AddNew(const CCurveProperties* properties)
{
    auto lock = LockEntities();
    // Appending with the next higher id keeps the array in ascending id order, which the binary
    // search in FindIndexById needs.
    CTLXCurve* curve = InsertNewAt(GetCount(), ++m_nextId);
    if (properties) {
        // The layer is the drawing's current one; the other properties come from the caller.
        curve->SetLayer(GetLayers().GetCurrentIndex());
        curve->SetColor(properties->color);
        curve->SetLineType(properties->lineType);
        curve->SetLineWeight(properties->lineWeight);
        curve->SetLineTypeScale(properties->lineTypeScale);
    }
    return curve;
}

void CTLXCurves::ReserveMore(int count)
{
    auto lock = LockEntities();
    const int wanted = GetCount() + std::max(count, 0);
    // Growing to at least twice the capacity spares repeated small reallocations: with 100
    // entities in a capacity of 100, one more reserves 200. A negative count is taken as 0.
    if (wanted > m_curves.GetCapacity())
        m_curves.Reserve(std::max(wanted, 2 * m_curves.GetCapacity()));
}

int CTLXCurves::AddEmpty()
{
    AddNew();
    return GetCount() - 1;
}

// Binary search over ascending ids. When the id is missing, the result is the index where it would
// belong: with ids 2, 5 and 9, a search for 6 ends at 2. An empty collection gives 0.
int CTLXCurves::FindIndexById(int32_t id, bool& found) const
{
    found = false;
    int lo = 0;
    int hi = GetCount() - 1;
    int mid = hi / 2;
    while (hi >= lo) {
        const int32_t midId = m_curves.GetAt(mid)->GetId();
        if (id == midId) {
            found = true;
            return mid;
        }
        if (id < midId)
            hi = mid - 1;
        else
            lo = mid + 1;
        mid = lo + (hi - lo) / 2;
    }
    return lo;
}

// The result of the binary search counts only when it found the id; otherwise each entity is
// compared in turn, and -1 means the id is absent.
int CTLXCurves::IndexOfId(int32_t id) const
{
    bool found = false;
    const int index = FindIndexById(id, found);
    if (found)
        return index;
    // Arrays filled out of order are still searched.
    for (int i = 0; i < GetCount(); ++i)
        if (m_curves.GetAt(i)->GetId() == id)
            return i;
    return -1;
}

void CTLXCurves::ResetNextId()
{
    // Takes the id of the last entity, not the highest one, so it relies on ascending order.
    const CTLXCurve* last = GetLast();
    m_nextId = last ? last->GetId() : 0;
}

void CTLXCurves::WaitWhileBusy() const
{
    while (IsBusy())
        std::this_thread::sleep_for(kBusyPoll);
}

void CTLXCurves::ResetOwnTables()
{
    m_layers->RemoveAll();
    // Layer 0 must exist and come first, because CountLayerUse falls back on index 0 for entities
    // without a usable layer.
    m_layers->AddLayer(CTLXLayer("0"));
    m_layers->SetCurrent(0);
    m_lineTypes->RemoveAll();
    m_hatchStyles->RemoveAll();
    m_textStyles->RemoveAll();
    m_textStyles->EnsureStandard();
    m_dimStyles->RemoveAll();
    m_dimStyles->EnsureStandard();
    m_blockDefs->RemoveAll();
}

CTLXCurve* CTLXCurves::NewCurve()
{
    auto lock = LockEntities();
    // The newest id goes to the front, which breaks the ascending order; IndexOfId still finds
    // such an entity through its linear pass.
    return InsertNewAt(0, ++m_nextId);
}

int CTLXCurves::AddCurveRecord(int16_t layer, int16_t color, int16_t lineType, int16_t lineWeight,
                               float lineTypeScale, const GK_CURVE* geometry)
{
    auto lock = LockEntities();
    CTLXCurve* curve = AddNew();
    curve->SetLayer(layer);
    curve->SetColor(color);
    curve->SetLineType(lineType);
    curve->SetLineWeight(lineWeight);
    curve->SetLineTypeScale(lineTypeScale);
    // The record is copied, so the caller keeps its own, and the copy is released into the new
    // curve.
    if (geometry)
        curve->SetGeometry(CopyCurveRecord(geometry).release(), false, CTLXCurve::kPolyline);
    return GetCount() - 1;
}

int CTLXCurves::AddCurve(CTLXCurve* entity, bool copy)
{
    // Only a view accepts entities from outside; a full view, an ordinary collection or a null
    // entity gives -1.
    if (!entity || !IsView() || GetCount() >= m_capacity)
        return -1;
    auto lock = LockEntities();
    // A copy belongs to the pool. Without a copy the view refers to the caller's entity, which
    // must outlive its slot here.
    if (copy)
        entity = m_pool->GetItem(m_pool->AddCopy(*entity, nullptr, kKeepLayer));
    return m_curves.Add(std::unique_ptr<CTLXCurve, CCurveHolding>(entity, CCurveHolding(false)));
}

void CTLXCurves::RemoveAll()
{
    RemoveEntities();
    // Shared tables belong to another collection and stay as they are.
    if (!m_sharesTables) {
        auto lock = LockEntities();
        ResetOwnTables();
    }
}

void CTLXCurves::RemoveEntities()
{
    WaitWhileBusy();
    auto lock = LockEntities();
    // A view drops its references before the pool deletes the entities behind them. Ids then start
    // again from 1.
    m_curves.RemoveAll();
    if (m_pool)
        m_pool->RemoveEntities();
    m_nextId = 0;
}

bool CTLXCurves::SwapEntities(CTLXCurves& other)
{
    // Entities name layers and styles by index and carry the tolerance of
    // the collection that made them; a view's copies live in its pool.
    if (m_tableOwner != other.m_tableOwner || !ExactlyEqual(m_tolerance, other.m_tolerance) ||
        IsView() || other.IsView())
        return false;
    // Swapping with itself counts as done and needs no waiting or locking.
    if (&other == this)
        return true;
    WaitWhileBusy();
    other.WaitWhileBusy();
    // Both locks are taken together without deadlock, even when another thread swaps the same two
    // collections the other way round.
    std::scoped_lock lock(m_entityLock, other.m_entityLock);
    std::swap(m_curves, other.m_curves);
    // The id counter and the extents describe the entities, so they move along with them.
    std::swap(m_nextId, other.m_nextId);
    std::swap(m_extents, other.m_extents);
    std::swap(m_printExtents, other.m_printExtents);
    return true;
}

void CTLXCurves::RemoveAt(int index)
{
    WaitWhileBusy();
    auto lock = LockEntities();
    m_curves.RemoveAndDelete(index);
}

void CTLXCurves::RemoveById(int32_t id)
{
    RemoveAt(IndexOfId(id));
}

void CTLXCurves::RemoveLast()
{
    RemoveAt(GetCount() - 1);
}

int CTLXCurves::DeleteSelected(bool includePrintAreas)
{
    WaitWhileBusy();
    auto lock = LockEntities();
    return m_curves.RemoveAndDeleteIf(0, [includePrintAreas](size_t, const CTLXCurve* curve) {
        return curve->IsSelected() && (includePrintAreas || curve->GetKind() != CTLXCurve::kPrintArea);
    });
}

// The indices must be in ascending order, because the walk only moves forward and starts at the
// first one. Duplicates do no harm: for 2, 5, 5 the slots 2 and 5 go.
int CTLXCurves::RemoveAtAll(const std::vector<int>& indices)
{
    if (indices.empty())
        return 0;
    WaitWhileBusy();
    auto lock = LockEntities();
    auto next = indices.begin();
    return m_curves.RemoveAndDeleteIf(indices.front(), [&](size_t slot, const CTLXCurve*) {
        while (next != indices.end() && *next < static_cast<int>(slot))
            ++next;
        return next != indices.end() && *next == static_cast<int>(slot);
    });
}

// --- Undoable erase ---------------------------------------------------------------------

int CTLXCurves::EraseAt(int index, int16_t stamp, std::vector<int32_t>& restoredIds)
{
    auto lock = LockEntities();
    CTLXCurve* curve = GetItem(index);
    if (!curve)
        return 0;
    // A stamp of 0 means never erased. An entity with an older stamp keeps that number and is made
    // positive again, so -3 becomes 3, and its id is noted: ToggleErased could not find it by the
    // new stamp.
    if (curve->GetEraseStamp() == 0) {
        curve->SetEraseStamp(stamp);
        curve->SetSelected(false, 1);
    } else {
        restoredIds.insert(restoredIds.begin(), curve->GetId());
        curve->SetEraseStamp(static_cast<int16_t>(std::abs(curve->GetEraseStamp())));
    }
    curve->SetVisible(false);
    return 1;
}

int CTLXCurves::EraseById(int32_t id, int16_t stamp, std::vector<int32_t>& restoredIds)
{
    return EraseAt(IndexOfId(id), stamp, restoredIds);
}

int CTLXCurves::EraseSelected(int16_t stamp, std::vector<int32_t>& restoredIds,
                              bool includePrintAreas)
{
    auto lock = LockEntities();
    int erased = 0;
    // Erasing does not shorten the array, so the indices stay valid throughout the loop.
    for (int i = 0; i < GetCount(); ++i) {
        const CTLXCurve& curve = *m_curves.GetAt(i);
        if (!curve.IsSelected() || (!includePrintAreas && curve.GetKind() == CTLXCurve::kPrintArea))
            continue;
        erased += EraseAt(i, stamp, restoredIds);
    }
    return erased;
}

// Flips one erase operation between done and undone. Entities stamped 7 become -7 when called with
// 7, and 7 again when called with -7.
int CTLXCurves::ToggleErased(int16_t stamp, const std::vector<int32_t>& restoredIds)
{
    auto lock = LockEntities();
    int changed = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.GetEraseStamp() != stamp)
            continue;
        curve.SetEraseStamp(static_cast<int16_t>(-stamp));
        curve.SetVisible(false);
        ++changed;
    }
    for (int32_t id : restoredIds) {
        if (CTLXCurve* curve = FindById(id)) {
            // These entities carry the number of an earlier operation, so only the sign follows
            // the given stamp: an undo makes it negative, a redo positive.
            const auto magnitude = static_cast<int16_t>(std::abs(curve->GetEraseStamp()));
            curve->SetEraseStamp(stamp >= 0 ? static_cast<int16_t>(-magnitude) : magnitude);
        }
    }
    return changed + static_cast<int>(restoredIds.size());
}

int CTLXCurves::PurgeErased()
{
    WaitWhileBusy();
    auto lock = LockEntities();
    return m_curves.RemoveAndDeleteIf(0, [](size_t, CTLXCurve* curve) {
        // A negative stamp marks an undone erase, so the entity stays and is cleared to 0, while a
        // positive one is deleted. Earlier stamps can no longer be toggled after this.
        if (curve->GetEraseStamp() < 0)
            curve->SetEraseStamp(0);
        return curve->GetEraseStamp() > 0;
    });
}

// --- Extents ---------------------------------------------------------------------------

void CTLXCurves::AddEntityExtents(const CTLXCurve& curve)
{
    AddExtentsOf(curve, m_extents, m_printExtents);
}

// Measures without touching the stored boxes, and leaves print areas out.
CBoundingBox CTLXCurves::MeasureExtents() const
{
    CBoundingBox extents;
    extents.SetEmpty();
    for (int i = 0; i < GetCount(); ++i) {
        const CTLXCurve& curve = *m_curves.GetAt(i);
        CBoundingBox box;
        if (curve.GetKind() != CTLXCurve::kPrintArea && ExtentsToAdd(curve, box))
            GrowBox(extents, box);
    }
    return extents;
}

// Extents that measure null are measured again on every GetExtents: the
// boxes are stored only when they change, so that the bands of a paint,
// measuring at once, only read them.
void CTLXCurves::RecalcExtents(bool selectedOnly)
{
    CBoundingBox extents, printExtents;
    for (int i = 0; i < GetCount(); ++i) {
        const CTLXCurve& curve = *m_curves.GetAt(i);
        // With selectedOnly the stored extents become those of the selection, and GetExtents
        // returns them until the next measurement.
        if (!selectedOnly || curve.IsSelected())
            AddExtentsOf(curve, extents, printExtents);
    }
    StoreIfChanged(m_extents, extents);
    StoreIfChanged(m_printExtents, printExtents);
}

CBoundingBox CTLXCurves::GetExtents(bool withPrintAreas)
{
    // Non-null extents are returned as stored, so a caller that has changed entities must call
    // RecalcExtents to see the new size.
    if (m_extents.IsNull())
        RecalcExtents(false);
    if (!withPrintAreas || m_printExtents.IsNull())
        return m_extents;
    // A drawing with nothing but print areas still gets a box when those are asked for.
    if (m_extents.IsNull())
        return m_printExtents;
    CBoundingBox both;
    both.Union(m_extents, m_printExtents);
    return both;
}

// --- Tables -----------------------------------------------------------------------------

CString CTLXCurves::GetLayerName(int index) const
{
    const CTLXLayer* layer = GetLayers().GetItem(index);
    return layer ? layer->m_name : CString();
}

CTLXLayer* CTLXCurves::GetLayerOfFlags(uint16_t word) const
{
    // With the top bit set the word is not a layer index: a layer of -1 arrives as 0xFFFF and
    // gives null.
    if (word & 0x8000u)
        return nullptr;
    return GetLayers().GetItem(word);
}

CTLXLayer* CTLXCurves::GetCurveLayer(const CTLXCurve& curve) const
{
    return GetLayerOfFlags(static_cast<uint16_t>(curve.GetLayer()));
}

void CTLXCurves::MarkUsedLayers(bool clearFirst) { CountLayerUse(clearFirst, true); }

void CTLXCurves::CountUsedLayers(bool clearFirst) { CountLayerUse(clearFirst, false); }

// Counts entities per layer. A stray, whose layer is missing or nameless, is moved to layer 0 when
// moveStrays is set; otherwise it keeps its layer number and is counted for layer 0.
void CTLXCurves::CountLayerUse(bool clearFirst, bool moveStrays)
{
    CTLXLayers& layers = GetLayers();
    if (clearFirst)
        for (int i = 0; i < layers.GetCount(); ++i)
            layers.GetItem(i)->m_useCount = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *m_curves.GetAt(i);
        if (curve.IsErased() || curve.GetKind() <= 0)
            continue;
        CTLXLayer* layer = GetCurveLayer(curve);
        if (layer && !layer->m_name.IsEmpty())
            ++layer->m_useCount;
        else if (moveStrays)
            curve.SetLayer(0);
        else if (CTLXLayer* zero = layers.GetItem(0))
            ++zero->m_useCount;
        // A referenced drawing counts into its own layer table.
        if (CTLXCurves* referenced = curve.GetXRefCurves())
            referenced->CountLayerUse(clearFirst, moveStrays);
    }
    const auto* defs = dynamic_cast<const CBlockDefArray*>(&GetItemTable());
    // Definitions are walked only by a call that clears first. The calls below pass false, so they
    // neither reset the counts nor walk the definitions again.
    if (!clearFirst || !defs)
        return;
    for (int i = 0; i < defs->GetSize(); ++i)
        defs->GetAt(i)->GetCurves().CountLayerUse(false, moveStrays);
}

int CTLXCurves::ImportLineType(const CLineType* lineType)
{
    if (!lineType)
        return -1;
    // An entry of the same name is reused even if its pattern differs, so importing twice adds
    // nothing.
    const int existing = GetLineTypes().Lookup(lineType->m_name);
    return existing >= 0 ? existing : GetLineTypes().Add(*lineType);
}

int CTLXCurves::ImportHatchStyle(const CHatchPattern* pattern)
{
    if (!pattern)
        return -1;
    const int existing = GetHatchStyles().Lookup(pattern->m_name);
    return existing >= 0 ? existing : GetHatchStyles().Add(*pattern);
}

// Returns a usable index in every case: the existing layer of that name with its own settings, the
// new one, or 0 for a null layer or a failed add.
int CTLXCurves::ImportLayer(const CTLXLayer* layer, const CLineTypeTable* sourceLineTypes)
{
    if (!layer)
        return 0;
    bool found = false;
    const int existing = GetLayers().FindIndexByName(layer->m_name, found);
    if (found)
        return existing;
    CTLXLayer copy(*layer);
    // A line type index means something only in its own table, so the line type is imported too
    // and the copy gets the new index.
    if (sourceLineTypes && copy.m_lineType >= 0)
        copy.m_lineType = static_cast<int16_t>(ImportLineType(sourceLineTypes->GetAt(copy.m_lineType)));
    const int index = GetLayers().AddLayer(copy);
    return index >= 0 ? index : 0;
}

// --- Drawing tolerance ------------------------------------------------------------------

void CTLXCurves::SetTolerance(double tolerance)
{
    auto lock = LockEntities();
    m_tolerance = tolerance;
    for (int i = 0; i < GetCount(); ++i)
        m_curves.GetAt(i)->SetTolerance(tolerance);
    // Block definitions follow only in the collection that owns them; one that shares tables has
    // none of its own here.
    if (!m_sharesTables)
        m_blockDefs->SetTolerance(tolerance);
}

// --- Units ------------------------------------------------------------------------------

void CTLXCurves::SetUnits(const char* name, const char* shortName, double factor)
{
    m_unitName = name;
    m_unitShortName = shortName;
    m_unitFactor = factor;
}

double CTLXCurves::ToUnitValue(double value, double scale) const
{
    // A negative scale asks for the drawing's own. With a factor of 25.4 and a scale of 2, the
    // value 50.8 becomes 4, and FromUnitValue turns 4 back into 50.8.
    const double s = scale >= 0.0 ? scale : m_unitScale;
    return s * (value / m_unitFactor);
}

double CTLXCurves::FromUnitValue(double value, double scale) const
{
    const double s = scale >= 0.0 ? scale : m_unitScale;
    return value * m_unitFactor / s;
}

bool CTLXCurves::IsInch() const
{
    // Compared within a tolerance, so a factor that carries a small rounding error still counts as
    // inch.
    return std::fabs(m_unitFactor - 25.4) < kFactorTol;
}

double MmToDrawingUnits(double value, bool inch)
{
    // The constant is 1 / 25.4, so 25.4 mm gives 1 inch and DrawingUnitsToMm reverses it up to
    // rounding.
    return inch ? value * 0.03937007874015748 : value;
}

double DrawingUnitsToMm(double value, bool inch)
{
    return inch ? value * 25.4 : value;
}
