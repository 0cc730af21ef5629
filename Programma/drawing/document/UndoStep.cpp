/*
 * Records one change to a drawing in memory slots and replays it both ways. The Save methods copy
 * state into the slots, and Prepare closes the step by storing what its type still needs. Undo and
 * Redo choose a replay by m_type: from parameters, copies, property records or saved streams, with
 * UndoTail and RedoTail handling appended entities and snapshots. Undoing modified entities,
 * bridges or toolpaths first writes the current state to m_slotAfter, so their Redo depends on an
 * Undo before it. A step that cannot be replayed is made inert through m_valid.
 */
#include "drawing/document/UndoStep.h"

#include "drawing/formats/ToolpathList.h"

#include "drawing/entities/BlockDefTable.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "core/ActionLog.h"
#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <unordered_set>

namespace {

// Shared by the writes and reads of the slots, so both ends of a stream use the same purpose.
constexpr StreamPurpose kMemory = StreamPurpose::MemorySnapshot;

size_t GrowSize(size_t items, size_t perItem, size_t extra)
{
    // An estimate for reserving memory, not a limit on the contents: 10 items at 200 bytes with
    // 2000 extra give 4000.
    return items * perItem + extra;
}

// Types whose replay rests on recorded parameters or copies alone: closing
// them secures nothing more.
bool RecordsEverything(int32_t type)
{
    return type == 1 || type == 2 || type == 4 || (type >= 6 && type <= 15) || type == 19;
}

// Moves, turns, scales and mirrors: undone and redone from their parameters.
bool ReplaysByParameters(int32_t type)
{
    // Undo and Redo send these types to ReplayGeometry and return, so no slot is read and no tail
    // runs. A type added here needs its own case there.
    return type == CUndoStep::kMove || type == CUndoStep::kMoveAll || type == CUndoStep::kRotate ||
           type == CUndoStep::kScale || type == CUndoStep::kMirror;
}

// Types whose undo reverses the change from what the step recorded.
bool ReversesItself(int32_t type)
{
    // UndoesAlone and RollBack both rely on this list, so a type added here needs a branch in Undo
    // that really reverses it.
    return ReplaysByParameters(type) || type == CUndoStep::kErase || type == CUndoStep::kModify ||
           type == CUndoStep::kModifyFreshStamp || type == CUndoStep::kProperties ||
           type == CUndoStep::kBridges || type == CUndoStep::kToolpaths;
}

void DropGeneratedPaths(CTLXCurve& entity)
{
    entity.RemoveToolpathPaths(-1);
    entity.RemoveToolpathWorkPaths(-1);
    entity.RemoveToolpathPlunges(-1);
}

// Every entity after the id, removed from the end of the id-ordered set.
void RemoveEntitiesAfter(CTLXCurves& curves, int32_t lastId)
{
    bool found = false;
    // With a last id of 7 the search is for 8, and everything from that index on goes. Working
    // down from the end keeps the remaining indexes valid.
    const int first = curves.FindIndexById(lastId + 1, found);
    for (int i = curves.GetCount() - 1; i >= first; --i)
        curves.RemoveAt(i);
}

bool ReadBlockDefs(CUndoMemSlot& slot, CTLXCurves& curves)
{
    CMioMemFile* file = slot.GetFile();
    if (!file)
        return false;
    try {
        CArchive ar(*file, CArchive::load, kMemory);
        return curves.GetItemTable().Read(ar, curves);
    } catch (const CArchiveException&) {
        // A broken stream counts as not read, and the tails then skip the regeneration.
        return false;
    }
}

// The bridges in a slot, each given back to the entity whose id it carries.
void ReturnBridges(CUndoMemSlot& slot, CTLXCurves& curves)
{
    CMioMemFile* file = slot.GetFile();
    if (!file)
        return;
    CBridgeList bridges;
    try {
        CArchive ar(*file, CArchive::load, kMemory);
        if (!bridges.Read(ar))
            return;
    } catch (const CArchiveException&) {
        return;
    }
    for (int i = 0; i < bridges.GetCount(); ++i) {
        const CBridge& bridge = bridges.GetAt(i);
        // The owner may have been removed since the bridges were saved; its bridges are then
        // passed over and the rest still go back.
        CTLXCurve* owner = curves.FindById(bridge.m_ownerId);
        CCurveCamData* cam = owner ? owner->GetCamData(true) : nullptr;
        if (!cam)
            continue;
        cam->m_bridges.Add(bridge);
        // The height belongs to the whole list but travels in each bridge, so it is put back from
        // there.
        cam->m_bridges.m_height = bridge.m_height;
    }
}

void ClearBridgesAndWork(CTLXCurve& entity)
{
    if (CCurveCamData* cam = entity.GetCamData(false))
        cam->m_bridges.RemoveAll();
    entity.RemoveToolpathWorkPaths(-1);
    entity.RemoveToolpathPlunges(-1);
}

// Reads the slot's copies back over the listed entities, in the order they
// were written. An entity saved twice gets its first (oldest) copy.
bool ReadCopiesOver(CUndoEntitySlot& slot, CTLXCurves& curves, const std::vector<int32_t>& ids)
{
    CMioMemFile* file = slot.GetFile();
    // No file means no copies were written, which is not a failure.
    if (!file)
        return true;
    std::unordered_set<int32_t> restored;
    for (int32_t id : ids) {
        CTLXCurve* entity = curves.FindById(id);
        CTLXCurve scratch(id, curves.GetTolerance());
        // For the ids 5, 8, 5 the first copy goes to 5, the second to 8 and the third into the
        // scratch entity. The third still has to be read to move the stream past it. Callers check
        // beforehand that all ids exist, as the entity is used without a test.
        CTLXCurve& target = restored.insert(id).second ? *entity : scratch;
        if (target.Read(*file, &curves, kMemory, false) != 1)
            return false;
        slot.Renumber(target);
    }
    return true;
}

// The whole set or the entities appended, read back from the slot.
bool LoadCurves(CUndoEntitySlot& slot, CTLXCurves& curves, bool clearFirst)
{
    CMioMemFile* file = slot.GetFile();
    if (!file)
        return false;
    // Entities already in the set carry today's stamps, so only those read now are renumbered:
    // with 12 present, an appending load starts at index 12.
    const int first = clearFirst ? 0 : curves.GetCount();
    curves.Load(*file, kMemory, false, clearFirst);
    slot.Renumber(curves, first);
    return true;
}

}  // namespace

