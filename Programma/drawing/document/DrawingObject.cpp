/*
 * Keeps a drawing's contents, undo history, spatial index and backup worker in step with each
 * other. A command opens an undo step of one kind and records into it; the commit tells the index
 * what the step changed, then files the step in the history. Undo and redo replay steps and carry
 * the index along where they can. Work that measures, reads or writes curves runs in a scope that
 * puts the drawing's own tolerance in force. Replacing the contents or the curve set first waits
 * for the backup worker, whose job holds a pointer to the drawing.
 */
#include "drawing/document/DrawingObject.h"

#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/HatchPatternTable.h"
#include "drawing/entities/LineTypeTable.h"
#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/SymbolLibrary.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/XRefLoading.h"
#include "drawing/document/EraseStampMap.h"
#include "drawing/formats/DrawingFileSections.h"

#include "core/Globals.h"
#include "platform/FileException.h"

namespace {

// The last stamp the delete sequence hands out: the one after it marks
// entities replaced without undo.
constexpr int32_t kLastEraseStamp = CTLXCurve::kEraseStampReplaced - 1;

// A line-type or hatch-style index that names nothing becomes -1.
void ValidateStyleIndicesOf(CTLXCurve& entity, const CLineTypeTable& lineTypes, const CHatchPatternTable& hatches)
{
    // Negative indices are left as they are; a number from 0 up that has no entry in the table is
    // reset.
    if (entity.GetLineType() >= 0 && !lineTypes.IsValidIndex(entity.GetLineType()))
        entity.SetLineType(-1);
    auto* region = entity.GetKindDataAs<CRegionData>();
    if (region && region->m_hatchStyle >= 0 && !hatches.IsValidIndex(region->m_hatchStyle))
        region->m_hatchStyle = -1;
}

} // namespace

// The format must not be null, and the class must go on declaring m_format, m_contents and
// m_raster in that order: the contents are made by the format, and the raster is bound to the
// contents' picture section.
CDrawingObject::CDrawingObject(std::unique_ptr<CDrawingFormat> format)
    : m_format(std::move(format)), m_contents(m_format->NewContents()), m_currentStep(std::make_unique<CUndoStep>())
{
    // The first step becomes the base of the history, which is never undone.
    m_currentStep->m_noRecord = true;
}

CDrawingObject::~CDrawingObject()
{
    // The worker's job uses m_format and the backup counter of this object, so it has to end
    // before the members go.
    m_backup.Wait();
}

// --- Contents --------------------------------------------------------------------------

void CDrawingObject::ReplaceContents(std::unique_ptr<CDrawingContents> contents)
{
    m_backup.Wait();
    m_contents = std::move(contents);
    // The raster object works over the picture section of the contents. The old section went with
    // the old contents, so it is made anew over the new one.
    m_raster = CBackgroundRaster(m_contents->raster);
    m_fileExtentsRead = false;
}

void CDrawingObject::ReplaceCurves(std::unique_ptr<CTLXCurves> curves)
{
    // The contents object itself stays, so m_raster remains bound to the same picture section and
    // needs no renewal here.
    m_backup.Wait();
    m_contents->curves = std::move(curves);
    m_fileExtentsRead = false;
}

void CDrawingObject::RestartUndoHistory()
{
    m_undoManager.ClearUndo();
    m_undoManager.ClearRedo();
    m_currentStep = std::make_unique<CUndoStep>();
    m_currentStep->m_noRecord = true;
    // The start id must be set before the commit, which compares it with the index's next id. The
    // commit also counts as a modification, so both counters are one higher afterwards.
    RecordIdCounter();
    CommitUndoStep();
}

void CDrawingObject::SetCurves(const CString& name, std::unique_ptr<CTLXCurves> curves)
{
    const GkToleranceScope scope = OpenToleranceScope();
    m_backup.Wait();
    if (!name.IsEmpty())
        m_fileName = name;
    m_contents->curves = curves ? std::move(curves) : std::make_unique<CTLXCurves>();
    m_contents->storedExtents = m_contents->curves->GetExtents(false);
    m_raster.Remove();
    RecordIdCounter();
    CommitUndoStep();
    // Cleared after the commit, which has just raised both counters; the other way round a newly
    // set drawing would count as modified.
    m_modificationsSinceSave = 0;
    m_modificationsSinceBackup = 0;
}

CTLXLayer* CDrawingObject::GetLayer(int index) const
{
    return GetCurves()->GetLayers().GetItem(index);
}