CUndoStep::CUndoStep() : CUndoRecorder(0) {}

// Each slot leaves the compressor's queue, or waits for its compression, as it goes.
CUndoStep::~CUndoStep() = default;

// --- Recording ------------------------------------------------------------------------

void CUndoStep::SaveObject(CTLXCurve& entity, int32_t count)
{
    // The first object creates the file and later ones are appended to it, so the copies stand in
    // the same order as m_ids. A negative count is raised to 0 because it would turn into a huge
    // unsigned size.
    CMioMemFile* file = m_slotBefore.HasData() ? m_slotBefore.GetFileDirect() : nullptr;
    if (!file)
        file = m_slotBefore.CreateFile(GrowSize(std::max(count, 0), 200, 2000));
    file->SeekToEnd();
    // A copy missing from the slot would shift every later one onto the
    // wrong entity: such a step replays nothing.
    if (!entity.Write(*file, kMemory))
        MakeInert();
    // Once the step is inert no further ids are collected, so the list stays empty.
    if (m_valid)
        AddObjectId(entity.GetId());
    // Done after the write, so the copy is taken while the entity still has its generated paths.
    DropGeneratedPaths(entity);
}

void CUndoStep::SaveAllCurves(const CTLXCurves& curves)
{
    // The first successful snapshot stays; further calls change nothing.
    if (m_allSaved)
        return;
    const size_t items = static_cast<size_t>(curves.GetLayers().GetCount() + curves.GetCount() + 1);
    CMioMemFile* file = m_slotAll.CreateFile(GrowSize(items, 200, 0));
    m_allSaved = curves.Save(*file, kMemory) == 1;
    // A failed save leaves no partial stream behind, and m_allSaved stays false, so the tails do
    // not try to load it.
    if (!m_allSaved)
        m_slotAll.Free();
}

void CUndoStep::SaveBlockDefs(CTLXCurves& curves)
{
    if (m_blocksSaved)
        return;
    const IBlockDefTable& defs = curves.GetItemTable();
    CMioMemFile* file = m_slotBlocks.CreateFile(GrowSize(static_cast<size_t>(defs.GetSize()), 2000, 200));
    CArchive ar(*file, CArchive::store, kMemory);
    m_blocksSaved = defs.Write(ar, true);
    if (!m_blocksSaved)
        m_slotBlocks.Free();
}

void CUndoStep::SaveToolpaths(const CToolpathList& toolpaths)
{
    CMioMemFile* file = m_slotBefore.CreateFile(5000);
    CArchive ar(*file, CArchive::store, kMemory);
    toolpaths.Write(ar);
}

void CUndoStep::SetDescriptionFromResource(unsigned stringId)
{
    m_description = LoadResString(stringId);
}

void CUndoStep::MakeInert()
{
    // Undo and Redo return early from here on. The step keeps its place in the history and replays
    // as no change.
    m_valid = false;
    m_ids.clear();
}

// --- Closing --------------------------------------------------------------------------

void CUndoStep::SaveAppended(const CTLXCurves& curves)
{
    // The difference in ids only sizes the buffer; SaveFrom picks the entities by the start id.
    const int32_t added = curves.GetNextId() - m_startId;
    CMioMemFile* file = m_slotAppended.CreateFile(GrowSize(static_cast<size_t>(std::max(added, 0)), 200, 200));
    curves.SaveFrom(*file, kMemory, m_startId);
}

void CUndoStep::Prepare(CTLXCurves& curves)
{
    // Text set before closing is lost, so a description has to be set once the step has been
    // filed.
    m_description.Empty();
    if (m_noRecord)
        return;
    // Tells whether ids were handed out since the step began. If the start id was 20 and the next
    // id is now 23, the default case stores the additions; if it is still 20, the whole set is
    // stored instead.
    const bool idsGiven = curves.GetNextId() > m_startId && curves.GetNextId() > 0;
    switch (m_type) {
    case kErase:
    case kModifyFreshStamp:
        // Erasing or modifying can also add entities; without new ids the step needs nothing more.
        if (curves.GetNextId() > m_startId) {
            m_appended = true;
            SaveAppended(curves);
        }
        return;
    case kSnapshotAll:
        SaveAllCurves(curves);
        return;
    case kSnapshotBlocks:
        SaveBlockDefs(curves);
        return;
    case kBridges:
        SaveBridges();
        return;
    default:
        if (RecordsEverything(m_type))
            return;
        if (idsGiven) {
            m_appended = true;
            SaveAppended(curves);
        } else {
            SaveAllCurves(curves);
        }
    }
}

void CUndoStep::SaveBridges()
{
    CMioMemFile* file = m_slotBefore.CreateFile(GrowSize(m_ids.size(), 1000, 0));
    CArchive ar(*file, CArchive::store, kMemory);
    m_bridges.Write(ar);
}