bool CDrawingObject::LoadRasterImage(std::vector<uint8_t> tiffBytes, double unitsPerPixel, const CString& sourcePath,
                                     CString* whyNot)
{
    if (!m_raster.Load(std::move(tiffBytes), unitsPerPixel, sourcePath, whyNot))
        return false;
    // The display decoded by the load is shown as this kind of drawing shows it.
    RefreshRasterBitmap(true);
    MergePlacementIntoExtents();
    return true;
}

bool CDrawingObject::ReloadRasterImage(bool newPlacement)
{
    if (!m_raster.Reload(newPlacement, GetCurves()->GetUnitFactor()))
        return false;
    MergePlacementIntoExtents();
    return true;
}

void CDrawingObject::MergePlacementIntoExtents()
{
    // A null stored box takes the placement as it is, otherwise the two are joined: stored x from
    // 0 to 10 and a picture from 5 to 20 give 0 to 20.
    CBoundingBox& stored = m_contents->storedExtents;
    const CBoundingBox& placement = m_contents->raster.placement;
    if (stored.IsNull())
        stored = placement;
    else
        stored.Union(stored, placement);
}

void CDrawingObject::SetLimits(const CBoundingBox& limits, bool on)
{
    m_contents->limits = limits;
    m_contents->limitsOn = on ? 1 : 0;
}

// --- Native file -----------------------------------------------------------------------

int CDrawingObject::Write(CFile& file, bool showProgress)
{
    const GkToleranceScope scope = OpenToleranceScope();
    return m_format->Write(file, *m_contents, showProgress);
}

int CDrawingObject::SaveToFile(const char* path, bool compressed)
{
    const GkToleranceScope scope = OpenToleranceScope();
    if (!m_format->Save(path, *m_contents, compressed))
        return 0;
    // The backup counter is left alone, so a backup can still become due after a save.
    m_modificationsSinceSave = 0;
    return 1;
}

int CDrawingObject::InstallRead(std::unique_ptr<CDrawingContents> fresh, const CCurveTolerance& readTo)
{
    // Null contents mean the read failed. Leaving before anything is touched keeps the drawing,
    // its tolerance and its index as they were.
    if (!fresh)
        return 0;
    InvalidateSpatialIndex();
    // The values the entities were read to stay with them.
    m_curveTolerance = readTo;
    ReplaceContents(std::move(fresh));
    // The picture is taken up once everything was read, keeping its placement.
    if (m_raster.HasImage())
        m_raster.Reload(false, GetCurves()->GetUnitFactor());
    return 1;
}

int CDrawingObject::Read(CFile& file)
{
    CBoundingBox extents;
    // The format gets a copy of the tolerance to adjust while reading; the drawing takes it over
    // in InstallRead, and only when contents came back.
    CCurveTolerance readTo = m_curveTolerance;
    std::unique_ptr<CDrawingContents> fresh = m_format->Read(file, extents, readTo);
    return InstallRead(std::move(fresh), readTo);
}

int CDrawingObject::ReadFile(const char* path)
{
    CBoundingBox extents;
    CCurveTolerance readTo = m_curveTolerance;
    std::unique_ptr<CDrawingContents> fresh = m_format->ReadFile(path, extents, readTo);
    return InstallRead(std::move(fresh), readTo);
}

void CDrawingObject::ResetLoadGuard()
{
    ResetXRefLoadGuard();
}

int CDrawingObject::LoadFromFile(const char* path, bool resetGuard)
{
    if (resetGuard)
        ResetLoadGuard();
    const int result = ReadFile(path);
    // What follows works to the values read to.
    const GkToleranceScope scope = OpenToleranceScope();
    if (result) {
        m_fileName = path;
        // Without a symbols folder there is no archive to offer them to.
        if (!g_SymbolsFolder.IsEmpty())
            GetSymbols().MergeFromArchive(g_SymbolLibrary, g_SymbolsFolder);
        GetPalette().MarkUsedColors(GetCurves()->GetUsedColors());
        RecordIdCounter();
        // The base step is filed while the history is empty; a drawing that already has undo steps
        // keeps them without another. The counters are cleared below because this commit raises
        // them.
        if (m_undoManager.GetUndoCount() == 0)
            CommitUndoStep();
        m_modificationsSinceSave = 0;
        m_modificationsSinceBackup = 0;
    }
    UpdateToleranceScale();
    return result;
}