void CUndoStep::RollBack(CTLXCurves& curves, CToolpathList* toolpaths)
{
    // Prepare normally writes the bridges, but a step rolled back has not been through it, and
    // UndoBridges reads them from m_slotBefore.
    if (m_type == kBridges)
        SaveBridges();
    if (ReversesItself(m_type))
        Undo(curves, kReverse, toolpaths);
    // Prepare is also what sets m_appended, so the undo of an unclosed step leaves new entities in
    // place and they are removed here, whatever the type.
    RemoveEntitiesAfter(curves, m_startId);
}

void CUndoStep::Compress(CUndoCompressor& compressor)
{
    LogAction("COMPRIMI_UNDO");
    // Empty, small and already compressed slots are passed over by StartCompression itself. The
    // list type is spelled out because the slots are of different classes.
    for (CUndoMemSlot* slot : std::initializer_list<CUndoMemSlot*>{&m_slotAppended, &m_slotBefore, &m_slotAfter,
                                                                   &m_slotAll, &m_slotBlocks})
        slot->StartCompression(compressor);
}

bool CUndoStep::UndoesAlone() const
{
    // An inert step counts as undoable: its replay does nothing, but it can be stepped over to
    // reach the older ones.
    return !m_valid || m_appended || ReversesItself(m_type);
}

void CUndoStep::RenumberEraseStamps(const std::shared_ptr<const CEraseStampMap>& map)
{
    if (GetEraseStamp() != 0)
        SetEraseStamp(map->Apply(GetEraseStamp()));
    // The maps are kept with the slots and applied on reading, so compressed contents need not be
    // expanded. m_slotBlocks is left out, as ReadBlockDefs does no renumbering.
    for (CUndoEntitySlot* slot : {&m_slotAppended, &m_slotBefore, &m_slotAfter, &m_slotAll})
        slot->AddRenumbering(map);
}

// --- Replay ---------------------------------------------------------------------------

void CUndoStep::ReplayGeometry(CTLXCurves& curves, bool undo)
{
    // A move by 10 is undone by a move of -10, and a rotation by the opposite angle about the same
    // point. A mirror is its own inverse and needs no sign.
    const double sign = undo ? -1.0 : 1.0;
    if (m_type == kMoveAll) {
        curves.MoveAll(sign * m_a, sign * m_b);
        return;
    }
    // Undoing a scale divides by the factor, so one too close to zero leaves the entities as they
    // are. A factor of 4 is undone with 0.25.
    if (m_type == kScale && undo && std::fabs(m_a) <= kFactorTol)
        return;
    for (int32_t id : m_ids) {
        CTLXCurve* entity = curves.FindById(id);
        // Each entity is transformed on its own, so a missing one does not affect the others,
        // unlike with copies read in order.
        if (!entity)
            continue;
        switch (m_type) {
        case kMove: entity->MoveBy(sign * m_a, sign * m_b); break;
        case kRotate: entity->Rotate(m_pointA, sign * m_a); break;
        case kScale: entity->Scale(m_pointA, undo ? 1.0 / m_a : m_a); break;
        case kMirror: entity->Mirror(m_pointA, m_pointB); break;
        default: break;
        }
    }
}

void CUndoStep::UndoModified(CTLXCurves& curves)
{
    const bool allPresent = std::all_of(m_ids.begin(), m_ids.end(),
                                        [&](int32_t id) { return curves.FindById(id) != nullptr; });
    // Copies are matched to ids by position alone, so one missing entity stops the replay before
    // anything is written or changed.
    if (!allPresent) {
        MakeInert();
        return;
    }
    // The current state is written before the old copies overwrite it. An id listed twice is
    // written twice, so RedoModified can read this slot with the same list.
    CMioMemFile* after = m_slotAfter.CreateFile(GrowSize(m_ids.size(), 200, 200));
    for (int32_t id : m_ids)
        curves.FindById(id)->Write(*after, kMemory);
    m_replayedIds = m_ids;
    if (!ReadCopiesOver(m_slotBefore, curves, m_ids))
        MakeInert();
}

void CUndoStep::RedoModified(CTLXCurves& curves)
{
    const bool allPresent = std::all_of(m_ids.begin(), m_ids.end(),
                                        [&](int32_t id) { return curves.FindById(id) != nullptr; });
    m_replayedIds = m_ids;
    if (!allPresent || !ReadCopiesOver(m_slotAfter, curves, m_ids))
        MakeInert();
}

void CUndoStep::UndoProperties(CTLXCurves& curves)
{
    // Newest first, so an entity changed twice ends with its oldest value.
    // The values each record replaces are kept for the redo.
    m_redoProperties.RemoveAll();
    const auto& changes = m_propertyChanges.GetChanges();
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        CTLXCurve* entity = curves.FindById((*it)->m_entityId);
        if (!entity)
            continue;
        // The current values are taken before they are overwritten. If an entity went from 1 to 2
        // to 3, the undo records 3, applies 2, records 2 and applies 1; the redo walks back
        // through 2 and ends at 3.
        m_redoProperties.AddChange(entity->GetId()).TakeValuesOf(*entity, **it);
        (*it)->ApplyTo(*entity);
        m_replayedIds.push_back(entity->GetId());
    }
}

void CUndoStep::RedoProperties(CTLXCurves& curves)
{
    // The reverse of the undo's order: each entity ends with the values it
    // had before the undo.
    const auto& changes = m_redoProperties.GetChanges();
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        if (CTLXCurve* entity = curves.FindById((*it)->m_entityId)) {
            (*it)->ApplyTo(*entity);
            m_replayedIds.push_back(entity->GetId());
        }
    }
}

void CUndoStep::UndoBridges(CTLXCurves& curves)
{
    // Checked for all ids first, because the loops below use the entity and its data without
    // testing for null.
    const bool allCam = std::all_of(m_ids.begin(), m_ids.end(), [&](int32_t id) {
        CTLXCurve* entity = curves.FindById(id);
        return entity && entity->GetCamData(false);
    });
    if (!allCam) {
        MakeInert();
        return;
    }
    CBridgeList current;
    for (int32_t id : m_ids) {
        const CBridgeList& own = curves.FindById(id)->GetCamData(false)->m_bridges;
        for (int i = 0; i < own.GetCount(); ++i) {
            CBridge bridge = own.GetAt(i);
            // Owner and height are stamped on the copy, since ReturnBridges has only the flat list
            // to work from when it hands the bridges back.
            bridge.m_ownerId = id;
            bridge.m_height = own.m_height;
            current.Add(bridge);
        }
    }
    CMioMemFile* after = m_slotAfter.CreateFile(GrowSize(m_ids.size(), 200, 200));
    CArchive ar(*after, CArchive::store, kMemory);
    current.Write(ar);
    // The present bridges are cleared before the saved ones are added, or the entity would end up
    // with both sets.
    for (int32_t id : m_ids)
        ClearBridgesAndWork(*curves.FindById(id));
    ReturnBridges(m_slotBefore, curves);
}

void CUndoStep::RedoBridges(CTLXCurves& curves)
{
    for (int32_t id : m_ids)
        if (CTLXCurve* entity = curves.FindById(id))
            ClearBridgesAndWork(*entity);
    ReturnBridges(m_slotAfter, curves);
}

void CUndoStep::SwapToolpaths(CTLXCurves& curves, CToolpathList* toolpaths, bool undo)
{
    if (!toolpaths)
        return;
    // Only an undo stores the current list; a redo reads what that undo left in m_slotAfter, while
    // m_slotBefore stays as recorded for the next undo.
    if (undo) {
        CMioMemFile* after = m_slotAfter.CreateFile(5000);
        CArchive ar(*after, CArchive::store, kMemory);
        toolpaths->Write(ar);
    }
    if (CMioMemFile* file = (undo ? m_slotBefore : m_slotAfter).GetFile()) {
        try {
            CArchive ar(*file, CArchive::load, kMemory);
            toolpaths->Read(ar);
        } catch (const CArchiveException&) {
        }
    }
    // Applies to undo and redo alike; a negative id means there is no data to remove.
    if (m_toolpathId >= 0)
        curves.RemoveToolpathData(m_toolpathId);
}