// --- Modifications ---------------------------------------------------------------------

void CDrawingObject::SetModified()
{
    ++m_modificationsSinceSave;
    ++m_modificationsSinceBackup;
}

// --- Undo ------------------------------------------------------------------------------

CToolpathList* CDrawingObject::GetUndoToolpaths()
{
    return nullptr;
}

void CDrawingObject::OnUndoTypeSelected(CUndoStep& step, int)
{
    // The start id is the id the next new entity will get. With 41 here, entities numbered 41 and
    // up were added by the step, which UpdateSpatialIndex relies on to tell new entities from old
    // ones.
    step.m_startId = GetCurves()->GetNextId();
}

void CDrawingObject::BeginUndoStep(int type)
{
    if (!m_currentStep)
        m_currentStep = std::make_unique<CUndoStep>();
    // Choosing the same kind again changes nothing, so several erases within one command share one
    // stamp and are undone together.
    if (m_currentStep->m_type == type)
        return;
    m_currentStep->m_type = type;
    OnUndoTypeSelected(*m_currentStep, type);
    if (type == CUndoStep::kErase || type == 13 || type == CUndoStep::kModifyFreshStamp)
        m_currentStep->SetEraseStamp(NextEraseStamp());
}

int16_t CDrawingObject::NextEraseStamp()
{
    // Stamps run from 1 to kLastEraseStamp. When the last one has been handed out, renumbering
    // first lowers the sequence, and the increment below then gives the stamp after the highest
    // one the history still uses.
    if (m_deleteSequence >= kLastEraseStamp)
        RenumberEraseStamps();
    return static_cast<int16_t>(++m_deleteSequence);
}

// Stamps of steps that are gone would come back with the sequence and
// toggle what they marked long ago: the history's stamps are renumbered
// from 1, every other one leaves the sequence for good.
void CDrawingObject::RenumberEraseStamps()
{
    // The map is built from the history's stamps before any of them change. The history and the
    // entities must go through the same map, or a step would no longer match the entities it
    // erased.
    const auto map = std::make_shared<const CEraseStampMap>(m_undoManager.GetEraseStamps());
    m_undoManager.RenumberEraseStamps(map);
    CTLXCurves& curves = *GetCurves();
    // Held over the whole pass, so that other users of the entity lock do not meet a set that is
    // half renumbered.
    auto lock = curves.LockEntities();
    for (int i = 0; i < curves.GetCount(); ++i) {
        CTLXCurve& entity = *curves.GetItem(i);
        entity.SetEraseStamp(map->Apply(entity.GetEraseStamp()));
    }
    m_deleteSequence = map->GetLastStamp();
}

const CEntitySpatialIndex& CDrawingObject::GetSpatialIndex()
{
    // The flag covers changes the drawing was told of; the check against the curve set catches
    // entities added or removed without it.
    if (m_spatialIndexStale || !m_spatialIndex.IsBuiltFor(*GetCurves())) {
        m_spatialIndex.Build(*GetCurves());
        m_spatialIndexStale = false;
    }
    return m_spatialIndex;
}

// The entities a step lists are all it changed, unless it holds the whole
// set or the block definitions, or is of a kind that changes more.
bool CDrawingObject::StepListsWhatItChanged(const CUndoStep& step)
{
    // A kind not listed here falls to the default and costs a full rebuild. Add one only if its id
    // list names every entity it changes.
    switch (step.m_type) {
    case CUndoStep::kMove:
    case CUndoStep::kErase:
    case CUndoStep::kModify:
    case CUndoStep::kProperties:
    case CUndoStep::kRotate:
    case CUndoStep::kScale:
    case CUndoStep::kMirror:
    case CUndoStep::kModifyFreshStamp: return !step.HoldsAllCurves() && !step.HoldsBlockDefs();
    default: return false;
    }
}

// The index takes the entities the step lists where they stand now.
void CDrawingObject::UpdateIndexWithStep(const CTLXCurves& curves, const CUndoStep& step)
{
    std::vector<int> positions;
    positions.reserve(step.GetIds().size());
    // Steps hold ids because positions can shift; they are turned into positions here, against the
    // set as it is now.
    for (const int32_t id : step.GetIds())
        positions.push_back(curves.IndexOfId(id));
    m_spatialIndex.Update(curves, positions);
}