void CUndoStep::BeginReplay()
{
    // Reset before the check for an inert step, so results of an earlier replay are not taken for
    // this one's.
    m_replayReadAll = false;
    m_replayedIds.clear();
}

void CUndoStep::Undo(CTLXCurves& curves, Mode mode, CToolpathList* toolpaths)
{
    BeginReplay();
    if (!m_valid)
        return;
    if (ReplaysByParameters(m_type)) {
        ReplayGeometry(curves, true);
        return;
    }
    switch (m_type) {
    case kErase:
        // Breaks rather than returns, because an erase may also have appended entities, which
        // UndoTail takes away again.
        curves.ToggleErased(GetEraseStamp(), GetErasedIds());
        break;
    case kModify:
        UndoModified(curves);
        return;
    case kModifyFreshStamp:
        UndoModified(curves);
        // UndoModified may just have made the step inert, and the appended entities are then left
        // alone.
        if (!m_valid)
            return;
        break;
    case kProperties:
        UndoProperties(curves);
        return;
    case kBridges:
        UndoBridges(curves);
        return;
    case kToolpaths:
        SwapToolpaths(curves, toolpaths, true);
        return;
    default:
        break;
    }
    UndoTail(curves, mode);
}

void CUndoStep::UndoTail(CTLXCurves& curves, Mode mode)
{
    if (m_appended) {
        // Saved again just before removal, so a redo brings the entities back as they are now and
        // not as they were at closing. The new file also starts without old renumberings.
        SaveAppended(curves);
        if (mode == kReverse) {
            RemoveEntitiesAfter(curves, m_startId);
            return;
        }
    }
    // In reverse mode the snapshots are not loaded: Prepare takes them at closing, so they show
    // the state after this step. They serve when a newer step is undone back to this one.
    if (mode == kReverse)
        return;
    if (m_allSaved && LoadCurves(m_slotAll, curves, true))
        m_replayReadAll = true;
    if (m_blocksSaved && ReadBlockDefs(m_slotBlocks, curves)) {
        curves.RegenerateAll();
        m_replayReadAll = true;
    }
}

void CUndoStep::Redo(CTLXCurves& curves, CToolpathList* toolpaths)
{
    BeginReplay();
    if (!m_valid)
        return;
    if (ReplaysByParameters(m_type)) {
        ReplayGeometry(curves, false);
        return;
    }
    switch (m_type) {
    case kErase:
        // The opposite stamp turns the toggle round. Negating promotes the value to int, hence the
        // cast back.
        curves.ToggleErased(static_cast<int16_t>(-GetEraseStamp()), GetErasedIds());
        break;
    case kModify:
        RedoModified(curves);
        return;
    case kModifyFreshStamp:
        RedoModified(curves);
        if (!m_valid)
            return;
        break;
    case kProperties:
        RedoProperties(curves);
        return;
    case kBridges:
        RedoBridges(curves);
        return;
    case kToolpaths:
        SwapToolpaths(curves, toolpaths, false);
        return;
    default:
        break;
    }
    RedoTail(curves);
}

void CUndoStep::RedoTail(CTLXCurves& curves)
{
    // Every load brings the tables of its stream along.
    if (m_appended && LoadCurves(m_slotAppended, curves, false))
        m_replayReadAll = true;
    // This load clears the set first, so entities appended just above are replaced and not
    // doubled.
    if (m_allSaved && LoadCurves(m_slotAll, curves, true))
        m_replayReadAll = true;
    if (m_blocksSaved && ReadBlockDefs(m_slotBlocks, curves)) {
        curves.RegenerateAll();
        m_replayReadAll = true;
    }
}