// Entities appended by the step follow the ones before it; anything else
// (an entity taken out midway) makes the index anew.
void CDrawingObject::UpdateSpatialIndex(const CUndoStep& step)
{
    CTLXCurves& curves = *GetCurves();
    // Example: the index knows 100 entities with ids 1 to 100, and the start id is 101. After
    // three additions, position 99 still holds id 100, so they were appended. Had an old entity
    // been taken out as well, position 99 would hold 101, which is not below the start id, and the
    // index is made anew.
    const int known = m_spatialIndex.GetEntityCount();
    const bool appendedAtEnd = curves.GetCount() >= known &&
                               (known == 0 || curves.GetItem(known - 1)->GetId() < step.m_startId);
    // The index must be of the collection as the step began.
    if (m_spatialIndexStale || m_spatialIndex.GetNextId() != step.m_startId || !StepListsWhatItChanged(step) ||
        !appendedAtEnd) {
        InvalidateSpatialIndex();
        return;
    }
    UpdateIndexWithStep(curves, step);
}

void CDrawingObject::CommitUndoStep()
{
    // Must come before the push, which takes the step away and returns the new current one. The id
    // counter is then recorded on that new step.
    UpdateSpatialIndex(*m_currentStep);
    m_currentStep = m_undoManager.PushStep(*GetCurves(), std::move(m_currentStep));
    RecordIdCounter();
    SetModified();
    UpdateToleranceScale();
}

void CDrawingObject::ResetUndoStep()
{
    // The rollback changes entities without telling the index which ones. Neither modification
    // counter moves, since the step was never committed.
    InvalidateSpatialIndex();
    const GkToleranceScope scope = OpenToleranceScope();
    m_currentStep->RollBack(*GetCurves(), GetUndoToolpaths());
    m_currentStep = std::make_unique<CUndoStep>();
    RecordIdCounter();
}

std::vector<int32_t> CDrawingObject::IdsIndexed()
{
    std::vector<int32_t> ids;
    const CTLXCurves& curves = *GetCurves();
    // An empty result stands for an index that is not current as well as for a drawing without
    // entities; FollowReplayedStep leaves the rebuild to the next use in both cases.
    if (m_spatialIndexStale || !m_spatialIndex.IsBuiltFor(curves))
        return ids;
    ids.reserve(static_cast<size_t>(curves.GetCount()));
    for (int i = 0; i < curves.GetCount(); ++i)
        ids.push_back(curves.GetItem(i)->GetId());
    return ids;
}

void CDrawingObject::FollowReplayedStep(const CUndoStep& step, const std::vector<int32_t>& idsBefore)
{
    const CTLXCurves& curves = *GetCurves();
    // The index can be updated in place only if the same ids stand in the same order as before. A
    // replay that turns four entities into three, or swaps two, returns early and leaves the index
    // stale.
    if (idsBefore.empty() || !StepListsWhatItChanged(step) ||
        static_cast<int>(idsBefore.size()) != curves.GetCount())
        return;
    for (int i = 0; i < curves.GetCount(); ++i)
        if (curves.GetItem(i)->GetId() != idsBefore[static_cast<size_t>(i)])
            return;
    UpdateIndexWithStep(curves, step);
    m_spatialIndexStale = false;
}

void CDrawingObject::Undo()
{
    // Taken before the index is marked stale, because IdsIndexed gives nothing for a stale index.
    const std::vector<int32_t> idsBefore = IdsIndexed();
    InvalidateSpatialIndex();
    const GkToleranceScope scope = OpenToleranceScope();
    const CUndoStep* replayed = m_undoManager.Undo(*GetCurves(), GetUndoToolpaths());
    if (!replayed)
        return;
    RecordIdCounter();
    // The counters may go below zero: an undo right after a save gives -1, and a redo brings it
    // back to 0. The backup checks test for zero, so -1 also counts as changed.
    --m_modificationsSinceSave;
    --m_modificationsSinceBackup;
    // The replay can bring back an index whose line type or hatch style has since left the tables.
    ValidateStyleIndices(*replayed);
    FollowReplayedStep(*replayed, idsBefore);
}

void CDrawingObject::Redo()
{
    const std::vector<int32_t> idsBefore = IdsIndexed();
    InvalidateSpatialIndex();
    const GkToleranceScope scope = OpenToleranceScope();
    const CUndoStep* replayed = m_undoManager.Redo(*GetCurves(), GetUndoToolpaths());
    if (!replayed)
        return;
    RecordIdCounter();
    SetModified();
    ValidateStyleIndices(*replayed);
    FollowReplayedStep(*replayed, idsBefore);
}

void CDrawingObject::ValidateStyleIndices()
{
    CTLXCurves& curves = *GetCurves();
    for (int i = 0; i < curves.GetCount(); ++i)
        ValidateStyleIndicesOf(*curves.GetItem(i), curves.GetLineTypes(), curves.GetHatchStyles());
}

void CDrawingObject::ValidateStyleIndices(const CUndoStep& replayed)
{
    // When the replay read back more than single entities, its id list is not enough and the whole
    // set is checked. Otherwise listed ids that are no longer in the set are skipped.
    if (replayed.ReplayReadAll()) {
        ValidateStyleIndices();
        return;
    }
    CTLXCurves& curves = *GetCurves();
    for (int32_t id : replayed.GetReplayedIds())
        if (CTLXCurve* entity = curves.FindById(id))
            ValidateStyleIndicesOf(*entity, curves.GetLineTypes(), curves.GetHatchStyles());
}

void CDrawingObject::BeginEraseStep()
{
    if (m_currentStep->m_type != CUndoStep::kErase)
        BeginUndoStep(CUndoStep::kErase);
}

int CDrawingObject::EraseSelected(bool withPrintAreas)
{
    BeginUndoStep(CUndoStep::kErase);
    return GetCurves()->EraseSelected(m_currentStep->GetEraseStamp(), m_currentStep->GetErasedIds(),
                                      withPrintAreas);
}

int CDrawingObject::EraseAtIndex(int index)
{
    BeginEraseStep();
    return GetCurves()->EraseAt(index, m_currentStep->GetEraseStamp(), m_currentStep->GetErasedIds());
}

int CDrawingObject::EraseByObjectId(int32_t id)
{
    // Checked before the step is opened, so an unknown id neither turns the current step into an
    // erase step nor uses up a stamp.
    if (!GetCurves()->FindById(id))
        return 0;
    BeginEraseStep();
    return GetCurves()->EraseById(id, m_currentStep->GetEraseStamp(), m_currentStep->GetErasedIds());
}

// --- Extents ---------------------------------------------------------------------------

void CDrawingObject::GetExtents(CBoundingBox& out)
{
    const GkToleranceScope scope = OpenToleranceScope();
    if (GetCurves()->GetCount() > 0) {
        out = GetCurves()->GetExtents(false);
        return;
    }
    EnsureFileExtents();
    out = m_fileExtents;
}

int CDrawingObject::EnsureFileExtents()
{
    if (GetCurves()->GetCount() > 0)
        return 1;
    if (!m_fileExtentsRead) {
        // Set before the attempt, so a file that gives no extents is not opened again on each
        // call. Replacing the contents or curves through ReplaceContents or ReplaceCurves allows a
        // new attempt.
        m_fileExtentsRead = true;
        m_fileExtentsValid =
            !m_fileName.IsEmpty() && ReadDrawingFileExtents(m_fileName, m_format->GetMagic(), m_fileExtents);
    }
    return m_fileExtentsValid ? 1 : 0;
}

void CDrawingObject::GetZoomExtents(CBoundingBox& out)
{
    if (AreLimitsOn()) {
        out = GetLimits();
        return;
    }
    const GkToleranceScope scope = OpenToleranceScope();
    GetCurves()->RecalcExtents(false);
    const CBoundingBox box = GetCurves()->GetExtents(false);
    const CRasterSection& raster = m_contents->raster;
    // Both sides must exceed 1. A drawing of 200 by 0.5 goes to the picture branch, and without a
    // picture out keeps what the caller put in, so give it a value beforehand.
    if (box.Width() > 1.0 && box.Height() > 1.0) {
        out = box;
        if (raster.HasImage())
            out.Union(box, raster.placement);
    } else if (raster.HasImage()) {
        out = raster.placement;
    }
}

void CDrawingObject::UpdateToleranceScale()
{
    // The extents are measured to the values they replace.
    const GkToleranceScope scope = OpenToleranceScope();
    m_curveTolerance = m_curveTolerance.AdaptedTo(GetCurves()->GetExtents(false), m_format->GetMaxUnitScale(), false);
}

GkToleranceScope CDrawingObject::OpenToleranceScope() const
{
    // Keep the result in a named local: a scope that is not kept ends at once, and the drawing's
    // values with it.
    return GkToleranceScope(m_curveTolerance.factor, m_curveTolerance.unitScale);
}

// --- Copy and paste ---------------------------------------------------------------------

bool CDrawingObject::CopyToClipboard(const CPoint2D& base) const
{
    const GkToleranceScope scope = OpenToleranceScope();
    return CCurvesClipboardFile::Write(*GetCurves(), base, GetClipboardOrigin());
}

bool CDrawingObject::PasteFromClipboard(CTLXCurves& pasteSet, CPoint2D& base) const
{
    const GkToleranceScope scope = OpenToleranceScope();
    CCurvesClipboardFile::Origin origin = CCurvesClipboardFile::kFromCad;
    if (!CCurvesClipboardFile::Read(pasteSet, base, origin, GetCurves()->GetUnitFactor()))
        return false;
    // The entities were already scaled by Read, so the units are set here without scaling again,
    // and before the hook adapts the set to this kind of drawing.
    pasteSet.SetUnits(GetCurves()->GetUnitName(), GetCurves()->GetUnitShortName(), GetCurves()->GetUnitFactor());
    AdoptPasted(pasteSet, origin);
    return true;
}

// --- Backups ---------------------------------------------------------------------------

CString CDrawingObject::GetBackupPath() const
{
    if (!m_fileName.IsEmpty())
        return CDrawingBackup::MakeBackupPath(m_fileName, GetBackupExtension());
    if (g_DocumentsFolder.IsEmpty())
        return CString();
    return CDrawingBackup::MakeBackupPath(g_DocumentsFolder + GetUntitledName(), GetBackupExtension());
}

bool CDrawingObject::StartBackupIfDue(time_t now)
{
    // Exactly the interval is not yet enough: with a last time of 1000 and an interval of 300,
    // 1300 is too early and 1301 is due.
    if (!AreBackupsOn() || now - m_backup.GetLastTime() <= GetBackupInterval())
        return false;
    const CString path = GetBackupPath();
    // Counted before the copy is made and subtracted once the file is written: 5 here and 2 more
    // edits while the worker runs leave 7 - 5 = 2 for the next backup.
    const int modifications = m_modificationsSinceBackup;
    if (m_backup.IsRunning() || modifications == 0 || path.IsEmpty()) {
        // Nothing is written, yet the time moves on, so the next attempt waits a full interval.
        m_backup.SetLastTime(now);
        return false;
    }
    // The worker gets a copy made here, under the entity lock, while the
    // user waits: it never reads the drawing the user goes on editing.
    const GkToleranceScope scope = OpenToleranceScope();
    // Held by shared pointers because the job is stored in a std::function, which needs a copyable
    // callable; the copies live until the job is released.
    auto sections = std::make_shared<CDrawingFormat::CapturedSections>(m_format->Capture(*m_contents));
    std::shared_ptr<CTLXCurves> snapshot = GetCurves()->MakeSnapshot();
    return m_backup.Start([this, sections, snapshot, tolerance = m_curveTolerance, path, modifications] {
        WriteBackupFrom(*sections, *snapshot, tolerance, path, modifications);
    });
}

bool CDrawingObject::WriteBackup()
{
    const CString path = GetBackupPath();
    const int modifications = m_modificationsSinceBackup;
    if (m_backup.IsRunning() || modifications == 0 || path.IsEmpty())
        return false;
    // Runs on the calling thread and writes straight from the live curve set, so no snapshot is
    // needed. The last backup time is not changed.
    return WriteBackupFrom(m_format->Capture(*m_contents), *GetCurves(), m_curveTolerance, path, modifications);
}

bool CDrawingObject::WriteBackupFrom(const CDrawingFormat::CapturedSections& sections, CTLXCurves& curves,
                                     const CCurveTolerance& tolerance, const CString& path, int modifications)
{
    // The worker thread does not have the drawing's tolerance in force, so the values handed over
    // are set here, for either caller.
    const GkToleranceScope scope(tolerance.factor, tolerance.unitScale);
    CMioMemFile stream;
    // The whole stream is built in memory first, so a failure here leaves an earlier backup file
    // and the counter untouched.
    if (!m_format->WriteToMemory(stream, curves, sections))
        return false;
    try {
        WriteFileReplacing(path, stream.Data());
    } catch (const CFileException&) {
        // No message from a backup: the next attempt tries again.
        return false;
    }
    // Edits made while the backup was written stay counted for the next one.
    m_modificationsSinceBackup -= modifications;
    return true;
}
